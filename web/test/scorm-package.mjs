// A SCORM package in a learning platform (lms.mjs), for either version: its
// manifest follows the packaging rules and validates against the schema
// files it carries; its launch page, in the platform's frame, reports the
// attempt begun, "completed" once every section is Grey, and the session
// time, "suspend" and the finish when the course ends through " yes ", after
// which the page says the platform keeps the record and offers no unrecorded
// new run; a run the platform no longer records says so. The whole walk is
// played on the virtual-clock build. scorm12.test.mjs and
// scorm2004.test.mjs run these for each package.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  differences, headlessShot, launch, originOf, root, serve, student, walkScript, watchProblems, webDir,
} from './harness.mjs';
import { Platform, VERSIONS, calls, nextLaunch, readPackage, setValues, validateManifest } from './lms.mjs';

const TITLE = 'METAR – Aviation routine weather report';
const version = /^project\(metar_course VERSION ([0-9.]+)/m.exec(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'))[1];
const MASTERY = Number(process.env.METAR_MASTERY_SCORE || 80);

// Where each version's manifest keeps what the tests read.
const MANIFESTS = {
  '1.2': {
    cp: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2', adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
    scormType: 'scormtype', schemaversion: '1.2', mastery: String(MASTERY),
    schemas: ['adlcp_rootv1p2.xsd', 'ims_xml.xsd', 'imscp_rootv1p1p2.xsd', 'imsmd_rootv1p2p1.xsd'],
  },
  '2004': {
    cp: 'http://www.imsglobal.org/xsd/imscp_v1p1', adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3',
    scormType: 'scormType', schemaversion: '2004 4th Edition', mastery: MASTERY === 100 ? '1' : (MASTERY / 100).toFixed(2),
    schemas: ['adlcp_v1p3.xsd', 'adlnav_v1p3.xsd', 'adlseq_v1p3.xsd', 'imscp_v1p1.xsd', 'imsss_v1p0.xsd', 'xml.xsd'],
  },
};

// Changes that break each manifest, which validation must catch: the
// extension attributes and elements are checked, not only the package's own.
const BROKEN = {
  '1.2': [
    ['an unknown scormtype', (m) => m.replace('adlcp:scormtype="sco"', 'adlcp:scormtype="lesson"')],
    ['the mastery score before the title', (m) => m.replace(/(<title>[^<]*<\/title>)(\s*)(<adlcp:masteryscore>[^<]*<\/adlcp:masteryscore>)/, '$3$2$1')],
    ['no language on the title', (m) => m.replace('<imsmd:langstring xml:lang="en">METAR', '<imsmd:langstring xml:lang="">METAR')],
  ],
  '2004': [
    ['an unknown scormType', (m) => m.replace('adlcp:scormType="sco"', 'adlcp:scormType="lesson"')],
    ['a mastery score that is no measure', (m) => m.replace(/<imsss:minNormalizedMeasure>/, '<imsss:minNormalizedMeasure>x')],
    ['sequencing before the title', (m) => m.replace(/(<title>[^<]*<\/title>)(\s*)(<imsss:sequencing>[\s\S]*<\/imsss:sequencing>)/, '$3$2$1')],
  ],
};

export function testPackage(scorm) {
  const v = VERSIONS[scorm];
  const expected = MANIFESTS[scorm];

  test(`the SCORM ${scorm} package`, async (t) => {
    const pkg = readPackage(scorm);
    const { zip } = pkg;
    const context = await launch(t);

    await t.test('the manifest follows the packaging rules', async () => {
      const page = await context.newPage();
      const m = await page.evaluate(([xml, CP, ADLCP, scormType]) => {
        const MD = 'http://www.imsglobal.org/xsd/imsmd_rootv1p2p1';
        const SS = 'http://www.imsglobal.org/xsd/imsss';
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
        const objective = doc.getElementsByTagNameNS(SS, 'primaryObjective')[0];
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
          masteryscore: text(doc.getElementsByTagNameNS(ADLCP, 'masteryscore')[0]),
          objective: objective && {
            byMeasure: objective.getAttribute('satisfiedByMeasure'),
            measure: text(objective.getElementsByTagNameNS(SS, 'minNormalizedMeasure')[0]),
          },
          resources: resources.map((r) => ({
            identifier: r.getAttribute('identifier'),
            type: r.getAttribute('type'),
            scormtype: r.getAttributeNS(ADLCP, scormType),
            href: r.getAttribute('href'),
            files: cp(r, 'file').map((f) => f.getAttribute('href')),
          })),
        };
      }, [pkg.manifest, expected.cp, expected.adlcp, expected.scormType]);
      await page.close();
      assert.equal(m.error, undefined);
      assert.equal(m.root, `${expected.cp} manifest`);
      assert.ok(m.identifier);
      assert.ok(m.uniqueIds, 'identifiers repeat');
      assert.equal(m.schema, 'ADL SCORM');
      assert.equal(m.schemaversion, expected.schemaversion);
      if (scorm === '1.2') {
        assert.equal(m.title, TITLE);
        assert.equal(m.language, 'en');
        assert.ok(m.description && m.description.length > 20, m.description);
        assert.equal(m.version, version);
        assert.equal(m.masteryscore, expected.mastery);
      } else {
        assert.deepEqual(m.objective, { byMeasure: 'true', measure: expected.mastery });
      }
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
      // Every file of the course is listed, and every listed file is there;
      // beside them only the manifest and its schema files.
      const schemas = [...zip.keys()].filter((n) => /\.(xsd|dtd)$/.test(n));
      for (const name of expected.schemas) assert.ok(schemas.includes(name), `${name} is not in the package`);
      assert.deepEqual([...sco.files].sort(),
        [...zip.keys()].filter((n) => n !== 'imsmanifest.xml' && !schemas.includes(n)).sort());
      // The web edition as it is deployed, nothing changed.
      for (const name of sco.files) assert.ok(zip.get(name).equals(readFileSync(join(webDir, name))), name);
    });

    await t.test('the manifest validates against the schema files in the package', async (tt) => {
      const { status, messages } = validateManifest(pkg);
      assert.equal(status, 0, messages);
      assert.match(messages, /imsmanifest\.xml validates/);
      for (const [name, mutate] of BROKEN[scorm]) {
        await tt.test(`and fails with ${name}`, () => {
          const broken = mutate(pkg.manifest);
          assert.notEqual(broken, pkg.manifest, 'the change does not apply');
          const result = validateManifest(pkg, () => broken);
          assert.notEqual(result.status, 0, result.messages);
          assert.match(result.messages, /fails to validate/);
        });
      }
    });

    const { toCompleted, quit, answers } = walkScript();
    // The walk's score: the questions it answered right before their help
    // had shown the answer, each once.
    const helped = new Set(), known = new Set();
    for (const a of answers) {
      if (a.helped) helped.add(a.id);
      else if (a.result === 'correct' && !helped.has(a.id)) known.add(a.id);
    }
    const walkScore = Math.floor(100 * known.size / new Set(answers.map((a) => a.id)).size);
    // The interactions the page set, in order: their ids and results.
    const interactionsOf = async (page) => {
      const found = [];
      for (const [element, value] of await calls(page, v.set)) {
        const m = /^cmi\.interactions\.(\d+)\.(id|result)$/.exec(element);
        if (m) (found[Number(m[1])] ||= {})[m[2]] = value;
      }
      return found;
    };
    const verdictElement = scorm === '1.2' ? v.status : 'cmi.success_status';
    const platform = new Platform(scorm, pkg);
    const server = await serve(webDir, platform.files);
    t.after(() => server.close());
    const origin = originOf(server);
    const fresh = () => nextLaunch(scorm, null, { mastery: pkg.mastery });
    const value = (page, element) => page.evaluate(([g, get, e]) => window[g][get](e), [v.global, v.get, element]);
    const noticeOf = (frame) => frame.evaluate(() => {
      const n = document.getElementById('notice');
      const box = (el) => el.getBoundingClientRect();
      return { shown: !n.hidden, text: n.innerText, bottom: box(n).bottom, screenTop: box(document.getElementById('screen')).top };
    });

    await t.test('a whole course reported to the platform, ended through " yes "', async () => {
      const { page, frame } = await platform.launch(context, origin, fresh());
      const problems = watchProblems(page);
      const s = student(page, frame);
      await s.next();  // instructions
      // The walk's way through the opening screens to the main menu.
      const clicks = toCompleted.filter((l) => !l.startsWith('#'));
      await s.play(clicks.slice(0, 5));
      assert.equal(await frame.evaluate(() => document.getElementById('screen').getAttribute('aria-label')),
        'METAR course: METAR : Main Menu');
      assert.deepEqual((await page.evaluate(() => window.lmsLog))[0], [v.initialize, '', 'true']);
      assert.equal(await value(page, v.status), 'incomplete');
      // Inside a platform the page keeps nothing for offline use.
      assert.deepEqual(await frame.evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length)), 0);

      await s.play(clicks.slice(5));
      const reference = headlessShot(toCompleted.join('\n') + '\n').picture;
      const { differ, first } = differences(await s.canvasPixels('screen'), reference);
      assert.equal(differ, 0, `the completed main menu: ${differ} channel values differ from the headless one, the first at ${first}`);
      // One interaction per answer, with the question's id and its result.
      const interactions = await interactionsOf(page);
      assert.deepEqual(interactions.map((i) => i.id), answers.map((a) => a.id));
      assert.deepEqual(interactions.map((i) => i.result),
        answers.map((a) => (a.result === 'correct' ? 'correct' : scorm === '1.2' ? 'wrong' : 'incorrect')));
      // The score leaves out what help answered; below the mastery score the
      // attempt fails once every question is answered right.
      assert.ok(helped.size > 0 && walkScore < MASTERY, `the walk scores ${walkScore}`);
      assert.equal(Number(await value(page, v.raw)), walkScore);
      assert.equal(await value(page, verdictElement), 'failed');
      if (scorm === '2004') assert.equal(await value(page, v.status), 'completed');
      // Every value the page set was taken, and a successful commit followed it.
      const log = await page.evaluate(() => window.lmsLog);
      log.forEach((c, i) => {
        if (c[0] !== v.set) return;
        assert.equal(c[3], 'true', `${c[1]} refused`);
        assert.ok(log.slice(i + 1).some((d) => d[0] === v.commit && d[2] === 'true'), `no commit after ${c}`);
      });
      // Each change of status goes out with the session time.
      log.forEach((c, i) => {
        if (c[0] !== v.set || c[1] !== v.status) return;
        const commit = log.findIndex((d, j) => j > i && d[0] === v.commit);
        assert.ok(log.slice(i, commit).some((d) => d[0] === v.set && d[1] === v.sessionTime), `no session time with ${c}`);
      });
      assert.equal((await calls(page, v.finish)).length, 0);

      // QUIT, then " yes ", after which the course waits no more.
      assert.equal(quit.length, 2);
      await s.play(quit.slice(0, 1));
      const [, x, y] = /^click (\d+) (\d+)$/.exec(quit[1]);
      const yes = await s.at({ x: Number(x), y: Number(y) });
      await page.mouse.click(yes.x, yes.y);
      await frame.waitForFunction(() => window.metarCourse.ended);
      const ended = await page.evaluate(() => window.lmsLog);
      assert.deepEqual(ended[ended.length - 1], [v.finish, '', 'true']);
      assert.deepEqual(ended[ended.length - 2], [v.commit, '', 'true']);
      assert.equal((await calls(page, v.finish)).length, 1);
      const times = await setValues(page, scorm, v.sessionTime);
      assert.match(times[times.length - 1], scorm === '1.2' ? /^\d{2,4}:\d{2}:\d{2}\.\d{2}$/ : /^PT(\d+H)?(\d+M)?[\d.]+S$/);
      // What the platform keeps: the session time, and "suspend" for the next launch to resume.
      const kept = platform.kept();
      assert.equal(scorm === '1.2' ? kept.core.exit : kept.exit, 'suspend');
      // SCORM 1.2 has one status, which the verdict takes; 2004 keeps both.
      assert.equal(scorm === '1.2' ? kept.core.lesson_status : kept.completion_status, scorm === '1.2' ? 'failed' : 'completed');
      if (scorm === '2004') assert.equal(kept.success_status, 'failed');
      assert.equal(await frame.evaluate(() => window.metarCourse.exitCode), 0);
      // The page says the platform keeps the record, and starts no run of its own.
      assert.equal(await frame.locator('#ended-title').innerText(), 'The course has ended.');
      assert.equal(await frame.locator('#ended-note').innerText(),
        'Your learning platform keeps the record of this session. You may close this window.');
      assert.equal(await frame.locator('#ended-again').isVisible(), false);
      assert.equal((await noticeOf(frame)).shown, false);
      assert.deepEqual(problems, []);

      // A second run in the same launch (the page loaded again) is never
      // silently unrecorded: this run-time refuses a second start, and the
      // page says so above the screen.
      await frame.goto(frame.url());
      await student(page, frame).next();
      const notice = await noticeOf(frame);
      assert.ok(notice.shown, 'no notice for a run the platform does not record');
      assert.match(notice.text, /^This run of the course is not being recorded by your learning platform\./);
      assert.ok(notice.bottom <= notice.screenTop, `the notice (to y ${notice.bottom}) covers the screen (from y ${notice.screenTop})`);
      const initialize = await calls(page, v.initialize);
      assert.deepEqual(initialize.map((c) => c[1]), ['true', 'false']);
      await page.close();
    });

    await t.test('a relaunch resumes at the main menu with every area as it was, and passes at the mastery score', async () => {
      const kept = platform.kept();
      assert.ok(kept, 'nothing kept of the whole-course session');
      const mastery = scorm === '1.2' ? String(walkScore) : String(walkScore / 100);
      const { page, frame } = await platform.launch(context, origin, nextLaunch(scorm, kept, { mastery }));
      const problems = watchProblems(page);
      const s = student(page, frame);
      await s.next();  // instructions
      await s.play(toCompleted.filter((l) => !l.startsWith('#')).slice(0, 5));
      assert.equal(await frame.evaluate(() => document.getElementById('screen').getAttribute('aria-label')),
        'METAR course: METAR : Main Menu');
      const reference = headlessShot(toCompleted.join('\n') + '\n').picture;
      const { differ, first } = differences(await s.canvasPixels('screen'), reference);
      assert.equal(differ, 0, `the resumed main menu: ${differ} channel values differ from the completed one, the first at ${first}`);
      // The standings came back with the state: the score is the walk's, and
      // at a mastery score equal to it the attempt passes.
      assert.equal(Number(await value(page, v.raw)), walkScore);
      assert.equal(await value(page, verdictElement), 'passed');
      assert.equal((await interactionsOf(page)).length, 0, 'answers recorded again');
      assert.deepEqual(problems, []);
      await page.close();
    });

    await t.test('a reload in the middle of the course finishes the session and says the next run is not recorded', async () => {
      const { page, frame } = await platform.launch(context, origin, fresh());
      await student(page, frame).next();
      await frame.goto(frame.url());
      await student(page, frame).next();
      const log = await page.evaluate(() => window.lmsLog);
      assert.ok(log.some((c) => c[0] === v.finish && c[2] === 'true'), 'the first run was not finished');
      assert.ok((await noticeOf(frame)).shown);
      await page.close();
    });

    await t.test('leaving the page finishes the attempt', async () => {
      const { page, frame } = await platform.launch(context, origin, fresh());
      await student(page, frame).next();
      assert.equal((await calls(page, v.finish)).length, 0);
      await page.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
      await page.waitForFunction((finish) => window.lmsLog.some((c) => c[0] === finish), v.finish);
      const log = await page.evaluate(() => window.lmsLog);
      assert.deepEqual(log[log.length - 1], [v.finish, '', 'true']);
      assert.ok(log.some((c) => c[0] === v.set && c[1] === v.sessionTime));
      await page.close();
    });
  });
}
