// The page's side of what the course tells its host (main.cpp): each new
// screen's title, which names the screen for assistive technology, and, when
// the page runs inside a learning platform, what goes into its record
// (record.js): progress, answers, the state to resume from. Without a
// platform nothing is stored, and the page keeps its files for use without a
// network (sw.js). docs/how-the-course-is-built.md describes these calls.
Module.metarHost = (function () {
  var COURSE = 'METAR course';
  var page = window.metarPage || { notify: function () {}, platform: function () {} };

  function label(title) {
    var screen = document.getElementById('screen');
    if (screen) screen.setAttribute('aria-label', title ? COURSE + ': ' + title : COURSE);
  }

  // A platform's run-time, searched for as both versions of the standard
  // ask: up the frames that hold this page, then from the window that opened
  // it. SCORM 2004's API_1484_11 is taken before SCORM 1.2's API.
  var APIS = [['2004', 'API_1484_11', 'Initialize'], ['1.2', 'API', 'LMSInitialize']];
  function findApiFrom(win) {
    for (var hops = 0; win && hops <= 7; ++hops) {
      for (var i = 0; i < APIS.length; ++i) {
        try {
          var api = win[APIS[i][1]];
          if (api && typeof api[APIS[i][2]] === 'function') return { api: api, version: APIS[i][0] };
        } catch (err) {
          return null;  // a frame of another origin
        }
      }
      if (!win.parent || win.parent === win) break;
      win = win.parent;
    }
    return null;
  }
  function findApi() {
    return findApiFrom(window) || (window.opener ? findApiFrom(window.opener) : null);
  }

  var found = findApi();
  var rec = null;

  var UNSAVED = 'Your progress could not be saved to your learning platform. The course goes on and ' +
    'saves again at your next step; if this notice stays, please tell your instructor.';
  function unrecorded(why) {
    page.notify('This run of the course is not being recorded by your learning platform. To have your work ' +
      'recorded, close this window and open the course again from the platform.', 'The platform answered: ' + why + '.');
    page.platform('This run was not recorded by your learning platform. To have your work recorded, open the ' +
      'course again from the platform.');
  }

  function startRecord() {
    rec = Module.metarRecord.open(found.api, found.version, {
      masteryScore: (Module.metarRecordSettings || {}).masteryScore,
      onTrouble: function (text) { page.notify(text && UNSAVED, text); }
    });
    if (!rec.started) {
      unrecorded(rec.refused);
      rec = null;
      return;
    }
    page.platform('Your learning platform keeps the record of this session. You may close this window.');
  }

  function finish() {
    if (!rec || rec.finished) return;
    if (!rec.finish()) {
      page.platform('The end of this session could not be saved to your learning platform (' + rec.trouble +
        ') You may close this window.');
    }
  }

  if (found) {
    startRecord();
    // A hidden page may never come back (a closed tab gives no reliable last
    // word): what it has done is saved with its time now.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && rec) rec.hidden();
    });
    window.addEventListener('pagehide', finish);
    // Back from the browser's page cache after it was finished: the
    // run-time decides whether it records again.
    window.addEventListener('pageshow', function (e) {
      if (e.persisted && rec && rec.finished) startRecord();
    });
  } else if ('serviceWorker' in navigator && window.isSecureContext) {
    // Offline use is for the page on its own: inside a platform the record
    // needs the network anyway, and the platform's pages are its business.
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function () {});
  }

  return {
    // At a wait whose title or progress changed: progress is
    // { everySectionSeen, questionsSolved, questions }.
    waiting: function (title, progress) {
      label(title.trim());
      if (rec) rec.progress(progress);
    },
    // One answer to a question (see the record's checks for its fields).
    answer: function (a) {
      if (rec) rec.answer(a);
      else Module.metarRecord.check(a);
    },
    // The state a resumed attempt starts from, { state, location }, or null
    // for a fresh start (always so outside a platform).
    resumed: function () {
      return rec && rec.resumed ? { state: rec.resumed.state, location: rec.resumed.location } : null;
    },
    // The course's state to resume from, and the section the student is in.
    save: function (state, location) {
      if (rec) rec.save(state, location);
    },
    // The student ended the course through QUIT and " yes ".
    ended: function () {
      label('');
      finish();
    }
  };
})();
