// The course's screen in windows and on phones of every shape: it lies
// wholly inside the viewport on whole device pixels, uses the room it has,
// stays pixel-exact where a whole factor fits, says that a phone held
// upright shows it larger sideways, and its QUIT answers a tap. A phone held
// upright, where the fitted screen's buttons would be under 24 CSS px, gets
// them 24 px tall on a screen that slides sideways, a pop-up slid into
// view, and the whole screen at the student's choice. One page
// goes through every size on the virtual-clock build. (An emulated change of
// the pixel ratio alone fires no media-query event, so every size differs.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { decodePng } from './png.mjs';
import {
  HEIGHT, NEXT, NO, QUIT, WIDTH,
  headlessShot, launch, originOf, serve, student, virtualClockFiles, watchProblems, webDir,
} from './harness.mjs';

// width x height in CSS pixels, device pixel ratio, and what fits there.
const SIZES = [
  { width: 390, height: 844, ratio: 1, crisp: false, hint: true, enlarged: true },
  { width: 844, height: 390, ratio: 3, crisp: false, hint: false },
  { width: 390, height: 844, ratio: 3, crisp: false, hint: true, enlarged: true },
  { width: 844, height: 390, ratio: 1, crisp: false, hint: false },
  { width: 600, height: 400, ratio: 1, crisp: false, hint: false },
  { width: 1300, height: 1000, ratio: 2, crisp: true, factor: 4, hint: false },
  { width: 1280, height: 1000, ratio: 1.25, crisp: true, factor: 2, hint: false },
];

