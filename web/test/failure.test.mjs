// The page is never black: a line says the course is loading while its files
// arrive, and when the program cannot run (no WebAssembly in the browser,
// metar.wasm or metar.js not found) the page says so within 2 s, with the
// reason and a way to start again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, originOf, serve, webDir } from './harness.mjs';

const FAILURES = [
  { name: 'metar.wasm answers 404', files: { '/metar.wasm': null }, reason: /metar\.wasm/ },
  { name: 'metar.js answers 404', files: { '/metar.js': null }, reason: /metar\.js/ },
  {
    name: 'the browser runs no WebAssembly',
    files: {},
    init: () => { delete globalThis.WebAssembly; },
    reason: /no WebAssembly/,
  },
];

test('a program that cannot run is explained in the page', async (t) => {
  const context = await launch(t);
  for (const failure of FAILURES) {
    await t.test(failure.name, async () => {
      const server = await serve(webDir, failure.files);
      const page = await context.newPage();
      try {
        if (failure.init) await page.addInitScript(failure.init);
        const url = `${originOf(server)}/`;
        await page.goto(url, { waitUntil: 'commit' });
        const ended = page.locator('#ended');
        await ended.waitFor({ state: 'visible', timeout: 2000 });
        assert.match(await page.locator('#ended-title').innerText(), /The course could not start\./);
        assert.match(await page.locator('#ended-detail').innerText(), failure.reason);
        assert.equal(await page.locator('#ended a').evaluate((a) => a.href), url);
        assert.equal(await page.locator('#loading').isVisible(), false);
        assert.equal(await page.locator('#screen-box').isVisible(), false);
      } finally {
        await page.close();
        server.close();
      }
    });
  }

  await t.test('a line says the course is loading while its program arrives', async () => {
    let release;
    const arrived = new Promise((done) => { release = done; });
    const wasm = readFileSync(join(webDir, 'metar.wasm'));
    const server = await serve(webDir, { '/metar.wasm': () => arrived.then(() => wasm) });
    const page = await context.newPage();
    try {
      await page.goto(`${originOf(server)}/`, { waitUntil: 'commit' });
      await page.locator('#loading').waitFor({ state: 'visible', timeout: 2000 });
      assert.match(await page.locator('#loading').innerText(), /Loading the course/);
      release();
      await page.waitForFunction(() => window.metarCourse && window.metarCourse.firstPresentMs !== null);
      assert.equal(await page.locator('#loading').isVisible(), false);
      assert.equal(await page.locator('#ended').isVisible(), false);
    } finally {
      await page.close();
      server.close();
    }
  });
});
