// The web edition in headless Chromium, driven like a student at the screen:
// through the opening screens to the main menu, into GENERALITIES and back,
// a wrong answer in THE RIGHT METAR and its help, and out through the quit
// dialog. The main menu must match the headless
// driver's main menu pixel for pixel.
//
//   METAR_WEB_DIR  the built page (default build-web)
//   METAR_DRIVE    the headless driver (default build/tools/metar-drive)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng, hexAt } from './png.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webDir = resolve(process.env.METAR_WEB_DIR || join(root, 'build-web'));
const drive = resolve(process.env.METAR_DRIVE || join(root, 'build', 'tools', 'metar-drive'));

const WIDTH = 640, HEIGHT = 480;
const Pink = 'FF55FF', Grey = 'AAAAAA';
// Navigation buttons: the i-th of five spans screenX(i-1, 5)+5 .. screenX(i, 5)-5, y 460..476.
const button = (i) => ({ x: (((i - 1) * WIDTH / 5 + 5) + (i * WIDTH / 5 - 5)) >> 1, y: 468 });
const HELP = button(1), QUIT = button(2), PREVIOUS_MENU = button(3), NEXT = button(5);
const GENERALITIES = { x: 320, y: 78 };   // first main-menu entry, x 192..448, y 63..94
const EXERCISES = { x: 320, y: 393 };     // sixth main-menu entry
const THE_RIGHT_METAR = { x: 320, y: 293 };  // third entry of the exercises menu
const ANSWER_3 = { x: 18, y: 391 };       // " 3 ", a wrong answer to question 1
const YES = { x: 224, y: 266 };           // " yes " of the quit dialog, (192, 256)..(256, 276)
// Inside the first entry and the QUIT button, off their captions.
const ENTRY_FILL = { x: 198, y: 66 };
const QUIT_FILL = { x: 140, y: 463 };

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
};

