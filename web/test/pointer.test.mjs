// The course's arrow and the mouse: no arrow before the page knows where the
// mouse is, and after the course moves the pointer (HELP in THE RIGHT
// METAR points at the right answer) the mouse moves it on from there by its
// own motion instead of snapping it back under the system pointer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { HELP, NEXT, launch, originOf, serve, student, virtualClockFiles, watchProblems, webDir } from './harness.mjs';

const EXERCISES = { x: 320, y: 393 };        // sixth main-menu entry
const THE_RIGHT_METAR = { x: 320, y: 293 };  // third entry of the exercises menu
const ANSWER_3 = { x: 18, y: 391 };          // " 3 ", a wrong answer to question 1

test('the arrow follows the mouse from where the course puts it', async (t) => {
  const server = await serve(webDir, virtualClockFiles());
  t.after(() => server.close());
  const context = await launch(t);
  const page = context.pages()[0] || (await context.newPage());
  const problems = watchProblems(page);
  await page.goto(`${originOf(server)}/`);
  const s = student(page);
  await s.next();  // instructions

  await t.test('no arrow before the mouse is seen', async () => {
    assert.equal(await s.pointerTip(), null);
    const q = await s.at({ x: 100, y: 200 });
    await page.mouse.move(q.x, q.y);
    await page.waitForFunction(() => window.metarCourse.waiting);
    assert.deepEqual(await s.pointerTip(), { x: 100, y: 200 });
  });

  for (let i = 0; i < 3; ++i) await s.click(NEXT);  // the main menu
  await s.click(EXERCISES);
  await s.click(THE_RIGHT_METAR);
  await s.click(NEXT);      // question 1
  await s.click(ANSWER_3);  // wrong: the course puts the pointer on HELP

  await t.test('a 1-px motion after HELP leaves the arrow 1 px from the answer, and a click there answers right', async () => {
    assert.deepEqual(await s.pointerTip(), HELP);
    await s.clickHere();    // HELP: the pointer goes to the right answer
    const answer = await s.pointerTip();
    assert.notDeepEqual(answer, HELP);
    // The mouse is still over " 3 "; it moves by one course pixel to the right.
    const r = await s.box();
    const from = await s.at(ANSWER_3);
    await page.mouse.move(from.x + r.scale, from.y);
    await page.waitForFunction(() => window.metarCourse.waiting);
    assert.deepEqual(await s.pointerTip(), { x: answer.x + 1, y: answer.y });
    await s.clickHere();
    const state = await s.course();
    assert.equal(state.tones[state.tones.length - 1], 1000);  // right
  });

  await t.test('after that click the arrow follows the mouse again', async () => {
    const q = await s.at({ x: 300, y: 100 });
    await page.mouse.move(q.x, q.y);
    await page.waitForFunction(() => window.metarCourse.waiting);
    assert.deepEqual(await s.pointerTip(), { x: 300, y: 100 });
  });

  await t.test('no errors in the page', () => {
    assert.deepEqual(problems, []);
  });
});
