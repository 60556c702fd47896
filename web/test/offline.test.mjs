// The web app: its manifest parses without errors in the browser, its
// service worker keeps the page's files in a cache named after the build, a
// reload without a network starts the course and reaches the main menu, and
// a new build's worker replaces the old cache.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { NEXT, launch, originOf, serve, student, virtualClockFiles, watchProblems, webDir } from './harness.mjs';

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

test('the offline web app', async (t) => {
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  const cached = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(worker)[1].replace(/'/g, '"'));
  // The cache name: a digest of the digests of the files it keeps.
  const build = digest(cached.filter((f) => f !== './').map((f) => `${digest(readFileSync(join(webDir, f)))}\n`).join(''));
  const cacheName = `metar-${build.slice(0, 16)}`;
  assert.match(worker, new RegExp(`const CACHE = '${cacheName}';`));

  const files = virtualClockFiles();
  const server = await serve(webDir, files);
  t.after(() => server.close());
  const origin = originOf(server);
  const context = await launch(t);
  const page = context.pages()[0] || (await context.newPage());
  const problems = watchProblems(page);
  await page.goto(`${origin}/`);
  await student(page).next();

  await t.test('the manifest parses without errors', async () => {
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.equal(manifest.url, `${origin}/manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'METAR – Aviation routine weather report');
    assert.equal(data.short_name, 'METAR');
    assert.equal(data.display, 'standalone');
    assert.equal(data.theme_color, '#5555FF');
    assert.equal(data.background_color, '#000000');
    assert.deepEqual(data.icons.map((i) => [i.src, i.sizes, i.type]),
      [['icon-192.png', '192x192', 'image/png'], ['icon-512.png', '512x512', 'image/png']]);
    await cdp.detach();
  });

  await t.test('the service worker keeps every file of the page', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [cacheName]);
    const kept = await page.evaluate((name) => caches.open(name).then((c) => c.keys()).then((r) => r.map((q) => q.url)), cacheName);
    assert.deepEqual(kept.sort(), cached.map((f) => new URL(f, `${origin}/`).href).sort());
  });

  await t.test('without a network a reload starts the course and reaches the main menu', async () => {
    await context.setOffline(true);
    await page.reload();
    const s = student(page);
    await s.next();  // instructions
    for (let i = 0; i < 3; ++i) await s.click(NEXT);
    assert.equal(await page.evaluate(() => document.getElementById('screen').getAttribute('aria-label')),
      'METAR course: METAR : Main Menu');
    await context.setOffline(false);
  });

  await t.test('the next build\'s worker replaces the old cache', async () => {
    const next = 'metar-0123456789abcdef';
    files['/sw.js'] = Buffer.from(worker.replace(cacheName, next));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    let names = [];
    for (let tries = 0; tries < 100 && !(names.length === 1 && names[0] === next); ++tries) {
      await new Promise((done) => setTimeout(done, 50));
      names = await page.evaluate(() => caches.keys());
    }
    assert.deepEqual(names, [next]);
  });

  await t.test('no errors in the page', () => {
    assert.deepEqual(problems, []);
  });
});
