// The web edition without a mouse and without sight of the screen: from the
// credits to the Generalities screen with Tab and Enter alone, the buttons
// of the page's mirror found by their role and name as a screen reader
// finds them, the ring on the canvas where the headless driver draws it;
// axe-core finds no violation on ten screens of different kinds; and the
// "take your time" setting, remembered by the browser, holds the credits
// until the student goes on. All on the virtual-clock build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import {
  differences, headlessShot, launch, originOf, serve, student, virtualClockFiles, watchProblems, webDir,
} from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Tab until the mirror's button of this name has the page's focus: the
// browser's own Tab order, through the buttons and round the page.
async function tabTo(page, name) {
  const button = page.getByRole('button', { name, exact: true });
  await button.waitFor({ state: 'attached' });
  for (let presses = 0; presses < 30; ++presses) {
    if (await button.evaluate((b) => b === document.activeElement)) return presses;
    await page.keyboard.press('Tab');
  }
  throw new Error(`Tab never came to the button "${name}"`);
}

// Enter on the focused button, then the course's next wait for a click.
async function enter(page) {
  const before = await page.evaluate(() => window.metarCourse.waits);
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => window.metarCourse.waits > n && window.metarCourse.waiting, before);
}

const mirror = (page) => page.evaluate(() => ({
  title: document.title,
  news: document.getElementById('mirror-news').textContent,
  buttons: [...document.querySelectorAll('#mirror-buttons button')].map((b) => b.textContent),
  focused: document.activeElement ? document.activeElement.textContent : null,
}));

async function openPage(t, options = {}) {
  const server = await serve(webDir, virtualClockFiles());
  t.after(() => server.close());
  const context = await launch(t, options);
  const page = context.pages()[0] || (await context.newPage());
  const problems = watchProblems(page);
  await page.goto(`${originOf(server)}/`);
  return { server, context, page, problems, s: student(page) };
}

test('from the credits to the Generalities screen with Tab and Enter alone', async (t) => {
  const { page, problems, s } = await openPage(t);
  await s.next();  // the instructions, the credits and title page gone by themselves

  let m = await mirror(page);
  assert.equal(m.title, 'NUBILEX : Instructions - METAR course');
  assert.deepEqual(m.buttons, ['pink area', 'QUIT', 'NEXT']);
  // The colours the course marks its areas with, in words.
  const described = await page.evaluate(() => [...document.querySelectorAll('#mirror-buttons button')]
    .map((b) => document.getElementById(b.getAttribute('aria-describedby')).textContent));
  assert.deepEqual(described, ['pink', 'grey', 'grey']);
  assert.match(m.news, /^NUBILEX : Instructions\.\nSome instructions are shown/);
  assert.match(m.news, /click the PINK AREA!$/);

  await tabTo(page, 'pink area');
  // The ring on the canvas, exactly where the headless driver draws it.
  await page.waitForFunction(() => window.metarCourse.waiting);
  const ring = headlessShot('key tab\n').picture;
  const { differ, first } = differences(await s.canvasPixels('screen'), ring);
  assert.equal(differ, 0, `${differ} channel values differ from the headless ring, the first at ${first}`);

  await enter(page);
  m = await mirror(page);
  assert.match(m.news, /^Easy, isn't it\?/);
  assert.equal(m.focused, 'grey area');  // the focus stayed on the area, grey now
  await tabTo(page, 'grey area');
  await enter(page);
  await tabTo(page, 'NEXT');
  await enter(page);
  assert.equal((await mirror(page)).title, 'NUBILEX : Foreword - METAR course');
  await tabTo(page, 'NEXT');
  await enter(page);
  assert.equal((await mirror(page)).title, 'METAR : Advisory - METAR course');
  await tabTo(page, 'NEXT');
  await enter(page);
  m = await mirror(page);
  assert.equal(m.title, 'METAR : Main Menu - METAR course');
  assert.deepEqual(m.buttons,
    ['GENERALITIES', 'FIRST APPROACH', 'SYMBOLIC FORM', 'DETAILED STUDY', 'EXAMPLES', 'EXERCISES', 'QUIT', 'METAR TODAY']);
  await tabTo(page, 'GENERALITIES');
  await enter(page);
  m = await mirror(page);
  assert.equal(m.title, 'METAR : Generalities - METAR course');
  assert.equal((await s.course()).waits, 7);
  assert.deepEqual(problems, []);
});

test('arrows and Escape go to the course, and Tab goes on past the buttons to the page', async (t) => {
  const { page, s } = await openPage(t);
  await s.next();
  await tabTo(page, 'NEXT');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction(() => document.activeElement.textContent === 'QUIT');
  await enter(page);  // the quit dialog
  let m = await mirror(page);
  assert.deepEqual(m.buttons, ['yes', 'no']);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelectorAll('#mirror-buttons button').length === 3);
  m = await mirror(page);
  assert.equal(m.title, 'NUBILEX : Instructions - METAR course');
  assert.equal(m.focused, 'QUIT');
  // No trap: past the last button the setting, then out of the page.
  await tabTo(page, 'NEXT');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'take-your-time');
});

