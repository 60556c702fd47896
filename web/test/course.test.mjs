// The web edition in headless Chromium, driven like a student at the screen:
// through the opening screens to the main menu, into GENERALITIES and back,
// into METAR TODAY, its menu and a topic's page, a wrong answer in THE RIGHT
// METAR and its help, and out through the quit dialog. The main menu, the
// METAR today menu and the page must match the headless driver's pixel for
// pixel. (harness.mjs says where the built files are found.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { hexAt, decodePng } from './png.mjs';
import {
  Grey, HELP, HEIGHT, NEXT, PREVIOUS_MENU, Pink, QUIT, WIDTH, YES,
  differences, headlessShot, launch, originOf, serve, student, watchProblems, webDir,
} from './harness.mjs';

const GENERALITIES = { x: 320, y: 78 };   // first main-menu entry, x 192..448, y 63..94
const EXERCISES = { x: 320, y: 393 };     // sixth main-menu entry
const THE_RIGHT_METAR = { x: 320, y: 293 };  // third entry of the exercises menu
const ANSWER_3 = { x: 18, y: 391 };       // " 3 ", a wrong answer to question 1
// Inside the first entry and the QUIT button, off their captions.
const ENTRY_FILL = { x: 198, y: 66 };
const QUIT_FILL = { x: 140, y: 463 };

// The headless driver's main menu, the picture the browser must show.
function referenceMainMenu() {
  const { picture, output } = headlessShot('click "NEXT"\nclick "NEXT"\nclick "NEXT"\n');
  assert.match(output, /wait 4 title="METAR : Main Menu"/);
  return picture;
}

// The headless driver's screen after GENERALITIES and back, then the clicks
// of script, with where its last click was.
function referenceAfterGeneralities(script) {
  const { picture, output } = headlessShot(
    'click "NEXT"\nclick "NEXT"\nclick "NEXT"\nclick "GENERALITIES"\nclick "PREVIOUS MENU"\n' + script);
  const last = output.trim().split('\n').filter((l) => l.startsWith('wait ')).pop();
  const [, x, y] = last.match(/pointer=(\d+),(\d+)/);
  return { picture, title: last.match(/title="([^"]*)"/)[1], pointer: { x: Number(x), y: Number(y) } };
}

test('the web edition in Chromium', async (t) => {
  for (const file of ['index.html', 'metar.js', 'metar.wasm']) statSync(join(webDir, file));
  const reference = referenceMainMenu();
  assert.equal(reference.width, WIDTH);
  assert.equal(reference.height, HEIGHT);

  const server = await serve(webDir);
  t.after(() => server.close());
  const context = await launch(t);

  const page = context.pages()[0] || (await context.newPage());
  const problems = watchProblems(page);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));

  const origin = originOf(server);
  await page.goto(`${origin}/`);

  const s = student(page);
  const { course, box, at, click, tap, clickHere, pointerTip, canvasPixels } = s;

  await s.next();  // instructions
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
    const { differ, first } = differences(await canvasPixels('screen'), reference);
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

  await t.test('METAR TODAY leads to its menu and its topics, as on the headless driver', async () => {
    const back = referenceAfterGeneralities('');
    const menu = referenceAfterGeneralities('click "METAR TODAY"\n');
    const wind = referenceAfterGeneralities('click "METAR TODAY"\nclick "Wind"\n');
    assert.equal(menu.title, 'METAR today : Menu');
    assert.equal(wind.title, 'METAR today : Wind');
    await click(NEXT);  // METAR TODAY stands in NEXT's place
    let d = differences(await canvasPixels('screen'), menu.picture);
    assert.equal(d.differ, 0, `the menu: ${d.differ} channel values differ, the first at ${d.first}`);
    await click(wind.pointer);
    d = differences(await canvasPixels('screen'), wind.picture);
    assert.equal(d.differ, 0, `the wind page: ${d.differ} channel values differ, the first at ${d.first}`);
    await click(PREVIOUS_MENU);  // the METAR today menu
    await click(PREVIOUS_MENU);  // the main menu
    d = differences(await canvasPixels('screen'), back.picture);
    assert.equal(d.differ, 0, `the main menu again: ${d.differ} channel values differ, the first at ${d.first}`);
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
  // Its floor: a page of the same server that only fetches and compiles the
  // program, timed from its own navigation.
  const bare = await context.newPage();
  await bare.goto(`${origin}/manifest.webmanifest`);
  const compiledMs = await bare.evaluate(async () => {
    await WebAssembly.compileStreaming(fetch('metar.wasm'));
    return performance.now();
  });
  await bare.close();
  t.diagnostic(`program fetched and compiled ${compiledMs.toFixed(1)} ms after navigation`);
});
