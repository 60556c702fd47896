// The deliverable folder: the page's files and nothing of the build tree,
// each text or program file with its precompressed copies beside it, which
// hold exactly that file; the icons are the desktop icon, drawn by the same
// logo routine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { decodePng } from './png.mjs';
import { drive, webDir } from './harness.mjs';

const FILES = ['icon-192.png', 'icon-512.png', 'index.html', 'manifest.webmanifest', 'metar.js', 'metar.wasm', 'sw.js'];
const COMPRESSED = ['index.html', 'manifest.webmanifest', 'metar.js', 'metar.wasm', 'sw.js'];

test('the deliverable folder', async (t) => {
  const present = readdirSync(webDir);
  const brotli = present.some((f) => f.endsWith('.br'));

  await t.test('holds the page\'s files and their compressed copies only', () => {
    const expected = [...FILES];
    for (const f of COMPRESSED) expected.push(`${f}.gz`, ...(brotli ? [`${f}.br`] : []));
    assert.deepEqual([...present].sort(), expected.sort());
  });

  await t.test('every copy decompresses to its file', () => {
    for (const f of COMPRESSED) {
      const original = readFileSync(join(webDir, f));
      assert.ok(gunzipSync(readFileSync(join(webDir, `${f}.gz`))).equals(original), `${f}.gz`);
      if (brotli) assert.ok(brotliDecompressSync(readFileSync(join(webDir, `${f}.br`))).equals(original), `${f}.br`);
    }
    const size = (f) => readFileSync(join(webDir, f)).length;
    t.diagnostic(`metar.js + metar.wasm: ${size('metar.js') + size('metar.wasm')} B, gzip ${size('metar.js.gz') + size('metar.wasm.gz')} B` +
      (brotli ? `, brotli ${size('metar.js.br') + size('metar.wasm.br')} B` : ''));
  });

  await t.test('the icons are the logo as the desktop icon tool draws it', () => {
    const dir = mkdtempSync(join(tmpdir(), 'metar-web-icon-'));
    try {
      for (const size of [192, 512]) {
        const out = join(dir, `${size}.png`);
        const run = spawnSync(join(dirname(drive), 'metar-icon'), [String(size), out], { encoding: 'utf8' });
        assert.equal(run.status, 0, run.stderr);
        const desktop = decodePng(readFileSync(out));
        const web = decodePng(readFileSync(join(webDir, `icon-${size}.png`)));
        assert.equal(web.width, size);
        assert.equal(web.height, size);
        assert.ok(Buffer.from(web.rgba).equals(Buffer.from(desktop.rgba)), `icon-${size}.png differs`);
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
