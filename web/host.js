// The page's side of what the course tells its host (main.cpp): each new
// screen's title, which names the screen for assistive technology, and the
// student's progress, which goes to a learning platform when the page runs
// inside one (SCORM 1.2). Without a platform the page keeps its files for
// use without a network (sw.js).
Module.metarHost = (function () {
  var COURSE = 'METAR course';

  function label(title) {
    var screen = document.getElementById('screen');
    if (screen) screen.setAttribute('aria-label', title ? COURSE + ': ' + title : COURSE);
  }

  // The SCORM 1.2 run-time's API object, searched for as the standard asks:
  // up the frames that hold this page, then from the window that opened it.
  function findApiFrom(win) {
    for (var hops = 0; win && hops <= 7; ++hops) {
      try {
        if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
      } catch (err) {
        return null;  // a frame of another origin
      }
      if (!win.parent || win.parent === win) break;
      win = win.parent;
    }
    return null;
  }
  function findApi() {
    var api = findApiFrom(window);
    if (!api && window.opener) api = findApiFrom(window.opener);
    return api;
  }

  // SCORM 1.2 time spans: hours (at least two digits), minutes, seconds and hundredths.
  function timespan(ms) {
    var hundredths = Math.floor(ms / 10);
    var h = Math.min(Math.floor(hundredths / 360000), 9999), m = Math.floor(hundredths / 6000) % 60;
    var s = Math.floor(hundredths / 100) % 60, c = hundredths % 100;
    function two(n) { return (n < 10 ? '0' : '') + n; }
    return two(h) + ':' + two(m) + ':' + two(s) + '.' + two(c);
  }

  // The platform keeps the record; each launch of the course starts afresh,
  // so what this run reports never lowers what the platform already holds.
  var lms = null;
  function startLms() {
    var api = findApi();
    if (!api || String(api.LMSInitialize('')) !== 'true') return;
    lms = { api: api, startMs: Date.now(), finished: false };
    var status = String(api.LMSGetValue('cmi.core.lesson_status'));
    lms.completed = status === 'completed' || status === 'passed';
    var score = parseFloat(api.LMSGetValue('cmi.core.score.raw'));
    lms.score = isNaN(score) ? null : score;
    if (!lms.completed) {
      api.LMSSetValue('cmi.core.lesson_status', 'incomplete');
      api.LMSCommit('');
    }
    window.addEventListener('pagehide', finishLms);
  }

  function reportLms(progress) {
    if (!lms || lms.finished) return;
    var changed = false;
    var score = progress.questions > 0 ? Math.round(100 * progress.questionsSolved / progress.questions) : 0;
    if (progress.questionsSolved > 0 && (lms.score === null || score > lms.score)) {
      lms.api.LMSSetValue('cmi.core.score.min', '0');
      lms.api.LMSSetValue('cmi.core.score.max', '100');
      lms.api.LMSSetValue('cmi.core.score.raw', String(score));
      lms.score = score;
      changed = true;
    }
    if (progress.everySectionSeen && !lms.completed) {
      lms.api.LMSSetValue('cmi.core.lesson_status', 'completed');
      lms.completed = true;
      changed = true;
    }
    if (changed) lms.api.LMSCommit('');
  }

  function finishLms() {
    if (!lms || lms.finished) return;
    lms.finished = true;
    lms.api.LMSSetValue('cmi.core.session_time', timespan(Date.now() - lms.startMs));
    lms.api.LMSSetValue('cmi.core.exit', '');
    lms.api.LMSCommit('');
    lms.api.LMSFinish('');
  }

  startLms();
  // Offline use is for the page on its own: inside a platform the record
  // needs the network anyway, and the platform's pages are its business.
  if (!lms && 'serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }

  return {
    waiting: function (title, progress) {
      label(title.trim());
      reportLms(progress);
    },
    ended: function () {
      label('');
      finishLms();
    }
  };
})();
