// What the browser tests share: where the built files are, a plain static
// file server, Debian's Chromium through playwright-core, and a student at
// the course's screen in a page or a frame.
//
//   METAR_WEB_DIR          the deliverable files (default build-web/site)
//   METAR_WEB_VIRTUAL_DIR  the test build on a virtual clock (default build-web/virtual-clock)
//   METAR_DRIVE            the headless driver (default build/tools/metar-drive)
//   METAR_WALK             the whole-course walk (default build/tools/metar-walk)
//   METAR_SCORM_ZIP        the SCORM 1.2 package (default build-web/metar-scorm12.zip)
//   METAR_SCORM2004_ZIP    the SCORM 2004 package (default build-web/metar-scorm2004.zip)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webDir = resolve(process.env.METAR_WEB_DIR || join(root, 'build-web', 'site'));
export const virtualClockDir = resolve(process.env.METAR_WEB_VIRTUAL_DIR || join(root, 'build-web', 'virtual-clock'));
export const drive = resolve(process.env.METAR_DRIVE || join(root, 'build', 'tools', 'metar-drive'));
export const walk = resolve(process.env.METAR_WALK || join(root, 'build', 'tools', 'metar-walk'));
export const scormZips = {
  '1.2': resolve(process.env.METAR_SCORM_ZIP || join(root, 'build-web', 'metar-scorm12.zip')),
  '2004': resolve(process.env.METAR_SCORM2004_ZIP || join(root, 'build-web', 'metar-scorm2004.zip')),
};

export const WIDTH = 640, HEIGHT = 480;
export const Pink = 'FF55FF', Grey = 'AAAAAA';
// Navigation buttons: the i-th of five spans screenX(i-1, 5)+5 .. screenX(i, 5)-5, y 460..476.
export const button = (i) => ({ x: (((i - 1) * WIDTH / 5 + 5) + (i * WIDTH / 5 - 5)) >> 1, y: 468 });
export const HELP = button(1), QUIT = button(2), PREVIOUS_MENU = button(3), NEXT = button(5);
export const YES = { x: 224, y: 266 };  // " yes " of the quit dialog, (192, 256)..(256, 276)
export const NO = { x: 416, y: 266 };   // " no ", (384, 256)..(448, 276)

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    if (!dir) continue;
    const candidate = join(dir, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not here
    }
  }
  throw new Error(`${name} is not on PATH (scripts/install-deps installs it)`);
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.xml': 'application/xml',
};

// A plain static file server on a free loopback port, like any web server.
// files maps a path to the bytes served there in place of dir's file (a
// test's own page, or the virtual-clock build of the program), or to a
// function of the request that resolves to them later (a slow link) or to
// { status, body } (a server's own answer); null answers 404. headers go
// with every file served (a server's caching rules).
export function serve(dir, files = {}, headers = {}) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const name = path.endsWith('/') ? path + 'index.html' : path;
    let body;
    if (Object.hasOwn(files, name)) {
      body = typeof files[name] === 'function' ? await files[name](request) : files[name];
      if (body && !Buffer.isBuffer(body) && typeof body === 'object') {
        response.writeHead(body.status, { 'Content-Type': 'application/json' }).end(body.body);
        return;
      }
    } else {
      const file = resolve(dir, '.' + name);
      if (!file.startsWith(dir + sep)) {
        response.writeHead(403).end();
        return;
      }
      try {
        body = readFileSync(file);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(name)] || 'application/octet-stream', ...headers });
    response.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

export const originOf = (server) => `http://127.0.0.1:${server.address().port}`;

// The program on the virtual clock, to serve in place of the shipped one.
export function virtualClockFiles() {
  return {
    '/metar.js': readFileSync(join(virtualClockDir, 'metar.js')),
    '/metar.wasm': readFileSync(join(virtualClockDir, 'metar.wasm')),
  };
}

// Debian's Chromium, headless, in a fresh profile that goes when the test does.
export async function launch(t, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'metar-web-profile-'));
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findOnPath('chromium'),
    headless: true,
    // Chromium's sandbox refuses to start as root; everyone else keeps it.
    chromiumSandbox: !isRoot,
    args: [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
    viewport: { width: 1300, height: 1000 },
    deviceScaleFactor: 1,
    hasTouch: true,
    ...options,
  });
  t.after(async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  });
  return context;
}

// Page errors and console errors, collected for a final check.
export function watchProblems(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  return problems;
}

