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
    for (let i = 0; i < 40; ++i) {
    console.log(JSON.stringify(await page.evaluate(async () => {
      const out = {};
      for (const k of await caches.keys()) out[k] = (await (await caches.open(k)).keys()).map((q) => q.url);
      const r = await navigator.serviceWorker.getRegistration();
      out.sw = [r.active && r.active.state, r.waiting && r.waiting.state, r.installing && r.installing.state];
      return Object.keys(out).map((k) => k + ':' + (Array.isArray(out[k]) ? out[k].length : out[k]));
    })));
    await new Promise((d) => setTimeout(d, 200));
  }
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

// A server that sends Last-Modified but no Cache-Control (python's
// http.server, nginx and Apache by default) lets the browser keep what it
// fetched for a tenth of the file's age without asking again. A new build's
// worker must not fill its cache from there: deployed over an old build, the
// new files are what the second start after the deploy runs.
test('the offline web app gets a new build past the HTTP cache', async (t) => {
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  const oldName = /const CACHE = '([^']*)';/.exec(worker)[1];
  const newName = 'metar-fedcba9876543210';
  const newBuild = {
    '/index.html': Buffer.from(readFileSync(join(webDir, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="build" content="new">')),
    '/metar.js': Buffer.concat([readFileSync(join(webDir, 'metar.js')), Buffer.from('\nwindow.metarBuild = "new";\n')]),
    '/sw.js': Buffer.from(worker.replace(oldName, newName)),
  };
  const files = {};
  const aYearAgo = new Date(Date.now() - 365 * 24 * 3600 * 1000).toUTCString();
  const server = await serve(webDir, files, { 'Last-Modified': aYearAgo });
  t.after(() => server.close());
  const context = await launch(t);
  const page = context.pages()[0] || (await context.newPage());
  const problems = watchProblems(page);
  const build = () => page.evaluate(() => ({
    page: document.querySelector('meta[name="build"]') ? 'new' : 'old', program: window.metarBuild || 'old',
  }));
  const onlyCache = async (name) => {
    let names = [];
    for (let tries = 0; tries < 200 && !(names.length === 1 && names[0] === name); ++tries) {
      await new Promise((done) => setTimeout(done, 50));
      names = await page.evaluate(() => caches.keys());
    }
    assert.deepEqual(names, [name]);
  };

  await page.goto(`${originOf(server)}/`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await onlyCache(oldName);
  assert.deepEqual(await build(), { page: 'old', program: 'old' });

  Object.assign(files, newBuild);
  // The first start after the deploy runs the old build from the cache, and
  // the browser looks for a new worker (at a start, on its own time; asked
  // for here), which fetches the new build.
  await page.reload();
  assert.deepEqual(await build(), { page: 'old', program: 'old' });
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await onlyCache(newName);
  const kept = await page.evaluate((name) => caches.open(name)
    .then((c) => Promise.all(['index.html', 'metar.js'].map((f) => c.match(f).then((r) => r.text())))), newName);
  assert.match(kept[0], /<meta name="build" content="new">/, 'the new cache holds the old index.html');
  assert.match(kept[1], /window\.metarBuild = "new";/, 'the new cache holds the old metar.js');

  await page.reload();
  await page.waitForFunction(() => window.metarCourse && window.metarCourse.firstPresentMs !== null);
  assert.deepEqual(await build(), { page: 'new', program: 'new' });
  assert.deepEqual(problems, []);
});