test('axe-core finds no violation on ten screens of different kinds', async (t) => {
  const { page, s } = await openPage(t);
  await s.next();
  const seen = [];
  async function check(what) {
    await page.addScriptTag({ content: axeSource });
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    assert.deepEqual(found, [], what);
    seen.push(what);
  }
  async function press(name) {
    await page.getByRole('button', { name, exact: true }).focus();
    await enter(page);
  }
  await check('the instructions');
  await press('pink area');
  await press('grey area');
  await press('NEXT');
  await press('NEXT');
  await press('NEXT');
  await check('the main menu');
  await press('QUIT');
  await check('the quit dialog');
  await press('no');
  await press('GENERALITIES');
  await check('the generalities, a screen of text');
  await press('PREVIOUS MENU');
  await press('DETAILED STUDY');
  await check('the detailed-study menu');
  await press('loc. indic.');
  await check('a lesson');
  await press('ICAO');
  await check('a pop-up');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.activeElement.textContent === 'ICAO');
  await press('PREVIOUS MENU');
  await press('PREVIOUS MENU');
  await press('EXERCISES');
  await check('the exercises menu');
  await press('THE RIGHT METAR');
  await check('an exercise\'s introduction');
  await press('NEXT');
  await check('an exercise\'s question');
  assert.equal(seen.length, 10);
});

test('take your time: the browser remembers it, and the credits wait for the student', async (t) => {
  const { page, s } = await openPage(t);
  await s.next();
  const box = page.getByRole('checkbox', { name: 'Take your time' });
  assert.equal(await box.isChecked(), false);
  await box.check();
  await page.reload();
  await page.getByRole('button', { name: 'Continue', exact: true }).waitFor({ state: 'attached' });
  assert.equal(await page.getByRole('checkbox', { name: 'Take your time' }).isChecked(), true);
  let m = await mirror(page);
  assert.match(m.news, /présentent/);
  assert.deepEqual(m.buttons, ['Continue']);
  // The one button stands on the page, for a student who sees it.
  assert.ok(await page.getByRole('button', { name: 'Continue', exact: true }).isVisible());
  await page.addScriptTag({ content: axeSource });
  const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  assert.deepEqual(violations.map((v) => v.id), []);
  // METAR_WEB_SHOTS=DIR keeps a screenshot of it there.
  if (process.env.METAR_WEB_SHOTS) await page.screenshot({ path: `${process.env.METAR_WEB_SHOTS}/take-your-time.png` });
  // Long after the credits' five seconds of virtual time they are still there.
  await page.waitForTimeout(300);
  assert.deepEqual((await mirror(page)).buttons, ['Continue']);
  await page.getByRole('button', { name: 'Continue', exact: true }).focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /Meteorological Codes/.test(document.getElementById('mirror-news').textContent));
  m = await mirror(page);
  assert.deepEqual(m.buttons, ['Continue']);
  await page.keyboard.press('x');  // any key goes on
  await page.waitForFunction(() => document.title === 'NUBILEX : Instructions - METAR course');
  await page.getByRole('checkbox', { name: 'Take your time' }).uncheck();
});
