// The page's record in a learning platform (record.js through host.js),
// under scorm-again's run-times of both SCORM versions as a platform runs
// them (lms.mjs). The test makes the calls the course makes (the progress at
// a wait, an answer, the state to keep, the end) on the package's own page:
// every answer becomes an interaction in the version's form; the score is
// the share of questions answered right before their help was shown, each
// counted once; the status turns passed at the mastery score and failed below
// it once every question has been answered; a resumed attempt goes on from
// the state kept, a new one starts afresh; a stored status is never lowered;
// a failed commit is tried again once and then told in a notice; the session
// time is committed when the page is hidden; outside a platform nothing is
// stored.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, originOf, serve, student, watchProblems, webDir } from './harness.mjs';
import { Platform, VERSIONS, calls, nextLaunch, readPackage, setValues } from './lms.mjs';

const MASTERY = Number(process.env.METAR_MASTERY_SCORE || 80);

// The course's calls, made by the test in its place.
const host = (frame, call, ...args) => frame.evaluate(([c, a]) => Module.metarHost[c](...a), [call, args]);
const progress = (questions, everySectionSeen = false) => ({ everySectionSeen, questionsSolved: 0, questions });
const answer = (id, result, more = {}) => ({
  id, type: 'choice', response: [result === 'correct' ? '3' : '2'], correct: ['3'], result,
  latencyMs: 4210, helped: false, ...more,
});

// The interactions the platform was sent, in order.
function interactions(platform) {
  const list = platform.kept().interactions;
  return Object.keys(list).sort((a, b) => a - b).map((k) => list[k]);
}
const status = (scorm, kept) => (scorm === '1.2' ? kept.core.lesson_status : kept.completion_status);