// A plain static file server on a free loopback port, like any web server.
function serve(dir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = resolve(dir, '.' + (path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(dir + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(body);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// The headless driver's main menu, the picture the browser must show.
function referenceMainMenu() {
  const shots = mkdtempSync(join(tmpdir(), 'metar-web-ref-'));
  try {
    const script = 'click "NEXT"\nclick "NEXT"\nclick "NEXT"\nshot main-menu\n';
    const run = spawnSync(drive, ['--shots', shots], { input: script, encoding: 'utf8' });
    // 3: the script ended while the course waits on the main menu.
    assert.equal(run.status, 3, `metar-drive: ${run.stdout}${run.stderr}`);
    assert.match(run.stdout, /wait 4 title="METAR : Main Menu"/);
    return decodePng(readFileSync(join(shots, 'main-menu.png')));
  } finally {
    rmSync(shots, { recursive: true, force: true });
  }
}

test('the web edition in Chromium', async (t) => {
  for (const file of ['index.html', 'metar.js', 'metar.wasm']) statSync(join(webDir, file));
  const reference = referenceMainMenu();
  assert.equal(reference.width, WIDTH);
  assert.equal(reference.height, HEIGHT);

  const server = await serve(webDir);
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
  });
  t.after(async () => {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });

  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));

  const origin = `http://127.0.0.1:${server.address().port}`;
  await page.goto(`${origin}/`);

  const course = () => page.evaluate(() => window.metarCourse);
  // Waits until the course blocks in its n-th click wait. The opening screens
  // hold 5 s and 3.5 s of real time, the METAR title page 2.5 s.
  const untilWait = (n) =>
    page.waitForFunction((k) => window.metarCourse && window.metarCourse.waits >= k && window.metarCourse.waiting, n, {
      timeout: 30000,
    });
  const box = async () => {
    const r = await page.locator('#screen').boundingBox();
    return { ...r, scale: r.width / WIDTH };
  };
  const at = async (p) => {
    const r = await box();
    return { x: r.x + (p.x + 0.5) * r.scale, y: r.y + (p.y + 0.5) * r.scale };
  };
  let waits = 0;
  const click = async (p) => {
    const q = await at(p);
    await page.mouse.click(q.x, q.y);
    await untilWait(++waits);
  };
  const tap = async (p) => {
    const q = await at(p);
    await page.touchscreen.tap(q.x, q.y);
    await untilWait(++waits);
  };
  // A click where the course's pointer is, without moving the mouse.
  const clickHere = async () => {
    await page.mouse.down();
    await page.mouse.up();
    await untilWait(++waits);
  };
  const pointerTip = async () => {
    const overlay = await canvasPixels('pointer');
    for (let i = 0; i < WIDTH * HEIGHT; ++i) {
      if (overlay[i * 4 + 3] !== 0) return { x: i % WIDTH, y: Math.floor(i / WIDTH) };
    }
    return null;
  };
  const canvasPixels = (id) =>
    page.evaluate((which) => {
      const c = document.getElementById(which);
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    }, id);

  await untilWait(++waits);  // instructions
  const start = await course();

  await t.test('the page loads nothing from anywhere else', () => {
    for (const url of requests) assert.ok(url.startsWith(origin + '/'), url);
  });

  await t.test('the framebuffer is scaled by a whole factor, crisply', async () => {
    const r = await box();
    assert.equal(r.scale, 2);  // 1300 x 1000 fits 2 x (640 x 480)
    assert.equal(start.scale, 2);
    const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering);
    assert.equal(rendering, 'pixelated');
  });

  await click(NEXT);          // foreword
  await tap(NEXT);            // a tap is a left click: METAR title page, then the advisory
  await click(NEXT);          // main menu

  await t.test('the main menu is the headless main menu, pixel for pixel', async () => {
    const pixels = await canvasPixels('screen');
    let differ = 0, first = null;
    for (let i = 0; i < WIDTH * HEIGHT * 4; ++i) {
      if (pixels[i] !== reference.rgba[i]) {
        ++differ;
        if (first === null) first = `(${(i >> 2) % WIDTH}, ${Math.floor((i >> 2) / WIDTH)})`;
      }
    }
    assert.equal(differ, 0, `${differ} channel values differ, the first at ${first}`);
  });

  await t.test('the screenshot shows the main menu scaled, with the pointer on its own layer', async () => {
    const shot = decodePng(await page.screenshot());
    const r = await box();
    const overlay = await canvasPixels('pointer');
    let pointerPixels = 0, differ = 0, first = null;
    for (let y = 0; y < r.height; ++y) {
      for (let x = 0; x < r.width; ++x) {
        const fx = Math.floor(x / r.scale), fy = Math.floor(y / r.scale);
        const f = (fy * WIDTH + fx) * 4;
        const s = ((r.y + y) * shot.width + (r.x + x)) * 4;
        if (overlay[f + 3] !== 0) {
          ++pointerPixels;
          continue;
        }
        for (let c = 0; c < 3; ++c) {
          if (shot.rgba[s + c] !== reference.rgba[f + c]) {
            ++differ;
            if (first === null) first = `(${fx}, ${fy})`;
          }
        }
      }
    }
    assert.equal(differ, 0, `${differ} channel values differ, the first at ${first}`);
    // The course waits, so its pointer shows, where the last click was.
    assert.ok(pointerPixels > 0, 'no pointer drawn while the course waits');
    assert.equal(overlay[(NEXT.y * WIDTH + NEXT.x) * 4 + 3], 255, 'the pointer is not at the last click');
    const pixel = (p) => hexAt(shot, r.x + Math.floor((p.x + 0.5) * r.scale), r.y + Math.floor((p.y + 0.5) * r.scale));
    assert.equal(pixel(ENTRY_FILL), Pink);
    assert.equal(pixel(QUIT_FILL), Grey);
  });

  await click(GENERALITIES);
  await click(PREVIOUS_MENU);  // back on the main menu

  await t.test('a visited entry turns Grey', async () => {
    const shot = decodePng(await page.screenshot());
    const r = await box();
    const pixel = (p) => hexAt(shot, r.x + Math.floor((p.x + 0.5) * r.scale), r.y + Math.floor((p.y + 0.5) * r.scale));
    assert.equal(pixel(ENTRY_FILL), Grey);
    assert.equal(pixel(QUIT_FILL), Grey);
  });

  await click(EXERCISES);
  await click(THE_RIGHT_METAR);
  await click(NEXT);        // question 1
  await click(ANSWER_3);

  await t.test('the help that points at the answer moves the pointer, and a click there keeps it', async () => {
    let state = await course();
    assert.equal(state.tones[state.tones.length - 1], 80);  // wrong
    // The course puts the pointer on HELP; the real one stays on the answer.
    assert.deepEqual(await pointerTip(), HELP);
    await clickHere();      // HELP: the pointer goes to the right answer
    const answer = await pointerTip();
    assert.notDeepEqual(answer, HELP);
    assert.ok(answer.x < 40 && answer.y > 240 && answer.y < 420, JSON.stringify(answer));
    await clickHere();      // the right answer
    state = await course();
    assert.equal(state.tones[state.tones.length - 1], 1000);
  });

  await click(QUIT);

  await t.test('the quit dialog sounds its tone and keeps the pointer inside it', async () => {
    const state = await course();
    assert.equal(state.tones[state.tones.length - 1], 220);
    const range = state.range;
    assert.ok(range.x1 > 0 && range.y1 > 0 && range.x2 < WIDTH - 1 && range.y2 < HEIGHT - 1, JSON.stringify(range));
    // The real pointer goes to the top left corner; the course's stays in the dialog.
    const corner = await at({ x: 2, y: 2 });
    await page.mouse.move(corner.x, corner.y);
    await page.waitForFunction(() => window.metarCourse.waiting);
    assert.deepEqual(await pointerTip(), { x: range.x1, y: range.y1 });
  });

  await t.test('" yes " ends the course and the page says so', async () => {
    const q = await at(YES);
    await page.mouse.click(q.x, q.y);
    await page.waitForFunction(() => window.metarCourse.ended, null, { timeout: 10000 });
    const state = await course();
    assert.equal(state.exitCode, 0);
    assert.equal(await page.locator('#screen-box').isVisible(), false);
    assert.match(await page.locator('#ended').innerText(), /The course has ended\./);
  });

  await t.test('no errors in the page', () => {
    assert.deepEqual(problems, []);
  });

  // Budgets, reported here and checked by the bench: not part of the verdict.
  const size = (f) => statSync(join(webDir, f)).size;
  const bytes = size('metar.js') + size('metar.wasm');
  t.diagnostic(`metar.js ${size('metar.js')} B + metar.wasm ${size('metar.wasm')} B = ${bytes} B`);
  t.diagnostic(`first frame drawn ${start.firstFrameMs.toFixed(1)} ms after navigation (presented at ${start.firstPresentMs.toFixed(1)} ms)`);
});