test('the screen fits every window and phone', async (t) => {
  const reference = headlessShot('click "NEXT"\nclick "NEXT"\nclick "NEXT"\n').picture;
  const server = await serve(webDir, virtualClockFiles());
  t.after(() => server.close());
  const context = await launch(t);
  const page = context.pages()[0] || (await context.newPage());
  const problems = watchProblems(page);
  const cdp = await context.newCDPSession(page);

  await page.goto(`${originOf(server)}/`);
  const s = student(page);
  await s.next();  // instructions
  for (let i = 0; i < 3; ++i) await s.click(NEXT);
  assert.equal((await s.course()).waits, 4);  // the main menu

  // METAR_WEB_SHOTS=DIR keeps a screenshot of each size there.
  const shots = [];
  for (const size of SIZES) {
    await t.test(`${size.width} x ${size.height} at ${size.ratio} device pixels per CSS pixel`, async () => {
      await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: size.width, height: size.height, deviceScaleFactor: size.ratio, mobile: false,
      });
      await page.waitForFunction(
        (ratio) => window.devicePixelRatio === ratio && document.documentElement.clientWidth > 0, size.ratio);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      const eps = 1e-6;
      const toggle = page.locator('#hint-toggle');
      assert.equal((await s.course()).enlarged, Boolean(size.enlarged));
      if (size.enlarged) {
        const big = await s.box();
        // The navigation buttons, 16 course pixels, at least 24 CSS px tall;
        // the screen as tall as the viewport allows, sliding sideways.
        assert.ok(big.height / HEIGHT * 16 >= 24 - eps, JSON.stringify(big));
        assert.ok(big.y >= -eps && big.y + big.height <= size.height + eps, JSON.stringify(big));
        const stage = await page.evaluate(() => {
          const e = document.getElementById('stage');
          return { scroll: e.scrollWidth, client: e.clientWidth };
        });
        assert.ok(stage.scroll >= big.width - 1 && stage.client < big.width, JSON.stringify(stage));
        assert.equal(await toggle.textContent(), 'Whole screen');
        // The quit dialog slides into view as it opens, " no " within reach.
        await s.tap(QUIT);
        const no = await s.at(NO);
        assert.ok(no.x >= 0 && no.x <= size.width, JSON.stringify(no));
        await s.tap(NO);
        await toggle.tap();
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
        assert.equal((await s.course()).enlarged, false);
        assert.equal(await toggle.textContent(), 'Larger buttons');
      } else {
        assert.equal(await toggle.isVisible(), false);
      }
      const r = await s.box();
      assert.ok(r.x >= -eps && r.y >= -eps, JSON.stringify(r));
      assert.ok(r.x + r.width <= size.width + eps && r.y + r.height <= size.height + eps, JSON.stringify(r));
      // On whole device pixels (to the 1/64 CSS px of layout units).
      for (const v of [r.x, r.y, r.width, r.height]) {
        assert.ok(Math.abs(v * size.ratio - Math.round(v * size.ratio)) < size.ratio / 64 + 1e-6, `${v} CSS px is off the device grid`);
      }
      const state = await s.course();
      assert.equal(state.crisp, size.crisp);
      if (size.crisp) {
        assert.equal(r.width * size.ratio, WIDTH * size.factor);
        assert.equal(r.height * size.ratio, HEIGHT * size.factor);
      } else {
        // As large as fits: one side meets the viewport to a device pixel.
        const slack = Math.min(size.width - r.width, size.height - r.height);
        assert.ok(slack * size.ratio < 1.5, `${slack} CSS px left over`);
      }
      const hint = page.locator('#hint');
      assert.equal(await hint.isVisible(), size.hint);
      if (size.hint) {
        const h = await hint.boundingBox();
        assert.ok(h.y >= r.y + r.height - eps && h.y + h.height <= size.height + eps, JSON.stringify(h));
      }

      const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
      shots.push({ size, data });
      if (size.crisp) {
        // Every framebuffer pixel a square of factor x factor device pixels, exactly.
        const shot = decodePng(Buffer.from(data, 'base64'));
        const overlay = await s.canvasPixels('pointer');
        const ox = Math.round(r.x * size.ratio), oy = Math.round(r.y * size.ratio);
        let differ = 0, first = null;
        for (let y = 0; y < HEIGHT * size.factor; ++y) {
          for (let x = 0; x < WIDTH * size.factor; ++x) {
            const f = (Math.floor(y / size.factor) * WIDTH + Math.floor(x / size.factor)) * 4;
            if (overlay[f + 3] !== 0) continue;
            const p = ((oy + y) * shot.width + ox + x) * 4;
            for (let c = 0; c < 3; ++c) {
              if (shot.rgba[p + c] !== reference.rgba[f + c]) {
                ++differ;
                if (first === null) first = `(${x}, ${y})`;
              }
            }
          }
        }
        assert.equal(differ, 0, `${differ} channel values differ, the first at device pixel ${first}`);
      }

      // QUIT by a tap opens the quit dialog; " no " closes it again.
      await s.tap(QUIT);
      let after = await s.course();
      assert.equal(after.tones[after.tones.length - 1], 220);
      assert.ok(after.range.x1 > 0, JSON.stringify(after.range));
      await s.tap(NO);
      after = await s.course();
      assert.deepEqual(after.range, { x1: 0, y1: 0, x2: WIDTH, y2: HEIGHT });
      if (size.enlarged) {
        await toggle.tap();  // back to the larger buttons, for the sizes after
        assert.equal((await s.course()).enlarged, true);
      }
    });
  }

  await t.test('the page zooms everywhere but on the screen', async () => {
    const actions = await page.evaluate(() => ({
      page: getComputedStyle(document.getElementById('stage')).touchAction,
      screen: getComputedStyle(document.getElementById('screen-box')).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content,
    }));
    assert.equal(actions.screen, 'none');
    assert.notEqual(actions.page, 'none');
    assert.doesNotMatch(actions.viewport, /user-scalable|maximum-scale/);
  });

  if (process.env.METAR_WEB_SHOTS) {
    for (const { size, data } of shots) {
      writeFileSync(join(process.env.METAR_WEB_SHOTS, `${size.width}x${size.height}@${size.ratio}.png`), Buffer.from(data, 'base64'));
    }
  }

  await t.test('the screen is named after the course and its title, and the page has the logo for an icon', async () => {
    const page_ = await page.evaluate(() => ({
      role: document.getElementById('screen').getAttribute('role'),
      label: document.getElementById('screen').getAttribute('aria-label'),
      icon: document.querySelector('link[rel=icon]').href,
      cursor: getComputedStyle(document.getElementById('stage')).cursor,
    }));
    assert.equal(page_.role, 'img');
    assert.equal(page_.label, 'METAR course: METAR : Main Menu');
    // No system pointer beside the course's own arrow, in the margins either.
    assert.equal(page_.cursor, 'none');
    const icon = await page.request.get(page_.icon);
    assert.equal(icon.status(), 200);
    const picture = decodePng(await icon.body());
    assert.equal(picture.width, 192);
    assert.equal(picture.height, 192);
  });

  await t.test('no errors in the page', () => {
    assert.deepEqual(problems, []);
  });
});
