// The SCORM 1.2 package in a learning platform: its manifest follows the
// packaging rules, and its launch page, in a frame whose parent runs
// scorm-again's SCORM 1.2 run-time, reports to it as the student works: the
// attempt begun and "incomplete" at the main menu, the score as exercise
// questions are answered, "completed" once every section is Grey, and the
// session time and the finish when the course ends through " yes " or the
// page goes away. The whole walk is played on the virtual-clock build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  differences, headlessShot, launch, originOf, root, scormZip, serve, student, virtualClockFiles,
  walkScript, watchProblems, webDir,
} from './harness.mjs';
import { readZip } from './zip.mjs';

const TITLE = 'METAR – Aviation routine weather report';
const version = /^project\(metar_course VERSION ([0-9.]+)/m.exec(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'))[1];
const runtime = readFileSync(join(root, 'web', 'test', 'node_modules', 'scorm-again', 'dist', 'scorm12.js'));

// The platform's page: the SCORM 1.2 API on its window, every call logged,
// and the package's launch page in a frame filling the window.
const LMS_PAGE = `<!doctype html>
<html><head><meta charset="utf-8"><title>LMS</title><link rel="icon" href="data:,">
<script src="/lms/scorm12.js"></script>
<script>
  window.API = new Scorm12API({ logLevel: 5 });
  window.lmsLog = [];
  for (const call of ['LMSInitialize', 'LMSCommit', 'LMSFinish']) API.on(call, () => lmsLog.push([call]));
  API.on('LMSSetValue.cmi.*', (element, value) => lmsLog.push(['LMSSetValue', element, value]));
</script></head>
<body style="margin:0"><iframe id="sco" src="/package/index.html"
  style="position:fixed;inset:0;width:100%;height:100%;border:0"></iframe></body></html>`;

function packageFiles(zip) {
  const files = { '/lms/index.html': Buffer.from(LMS_PAGE), '/lms/scorm12.js': runtime };
  for (const [name, data] of zip) files[`/package/${name}`] = data;
  for (const [name, data] of Object.entries(virtualClockFiles())) files[`/package${name}`] = data;
  return files;
}

test('the SCORM 1.2 package', async (t) => {
  const zip = readZip(readFileSync(scormZip));
  const context = await launch(t);

  await t.test('the manifest follows the SCORM 1.2 packaging rules', async () => {
    assert.ok(zip.has('imsmanifest.xml'), 'no imsmanifest.xml at the root');
    const page = await context.newPage();
    const m = await page.evaluate((xml) => {
      const CP = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
      const ADLCP = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
      const MD = 'http://www.imsglobal.org/xsd/imsmd_rootv1p2p1';
      const doc = new DOMParser().parseFromString(xml, 'application/xml');
      const error = doc.getElementsByTagName('parsererror')[0];
      if (error) return { error: error.textContent };
      const cp = (el, name) => Array.from(el.children).filter((c) => c.namespaceURI === CP && c.localName === name);
      const one = (el, name) => cp(el, name)[0];
      const text = (el) => (el ? el.textContent.trim() : null);
      const md = (path) => {
        let el = doc.getElementsByTagNameNS(MD, 'lom')[0];
        for (const name of path) el = el && Array.from(el.children).find((c) => c.namespaceURI === MD && c.localName === name);
        return text(el);
      };
      const root = doc.documentElement;
      const metadata = one(root, 'metadata');
      const organizations = one(root, 'organizations');
      const organization = cp(organizations, 'organization');
      const item = organization[0] && cp(organization[0], 'item');
      const resources = cp(one(root, 'resources'), 'resource');
      const ids = Array.from(doc.querySelectorAll('[identifier]')).map((e) => e.getAttribute('identifier'));
      return {
        root: `${root.namespaceURI} ${root.localName}`,
        identifier: root.getAttribute('identifier'),
        uniqueIds: new Set(ids).size === ids.length,
        schema: text(one(metadata, 'schema')),
        schemaversion: text(one(metadata, 'schemaversion')),
        title: md(['general', 'title', 'langstring']),
        language: md(['general', 'language']),
        description: md(['general', 'description', 'langstring']),
        version: md(['lifecycle', 'version', 'langstring']),
        defaultOrganization: organizations.getAttribute('default'),
        organizations: organization.map((o) => ({ identifier: o.getAttribute('identifier'), title: text(one(o, 'title')) })),
        items: (item || []).map((i) => ({ ref: i.getAttribute('identifierref'), title: text(one(i, 'title')) })),
        resources: resources.map((r) => ({
          identifier: r.getAttribute('identifier'),
          type: r.getAttribute('type'),
          scormtype: r.getAttributeNS(ADLCP, 'scormtype'),
          href: r.getAttribute('href'),
          files: cp(r, 'file').map((f) => f.getAttribute('href')),
        })),
      };
    }, zip.get('imsmanifest.xml').toString('utf8'));
    await page.close();
    assert.equal(m.error, undefined);
    assert.equal(m.root, 'http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest');
    assert.ok(m.identifier);
    assert.ok(m.uniqueIds, 'identifiers repeat');
    assert.equal(m.schema, 'ADL SCORM');
    assert.equal(m.schemaversion, '1.2');
    assert.equal(m.title, TITLE);
    assert.equal(m.language, 'en');
    assert.ok(m.description && m.description.length > 20, m.description);
    assert.equal(m.version, version);
    assert.equal(m.organizations.length, 1);
    assert.equal(m.defaultOrganization, m.organizations[0].identifier);
    assert.equal(m.organizations[0].title, TITLE);
    assert.equal(m.items.length, 1);
    assert.equal(m.items[0].title, TITLE);
    assert.equal(m.resources.length, 1);
    const [sco] = m.resources;
    assert.equal(m.items[0].ref, sco.identifier);
    assert.equal(sco.type, 'webcontent');
    assert.equal(sco.scormtype, 'sco');
    assert.equal(sco.href, 'index.html');
    // Every file of the package is listed, and every listed file is there.
    assert.deepEqual([...sco.files].sort(), [...zip.keys()].filter((n) => n !== 'imsmanifest.xml').sort());
    // The web edition as it is deployed, nothing changed.
    for (const name of sco.files) assert.ok(zip.get(name).equals(readFileSync(join(webDir, name))), name);
  });

  const { toCompleted, quit } = walkScript();
  const server = await serve(webDir, packageFiles(zip));
  t.after(() => server.close());
  const lms = `${originOf(server)}/lms/`;
  const log = (page) => page.evaluate(() => window.lmsLog);
  const value = (page, element) => page.evaluate((e) => window.API.LMSGetValue(e), element);

  await t.test('a whole course reported to the platform, ended through " yes "', async () => {
    const page = await context.newPage();
    const problems = watchProblems(page);
    await page.goto(lms);
    const frame = page.frame({ url: /\/package\/index\.html$/ });
    const s = student(page, frame);
    await s.next();  // instructions
    // The walk's way through the opening screens to the main menu.
    const clicks = toCompleted.filter((l) => !l.startsWith('#'));
    await s.play(clicks.slice(0, 5));
    assert.equal(await frame.evaluate(() => document.getElementById('screen').getAttribute('aria-label')),
      'METAR course: METAR : Main Menu');
    let calls = await log(page);
    assert.deepEqual(calls[0], ['LMSInitialize']);
    assert.equal(await value(page, 'cmi.core.lesson_status'), 'incomplete');
    assert.equal(await value(page, 'cmi.core.score.raw'), '');
    // Inside a platform the page keeps nothing for offline use.
    assert.deepEqual(await frame.evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length)), 0);

    await s.play(clicks.slice(5));
    const reference = headlessShot(toCompleted.join('\n') + '\n').picture;
    const { differ, first } = differences(await s.canvasPixels('screen'), reference);
    assert.equal(differ, 0, `the completed main menu: ${differ} channel values differ from the headless one, the first at ${first}`);

    calls = await log(page);
    const set = (element) => calls.filter((c) => c[0] === 'LMSSetValue' && c[1] === element).map((c) => c[2]);
    // One report per question answered right, each counted once, out of 39.
    assert.deepEqual(set('cmi.core.score.raw'), Array.from({ length: 39 }, (_, k) => String(Math.round(100 * (k + 1) / 39))));
    assert.equal(await value(page, 'cmi.core.score.min'), '0');
    assert.equal(await value(page, 'cmi.core.score.max'), '100');
    assert.deepEqual(set('cmi.core.lesson_status'), ['incomplete', 'completed']);
    assert.equal(await value(page, 'cmi.core.lesson_status'), 'completed');
    // A commit after each change.
    calls.forEach((c, i) => {
      if (c[0] === 'LMSSetValue') assert.ok(calls.slice(i + 1).some((d) => d[0] === 'LMSCommit'), `no commit after ${c}`);
    });
    assert.ok(!calls.some((c) => c[0] === 'LMSFinish'));

    // QUIT, then " yes ", after which the course waits no more.
    assert.equal(quit.length, 2);
    await s.play(quit.slice(0, 1));
    const [, x, y] = /^click (\d+) (\d+)$/.exec(quit[1]);
    const yes = await s.at({ x: Number(x), y: Number(y) });
    await page.mouse.click(yes.x, yes.y);
    await frame.waitForFunction(() => window.metarCourse.ended);
    await page.waitForFunction(() => window.lmsLog.some((c) => c[0] === 'LMSFinish'));
    calls = await log(page);
    assert.deepEqual(calls[calls.length - 1], ['LMSFinish']);
    assert.equal(calls.filter((c) => c[0] === 'LMSFinish').length, 1);
    assert.match(set('cmi.core.session_time').join(), /^\d{2,4}:\d{2}:\d{2}\.\d{2}$/);
    assert.equal(await frame.evaluate(() => window.metarCourse.exitCode), 0);
    assert.deepEqual(problems, []);
    await page.close();
  });

  await t.test('leaving the page finishes the attempt', async () => {
    const page = await context.newPage();
    await page.goto(lms);
    const frame = page.frame({ url: /\/package\/index\.html$/ });
    await student(page, frame).next();
    assert.ok(!(await log(page)).some((c) => c[0] === 'LMSFinish'));
    await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
    await page.waitForFunction(() => window.lmsLog.some((c) => c[0] === 'LMSFinish'));
    const calls = await log(page);
    assert.deepEqual(calls[calls.length - 1], ['LMSFinish']);
    assert.ok(calls.some((c) => c[0] === 'LMSSetValue' && c[1] === 'cmi.core.session_time'));
    await page.close();
  });
});