// A student at the course's screen, in the page or in one of its frames.
// Waits count the course's click waits from the page's start.
export function student(page, frame = page.mainFrame()) {
  let waits = 0;
  const s = {
    course: () => frame.evaluate(() => window.metarCourse),
    // Until the course blocks in its n-th click wait.
    untilWait: (n, timeout = 30000) =>
      frame.waitForFunction(
        (k) => window.metarCourse && window.metarCourse.waits >= k && window.metarCourse.waiting, n, { timeout }),
    // The next wait after the one the student last saw.
    next: (timeout) => s.untilWait(++waits, timeout),
    box: async () => {
      const r = await frame.locator('#screen').boundingBox();
      return { ...r, scale: r.width / WIDTH };
    },
    at: async (p) => {
      const r = await s.box();
      return { x: r.x + (p.x + 0.5) * r.width / WIDTH, y: r.y + (p.y + 0.5) * r.height / HEIGHT };
    },
    // Moves the course's arrow to p and clicks there. The mouse goes to p;
    // where the course had put the pointer, the arrow moves by the mouse's
    // motion instead, so the mouse is moved on by what is still missing, as
    // a student steers the arrow they see.
    moveTo: async (p) => {
      let q = await s.at(p);
      await page.mouse.move(q.x, q.y);
      for (let tries = 0; tries < 3; ++tries) {
        const { pointer } = await s.course();
        if (pointer.x === p.x && pointer.y === p.y) return;
        const r = await s.box();
        q = { x: q.x + (p.x - pointer.x) * r.width / WIDTH, y: q.y + (p.y - pointer.y) * r.height / HEIGHT };
        await page.mouse.move(q.x, q.y);
      }
    },
    click: async (p) => {
      await s.moveTo(p);
      await page.mouse.down();
      await page.mouse.up();
      await s.next();
    },
    tap: async (p) => {
      const q = await s.at(p);
      await page.touchscreen.tap(q.x, q.y);
      await s.next();
    },
    // A click where the course's pointer is, without moving the mouse.
    clickHere: async () => {
      await page.mouse.down();
      await page.mouse.up();
      await s.next();
    },
    canvasPixels: (id) =>
      frame.evaluate((which) => {
        const c = document.getElementById(which);
        return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
      }, id),
    // The top-left pixel of the course's arrow, or null when none is drawn.
    pointerTip: async () => {
      const overlay = await s.canvasPixels('pointer');
      for (let i = 0; i < WIDTH * HEIGHT; ++i) {
        if (overlay[i * 4 + 3] !== 0) return { x: i % WIDTH, y: Math.floor(i / WIDTH) };
      }
      return null;
    },
    // Plays metar-drive script lines (click X Y, click-here, comments).
    play: async (lines) => {
      for (const line of lines) {
        const m = /^click (\d+) (\d+)$/.exec(line);
        if (m) await s.click({ x: Number(m[1]), y: Number(m[2]) });
        else if (line === 'click-here') await s.clickHere();
        else assert.ok(line === '' || line.startsWith('#'), `not a script line: ${line}`);
      }
    },
    get waits() { return waits; },
  };
  return s;
}

// Runs the headless driver on a script ending in "shot NAME" and returns
// that picture; the script must leave the course waiting.
export function headlessShot(script) {
  const shots = mkdtempSync(join(tmpdir(), 'metar-web-ref-'));
  try {
    const run = spawnSync(drive, ['--shots', shots], { input: script + 'shot reference\n', encoding: 'utf8' });
    // 3: the script ended while the course waits.
    assert.equal(run.status, 3, `metar-drive: ${run.stdout}${run.stderr}`);
    return { picture: decodePng(readFileSync(join(shots, 'reference.png'))), output: run.stdout };
  } finally {
    rmSync(shots, { recursive: true, force: true });
  }
}

// The whole-course walk as click lines: up to the completed main menu, the
// METAR today section after it, and the quit after that.
export function walkScript() {
  const dir = mkdtempSync(join(tmpdir(), 'metar-web-walk-'));
  try {
    const file = join(dir, 'walk.txt'), answersFile = join(dir, 'answers.txt');
    const run = spawnSync(walk, ['--script', file, '--answers', answersFile], { encoding: 'utf8' });
    assert.equal(run.status, 0, `metar-walk: ${run.stdout}${run.stderr}`);
    const lines = readFileSync(file, 'utf8').split('\n').filter((l) => l !== '');
    const done = lines.indexOf('# The main menu with every section done');
    const back = lines.indexOf('# Back from METAR today');
    assert.ok(done > 0, 'the walk script marks no completed main menu');
    assert.ok(back > done, 'the walk script marks no return from METAR today');
    // Every answer the walk gives to a scored question, in order, as the
    // course tells its page (the METAR today section's are outside the score).
    const answers = readFileSync(answersFile, 'utf8').split('\n').filter((l) => l !== '').map((l) => {
      const [id, result, help, scored] = l.split('\t');
      return { id, result, helped: help === 'helped', scored: scored === 'scored' };
    }).filter((a) => a.scored);
    return { toCompleted: lines.slice(0, done), today: lines.slice(done + 1, back), quit: lines.slice(back + 1), answers };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Channel values of the screen canvas that differ from a headless picture.
export function differences(pixels, reference) {
  let differ = 0, first = null;
  for (let i = 0; i < WIDTH * HEIGHT * 4; ++i) {
    if (pixels[i] !== reference.rgba[i]) {
      ++differ;
      if (first === null) first = `(${(i >> 2) % WIDTH}, ${Math.floor((i >> 2) / WIDTH)})`;
    }
  }
  return { differ, first };
}
