// Reads the PNG files the test meets (browser screenshots, the headless
// driver's palette shots) into RGBA: 8-bit grey, RGB, RGBA or palette
// images of 1 to 8 bits, not interlaced.
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

export function decodePng(buffer) {
  if (!buffer.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let offset = 8;
  let header = null;
  let palette = null;
  let transparency = null;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    offset += 12 + length;
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colourType: body[9],
        interlace: body[12],
      };
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'tRNS') {
      transparency = body;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
  }
  if (!header) throw new Error('PNG without a header');
  if (header.interlace !== 0) throw new Error('interlaced PNG');
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[header.colourType];
  if (!channels) throw new Error(`PNG colour type ${header.colourType}`);
  if (header.colourType !== 3 && header.colourType !== 0 && header.depth !== 8) throw new Error(`PNG depth ${header.depth}`);
  if (header.colourType === 3 && !palette) throw new Error('palette PNG without a palette');

  const { width, height, depth } = header;
  const bitsPerPixel = channels * depth;
  const stride = Math.ceil((width * bitsPerPixel) / 8);
  const step = Math.max(1, bitsPerPixel >> 3);  // filter distance in bytes
  const raw = inflateSync(Buffer.concat(data));
  if (raw.length < (stride + 1) * height) throw new Error('PNG data too short');

  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? rows[out + i - step] : 0;
      const b = y > 0 ? rows[out - stride + i] : 0;
      const c = y > 0 && i >= step ? rows[out - stride + i - step] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
      rows[out + i] = value & 255;
    }
  }

  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      const line = y * stride;
      if (header.colourType === 3 || (header.colourType === 0 && depth < 8)) {
        const bit = x * depth;
        const index = (rows[line + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        if (header.colourType === 3) {
          rgba[o] = palette[index * 3];
          rgba[o + 1] = palette[index * 3 + 1];
          rgba[o + 2] = palette[index * 3 + 2];
          rgba[o + 3] = transparency && index < transparency.length ? transparency[index] : 255;
        } else {
          const grey = Math.round((index * 255) / ((1 << depth) - 1));
          rgba[o] = rgba[o + 1] = rgba[o + 2] = grey;
          rgba[o + 3] = 255;
        }
        continue;
      }
      const p = line + x * channels;
      if (channels === 1 || channels === 2) {
        rgba[o] = rgba[o + 1] = rgba[o + 2] = rows[p];
        rgba[o + 3] = channels === 2 ? rows[p + 1] : 255;
      } else {
        rgba[o] = rows[p];
        rgba[o + 1] = rows[p + 1];
        rgba[o + 2] = rows[p + 2];
        rgba[o + 3] = channels === 4 ? rows[p + 3] : 255;
      }
    }
  }
  return { width, height, rgba };
}

export function hexAt(image, x, y) {
  const o = (y * image.width + x) * 4;
  return [image.rgba[o], image.rgba[o + 1], image.rgba[o + 2]]
    .map((v) => v.toString(16).padStart(2, '0').toUpperCase())
    .join('');
}