for (const scorm of ['1.2', '2004']) {
  const v = VERSIONS[scorm];
  const pkg = readPackage(scorm);

  test(`the record under SCORM ${scorm}`, async (t) => {
    const context = await launch(t);
    const platform = new Platform(scorm, pkg);
    const server = await serve(webDir, platform.files);
    t.after(() => server.close());
    const origin = originOf(server);
    const start = async (data = nextLaunch(scorm, null, { mastery: pkg.mastery })) => {
      const { page, frame } = await platform.launch(context, origin, data);
      await student(page, frame).next();
      return { page, frame };
    };

    await t.test('each answer is an interaction; the score counts questions answered right before their help, each once', async () => {
      const { page, frame } = await start();
      const problems = watchProblems(page);
      await host(frame, 'waiting', 'VISIBILITY', progress(5));
      const answers = [
        answer('visibility-1', 'incorrect'),
        answer('visibility-1', 'correct', { helped: true }),            // shown by HELP: never counts
        answer('visibility-2', 'correct', { latencyMs: 3723450 }),       // counts
        answer('visibility-2', 'correct'),                               // counted once
        { id: 'clouds-4', type: 'sequencing', response: ['layer-1', 'layer-3'], correct: ['layer-1', 'layer-3'],
          result: 'correct', latencyMs: 61000, helped: false, description: 'Clouds, question 4' },  // counts
        { id: 'mistake-9', type: 'fill-in', response: ['BKN015'], correct: ['OVC015'], result: 'incorrect', latencyMs: 9000, helped: false },
        answer('mistake-9', 'incorrect', { helped: true }),
        answer('mistake-9', 'correct'),                                  // after its help, even unflagged
        answer('today-wind-1', 'correct', { scored: false }),            // a practice question: no score
      ];
      for (const a of answers) await host(frame, 'answer', a);
      // The course's mistakes are never recorded: said in the console.
      await host(frame, 'answer', answer('visibility 3', 'correct'));
      await host(frame, 'answer', { ...answer('visibility-3', 'correct'), type: 'essay' });

      const sent = interactions(platform);
      assert.deepEqual(sent.map((i) => i.id), answers.map((a) => a.id));
      const wrong = scorm === '1.2' ? 'wrong' : 'incorrect';
      assert.deepEqual(sent.map((i) => i.result), answers.map((a) => (a.result === 'correct' ? 'correct' : wrong)));
      assert.deepEqual(sent.map((i) => i.type), answers.map((a) => a.type));
      const response = scorm === '1.2' ? 'student_response' : 'learner_response';
      const join = scorm === '1.2' ? ',' : '[,]';
      assert.deepEqual(sent.map((i) => i[response]), answers.map((a) => a.response.join(join)));
      assert.deepEqual(sent.map((i) => i.correct_responses[0].pattern), answers.map((a) => a.correct.join(join)));
      // The latencies as the page wrote them (a run-time may normalise them).
      const latency = async (n) => (await setValues(page, scorm, `cmi.interactions.${n}.latency`))[0];
      const latencies = [await latency(0), await latency(2), await latency(4)];
      if (scorm === '1.2') {
        assert.deepEqual(latencies, ['00:00:04.21', '01:02:03.45', '00:01:01.00']);
        for (const i of sent) assert.match(i.time, /^\d\d:\d\d:\d\d$/);
      } else {
        assert.deepEqual(latencies, ['PT4.21S', 'PT1H2M3.45S', 'PT1M1S']);
        for (const i of sent) assert.ok(Math.abs(Date.parse(i.timestamp) - Date.now()) < 60000, i.timestamp);
        assert.equal(sent[4].description, '{lang=en}Clouds, question 4');
      }
      // visibility-2 and clouds-4 of the five.
      assert.deepEqual(await setValues(page, scorm, v.raw), ['20', '40']);
      assert.equal(status(scorm, platform.kept()), 'incomplete');
      if (scorm === '2004') assert.equal(platform.kept().score.scaled, '');
      assert.equal(problems.filter((p) => /an answer that cannot be recorded/.test(p)).length, 2, problems.join('\n'));
      await page.close();
    });

    // Every question answered: right unaided for `right` of them, the others after their help.
    const solveAll = async (frame, questions, right) => {
      for (let q = 1; q <= questions; ++q) await host(frame, 'answer', answer(`q-${q}`, 'correct', { helped: q > right }));
    };
    const verdicts = [
      { name: 'passed at the mastery score', right: MASTERY, verdict: 'passed' },
      { name: 'failed below it', right: MASTERY - 1, verdict: 'failed' },
      { name: 'passed at the page\'s own mastery score when the platform gives none', right: MASTERY, verdict: 'passed', mastery: '' },
      { name: 'failed below the page\'s own', right: MASTERY - 1, verdict: 'failed', mastery: '' },
    ].filter((c) => c.right >= 0);
    for (const c of verdicts) {
      await t.test(`once every question is answered: ${c.name}`, async () => {
        const { page, frame } = await start(nextLaunch(scorm, null, { mastery: c.mastery ?? pkg.mastery }));
        await host(frame, 'waiting', 'EXERCISES', progress(100));
        await solveAll(frame, 99, Math.min(c.right, 99));
        // Not over yet: no verdict.
        let kept = platform.kept();
        if (scorm === '1.2') assert.equal(kept.core.lesson_status, 'incomplete');
        else assert.deepEqual([kept.success_status, kept.score.scaled], ['unknown', '']);
        await host(frame, 'answer', answer('q-100', 'correct', { helped: c.right < 100 }));
        kept = platform.kept();
        if (scorm === '1.2') {
          assert.deepEqual([kept.core.lesson_status, kept.core.score.raw], [c.verdict, String(c.right)]);
        } else {
          assert.deepEqual([kept.success_status, kept.completion_status, kept.score.raw, kept.score.scaled],
            [c.verdict, 'incomplete', String(c.right), String(c.right / 100)]);
          assert.equal(await page.evaluate(() => window.API_1484_11.GetValue('cmi.success_status')), c.verdict);
        }
        // Every section seen afterwards: 1.2's verdict stands, 2004 completes.
        await host(frame, 'waiting', 'METAR : Main Menu', progress(100, true));
        kept = platform.kept();
        if (scorm === '1.2') assert.equal(kept.core.lesson_status, c.verdict);
        else assert.deepEqual([kept.completion_status, kept.success_status], ['completed', c.verdict]);
        await page.close();
      });
    }

    await t.test('a resumed attempt goes on from the state kept; a new attempt starts afresh', async () => {
      let { page, frame } = await start();
      assert.equal(await host(frame, 'resumed'), null);
      await host(frame, 'waiting', 'VISIBILITY', progress(5));
      await host(frame, 'answer', answer('visibility-2', 'correct'));
      await host(frame, 'answer', answer('visibility-1', 'incorrect', { helped: true }));
      await host(frame, 'save', 'areas=GPPPPP;solved=01000', 'EXERCISES');
      await host(frame, 'ended');
      await page.close();

      ({ page, frame } = await start(nextLaunch(scorm, platform.kept(), { mastery: pkg.mastery })));
      assert.deepEqual(await host(frame, 'resumed'), { state: 'areas=GPPPPP;solved=01000', location: 'EXERCISES' });
      await host(frame, 'waiting', 'METAR : Main Menu', progress(5));
      // The help shown in the last session still keeps visibility-1 out of the score.
      await host(frame, 'answer', answer('visibility-1', 'correct'));
      await host(frame, 'answer', answer('clouds-1', 'correct'));
      assert.deepEqual(await setValues(page, scorm, v.raw), ['40']);
      assert.deepEqual(await setValues(page, scorm, v.status), [], 'a resumed attempt begun again');
      const ids = interactions(platform).map((i) => i.id);
      assert.deepEqual(ids.slice(-2), ['visibility-1', 'clouds-1']);
      await page.close();

      ({ page, frame } = await start(nextLaunch(scorm, platform.kept(), { mastery: pkg.mastery, newAttempt: true })));
      assert.equal(await host(frame, 'resumed'), null);
      assert.deepEqual(await setValues(page, scorm, v.status), ['incomplete']);
      await host(frame, 'waiting', 'VISIBILITY', progress(5));
      await host(frame, 'answer', answer('visibility-1', 'correct'));
      assert.deepEqual(await setValues(page, scorm, v.raw), ['20']);
      await page.close();
    });

    // A launch that continues what the platform holds without resuming it:
    // a lower status or score is never set over it.
    const held = scorm === '1.2'
      ? [{ name: 'failed', kept: { core: { lesson_status: 'failed', score: { raw: '60' }, exit: '' } },
           unchanged: { 'cmi.core.lesson_status': 'failed', 'cmi.core.score.raw': '60' } },
         { name: 'completed', kept: { core: { lesson_status: 'completed', score: { raw: '' }, exit: '' } },
           unchanged: { 'cmi.core.lesson_status': 'completed' } }]
      : [{ name: 'failed', kept: { success_status: 'failed', completion_status: 'completed', score: { raw: '60', scaled: '0.6' }, exit: '' },
           unchanged: { 'cmi.completion_status': 'completed', 'cmi.success_status': 'failed', 'cmi.score.raw': '60' } },
         { name: 'completed', kept: { completion_status: 'completed', success_status: 'unknown', score: { raw: '' }, exit: '' },
           unchanged: { 'cmi.completion_status': 'completed' } }];
    for (const c of held) {
      await t.test(`a stored "${c.name}" is never lowered, nor a stored score`, async () => {
        const { page, frame } = await start(nextLaunch(scorm, c.kept, { mastery: '' }));
        assert.equal(await host(frame, 'resumed'), null);
        await host(frame, 'waiting', 'VISIBILITY', progress(5));
        await host(frame, 'answer', answer('visibility-1', 'correct'));
        for (const [element, value] of Object.entries(c.unchanged)) {
          assert.deepEqual(await setValues(page, scorm, element), [], element);
          assert.equal(await page.evaluate(([g, get, e]) => window[g][get](e), [v.global, v.get, element]), value);
        }
        await page.close();
      });
    }

    await t.test('browsing grades nothing', async () => {
      const { page, frame } = await start(nextLaunch(scorm, null, { mastery: pkg.mastery, mode: 'browse' }));
      await host(frame, 'waiting', 'METAR : Main Menu', progress(5, true));
      await host(frame, 'answer', answer('visibility-1', 'correct'));
      await host(frame, 'save', 'areas=GGGGGG', 'EXAMPLES');
      await host(frame, 'ended');
      const set = (await calls(page, v.set)).map((c) => c[0]);
      assert.deepEqual(set, [v.sessionTime]);
      assert.deepEqual((await calls(page, v.finish)).map((c) => c[1]), ['true']);
      await page.close();
    });

    await t.test('a failed commit is tried once more; when that fails too a notice says so until one goes through', async () => {
      const { page, frame } = await start();
      await host(frame, 'waiting', 'VISIBILITY', progress(5));
      const notice = () => frame.evaluate(() => {
        const n = document.getElementById('notice');
        return { shown: !n.hidden, text: n.innerText, bottom: n.getBoundingClientRect().bottom,
                 screenTop: document.getElementById('screen').getBoundingClientRect().top };
      });
      const commitsAfter = async (a) => {
        const before = (await calls(page, v.commit)).length;
        await host(frame, 'answer', a);
        return (await calls(page, v.commit)).slice(before).map((c) => c[1]);
      };

      platform.refuse(1);
      assert.deepEqual(await commitsAfter(answer('visibility-1', 'correct')), ['false', 'true']);
      assert.equal((await notice()).shown, false);

      platform.refuse(2);
      assert.deepEqual(await commitsAfter(answer('visibility-2', 'correct')), ['false', 'false']);
      const shown = await notice();
      assert.ok(shown.shown, 'no notice');
      assert.match(shown.text, /^Your progress could not be saved to your learning platform\./);
      assert.ok(shown.bottom <= shown.screenTop, `the notice (to y ${shown.bottom}) covers the screen (from y ${shown.screenTop})`);
      // A narrow window wraps it on more lines, and the screen moves down.
      await page.setViewportSize({ width: 420, height: 700 });
      await frame.waitForFunction(() => document.getElementById('notice').getBoundingClientRect().bottom <=
        document.getElementById('screen').getBoundingClientRect().top + 0.5);
      assert.ok((await notice()).bottom > shown.bottom, 'the notice did not wrap');
      // The course keeps running below it.
      assert.equal(await frame.evaluate(() => window.metarCourse.waiting), true);

      assert.deepEqual(await commitsAfter(answer('visibility-3', 'correct')), ['true']);
      assert.equal((await notice()).shown, false);
      // What failed to go is in the commit that went through.
      assert.equal(interactions(platform).length, 3);
      await page.close();
    });

    await t.test('the session time is committed when the page is hidden', async () => {
      const { page, frame } = await start();
      await new Promise((done) => setTimeout(done, 1100));
      const before = (await page.evaluate(() => window.lmsLog)).length;
      // Headless Chromium never hides a page: the browser's event, as it comes
      // when the tab is switched away or closed.
      await frame.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      const log = (await page.evaluate(() => window.lmsLog)).slice(before);
      assert.deepEqual(log.map((c) => c[0]), [v.set, v.commit]);
      assert.equal(log[0][1], v.sessionTime);
      assert.equal(log[1][2], 'true');
      const kept = platform.kept();
      const time = scorm === '1.2' ? kept.core.session_time : kept.session_time;
      assert.equal(time, log[0][2]);
      const seconds = scorm === '1.2'
        ? time.split(':').reduce((s, part) => s * 60 + Number(part), 0)
        : Number(/([\d.]+)S$/.exec(time)[1]);
      assert.ok(seconds >= 1 && seconds < 60, time);
      await page.close();
    });
  });
}

test('outside a platform nothing is stored', async (t) => {
  const server = await serve(webDir, new Platform('1.2', readPackage('1.2')).files);
  t.after(() => server.close());
  const page = await (await launch(t)).newPage();
  const problems = watchProblems(page);
  // The package's page opened on its own, in no platform's frame.
  await page.goto(`${originOf(server)}/package/index.html`);
  await student(page).next();
  assert.equal(await host(page.mainFrame(), 'resumed'), null);
  await host(page.mainFrame(), 'waiting', 'VISIBILITY', progress(5));
  await host(page.mainFrame(), 'answer', answer('visibility-1', 'correct'));
  await host(page.mainFrame(), 'save', 'areas=GPPPPP', 'EXERCISES');
  const stored = await page.evaluate(async () => ({
    local: localStorage.length, session: sessionStorage.length, cookies: document.cookie,
    databases: (await indexedDB.databases()).length,
  }));
  assert.deepEqual(stored, { local: 0, session: 0, cookies: '', databases: 0 });
  assert.equal(await page.locator('#notice').isVisible(), false);
  assert.deepEqual(problems, []);
});
