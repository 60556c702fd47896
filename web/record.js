// The instructor's record in a learning platform: what the course tells the
// page (host.js) written to the platform's run-time in the form of SCORM 1.2
// or SCORM 2004, whichever the platform offers. Each answer becomes an
// interaction; the score is the share of the questions answered right before
// their help was shown, each counted once; the status follows the sections
// seen and, once every question has been answered right, the mastery score.
// Every call's result is checked: a failed commit is tried once more, and what
// cannot be saved is told to the page (settings.onTrouble).
Module.metarRecord = (function () {
  function two(n) { return (n < 10 ? '0' : '') + n; }
  // SCORM 1.2 time spans: hours (at least two digits), minutes, seconds and hundredths.
  function timespan12(ms) {
    var c = Math.max(0, Math.floor(ms / 10));
    var h = Math.min(Math.floor(c / 360000), 9999), m = Math.floor(c / 6000) % 60, s = Math.floor(c / 100) % 60;
    return two(h) + ':' + two(m) + ':' + two(s) + '.' + two(c % 100);
  }
  // SCORM 2004 durations (ISO 8601), to the hundredth of a second.
  function duration2004(ms) {
    var c = Math.max(0, Math.floor(ms / 10));
    var h = Math.floor(c / 360000), m = Math.floor(c / 6000) % 60, s = (c % 6000) / 100;
    return 'PT' + (h ? h + 'H' : '') + (h || m ? m + 'M' : '') + String(s) + 'S';
  }
  function clock12(ms) {
    var d = new Date(ms);
    return two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
  }
  function timestamp2004(ms) {
    return new Date(ms).toISOString().replace(/(\.\d\d)\dZ$/, '$1Z');
  }

  // The two run-times: their calls, where each datum lives, how it is written.
  var VERSIONS = {
    '1.2': {
      calls: { initialize: 'LMSInitialize', finish: 'LMSFinish', get: 'LMSGetValue', set: 'LMSSetValue',
               commit: 'LMSCommit', lastError: 'LMSGetLastError', errorString: 'LMSGetErrorString' },
      entry: 'cmi.core.entry', mode: 'cmi.core.lesson_mode', location: 'cmi.core.lesson_location',
      exit: 'cmi.core.exit', sessionTime: 'cmi.core.session_time', suspendLimit: 4096,
      // Interactions a platform need not keep ("not implemented").
      optional: ['401'],
      // What reading a datum that holds nothing may answer.
      unset: ['0', '401'],
      // The mastery score, in percent, as the platform read it from the manifest.
      mastery: function (get) { return parseFloat(get('cmi.student_data.mastery_score')); },
      heldScore: function (get) { return parseFloat(get('cmi.core.score.raw')); },
      score: function (percent) {
        return [['cmi.core.score.min', '0'], ['cmi.core.score.max', '100'], ['cmi.core.score.raw', String(percent)]];
      },
      finalScore: function () { return []; },
      duration: timespan12,
      interaction: function (a) {
        return [['id', a.id], ['type', a.type], ['time', clock12(a.time)],
                ['student_response', a.response.join(',')], ['correct_responses.0.pattern', a.correct.join(',')],
                ['result', a.result === 'correct' ? 'correct' : 'wrong'], ['latency', timespan12(a.latencyMs)]];
      },
      // One status: passed or failed once the verdict is in, else completed
      // once every section has been seen.
      statusKeys: ['cmi.core.lesson_status'],
      statuses: function (seen, verdict) {
        return [['cmi.core.lesson_status', verdict || (seen ? 'completed' : 'incomplete')]];
      }
    },
    '2004': {
      calls: { initialize: 'Initialize', finish: 'Terminate', get: 'GetValue', set: 'SetValue',
               commit: 'Commit', lastError: 'GetLastError', errorString: 'GetErrorString' },
      entry: 'cmi.entry', mode: 'cmi.mode', location: 'cmi.location',
      exit: 'cmi.exit', sessionTime: 'cmi.session_time', suspendLimit: 64000,
      optional: ['401', '402'],
      unset: ['0', '401', '403'],
      mastery: function (get) { return 100 * parseFloat(get('cmi.scaled_passing_score')); },
      heldScore: function (get) { return parseFloat(get('cmi.score.raw')); },
      score: function (percent) {
        return [['cmi.score.min', '0'], ['cmi.score.max', '100'], ['cmi.score.raw', String(percent)]];
      },
      // The scaled score goes with the verdict: a platform that holds a passing
      // score judges every scaled score it is given, and the course is not over
      // before every question has been answered right.
      finalScore: function (percent) { return [['cmi.score.scaled', String(percent / 100)]]; },
      duration: duration2004,
      interaction: function (a) {
        var fields = [['id', a.id], ['type', a.type], ['timestamp', timestamp2004(a.time)],
                      ['learner_response', a.response.join('[,]')], ['correct_responses.0.pattern', a.correct.join('[,]')],
                      ['result', a.result], ['latency', duration2004(a.latencyMs)]];
        if (a.description) fields.push(['description', '{lang=en}' + a.description]);
        return fields;
      },
      statusKeys: ['cmi.completion_status', 'cmi.success_status'],
      statuses: function (seen, verdict) {
        var s = [['cmi.completion_status', seen ? 'completed' : 'incomplete']];
        if (verdict) s.push(['cmi.success_status', verdict]);
        return s;
      }
    }
  };

  // How far each status has come: a run never sets one below what the
  // platform holds, so a stored "failed" or "completed" is never undone.
  var RANK = {
    'cmi.core.lesson_status': { incomplete: 1, completed: 2, failed: 3, passed: 4 },
    'cmi.completion_status': { incomplete: 1, completed: 2 },
    'cmi.success_status': { failed: 1, passed: 2 }
  };

  // What an answer may hold, by interaction type: identifiers for a choice or
  // a sequence, short texts for a fill-in (no delimiter of either version).
  var IDENTIFIER = /^[A-Za-z0-9_.:-]{1,250}$/;
  var TEXT = /^(?!\{)(?![\s\S]*\[[,.]\])[^,\n]{1,250}$/;
  var TYPES = { choice: IDENTIFIER, sequencing: IDENTIFIER, 'fill-in': TEXT };
  var DESCRIPTION = /^(?!\{)[^\n]{1,250}$/;

  // Why the course's answer cannot be written as an interaction, or null.
  function checkAnswer(a) {
    if (!a || typeof a !== 'object') return 'not an answer';
    if (typeof a.id !== 'string' || !IDENTIFIER.test(a.id)) return 'question id ' + JSON.stringify(a.id);
    var item = TYPES[a.type];
    if (!item) return 'type ' + JSON.stringify(a.type);
    var lists = [a.response, a.correct];
    for (var i = 0; i < lists.length; ++i) {
      var list = lists[i];
      if (!Array.isArray(list) || list.length === 0 || list.length > 36) return 'response ' + JSON.stringify(list);
      for (var j = 0; j < list.length; ++j) {
        if (typeof list[j] !== 'string' || !item.test(list[j])) return 'response item ' + JSON.stringify(list[j]);
      }
      if (list.join(',').length > 250) return 'response longer than 250 characters';
    }
    if (a.result !== 'correct' && a.result !== 'incorrect') return 'result ' + JSON.stringify(a.result);
    if (typeof a.latencyMs !== 'number' || !(a.latencyMs >= 0)) return 'latency ' + JSON.stringify(a.latencyMs);
    if (a.time !== undefined && !(typeof a.time === 'number' && isFinite(a.time))) return 'time ' + JSON.stringify(a.time);
    if (a.description !== undefined && (typeof a.description !== 'string' || !DESCRIPTION.test(a.description))) {
      return 'description ' + JSON.stringify(a.description);
    }
    return null;
  }

  // A malformed answer is the course's fault: said in the console, never recorded.
  function check(a) {
    var wrong = checkAnswer(a);
    if (wrong) console.error('learning platform: an answer that cannot be recorded: ' + wrong);
    return !wrong;
  }

  // A question's standing: answered right before any help (k, the ones that
  // score), right after help (r), helped and not yet right (h).
  function standing(was, a) {
    if (was === 'k' || was === 'r') return was;
    if (a.result === 'correct') return a.helped || was === 'h' ? 'r' : 'k';
    return a.helped ? 'h' : was;
  }

  // suspend_data holds the course's state and the questions' standings, so
  // that a resumed attempt goes on scoring where it stopped.
  function unpackSuspend(text) {
    try {
      var data = JSON.parse(text);
      if (data && typeof data.course === 'string' && data.questions && typeof data.questions === 'object') return data;
    } catch (err) {
      // not this course's: the attempt starts afresh
    }
    return null;
  }

  // Opens the record on a run-time API of the given version ('1.2' or
  // '2004'). settings.masteryScore (percent) stands in for a platform that
  // gives none; settings.onTrouble(text) is told what cannot be saved, and
  // onTrouble(null) once everything is saved again. rec.started is false
  // when the platform refused to begin (rec.refused says why).
  function open(api, version, settings) {
    var v = VERSIONS[version];
    var c = v.calls;
    var rec = { version: version, started: false, finished: false, trouble: null, resumed: null };
    var startMs = Date.now();
    var setFailed = false;

    function lastError() {
      var code = String(api[c.lastError]());
      var text = '';
      try { text = String(api[c.errorString](code)); } catch (err) { /* a run-time without it */ }
      return code + (text ? ' ' + text : '');
    }
    function trouble(what) {
      rec.trouble = what;
      console.warn('learning platform: ' + what);
      settings.onTrouble(what);
    }
    // A value is what GetValue returns; an empty one may be an error, and
    // errors other than "not set" or "not implemented" are worth a word.
    // (Some run-times keep the last call's error code past a read that works.)
    function get(element) {
      var value = String(api[c.get](element));
      if (value === '') {
        var code = String(api[c.lastError]());
        if (v.unset.indexOf(code) < 0) console.warn('learning platform: ' + element + ' could not be read (' + lastError() + ')');
      }
      return value;
    }
    var interactionsKept = true;
    function set(element, value) {
      if (String(api[c.set](element, value)) === 'true') return true;
      var error = lastError();
      if (element.indexOf('cmi.interactions.') === 0 && v.optional.indexOf(error.split(' ')[0]) >= 0) {
        interactionsKept = false;
        return false;
      }
      setFailed = true;
      trouble('The platform refused ' + element + ' = ' + JSON.stringify(value.length > 40 ? value.slice(0, 40) + '…' : value) +
              ': ' + error + '.');
      return false;
    }
    // A commit that fails is tried once more before the student is told.
    function commit() {
      var saved = String(api[c.commit]('')) === 'true';
      if (!saved) {
        var first = lastError();
        saved = String(api[c.commit]('')) === 'true';
        var second = lastError();
        if (!saved) trouble('Saving was refused twice: ' + first + (second === first ? '' : ', then ' + second) + '.');
      }
      if (saved && !setFailed && rec.trouble !== null) {
        rec.trouble = null;
        settings.onTrouble(null);
      }
      setFailed = false;
      return saved;
    }
    function commitWithTime() {
      set(v.sessionTime, v.duration(Date.now() - startMs));
      return commit();
    }

    if (String(api[c.initialize]('')) !== 'true') {
      rec.refused = lastError();
      return rec;
    }
    rec.started = true;

    var mode = get(v.mode);
    // Browsing or reviewing is not the student's attempt: nothing is graded.
    var grading = mode === '' || mode === 'normal';
    var resuming = get(v.entry) === 'resume';
    var mastery = v.mastery(get);
    if (isNaN(mastery)) mastery = settings.masteryScore;
    var held = {};
    v.statusKeys.forEach(function (k) { held[k] = RANK[k][get(k)] || 0; });
    var best = v.heldScore(get);
    if (isNaN(best)) best = null;
    var scaledSent = null;
    var interactions = parseInt(get('cmi.interactions._count'), 10) || 0;

    var stored = resuming ? unpackSuspend(get('cmi.suspend_data')) : null;
    var questions = stored ? stored.questions : {};
    var courseState = stored ? stored.course : '';
    var location = stored ? get(v.location) : '';
    if (stored) rec.resumed = { state: courseState, location: location };
    var progress = { everySectionSeen: false, questions: 0 };

    // The status and the score as the run stands; true when either changed.
    function update() {
      if (!grading) return false;
      var right = 0, solved = 0, of = progress.questions;
      Object.keys(questions).forEach(function (id) {
        if (questions[id] === 'k') ++right;
        if (questions[id] !== 'h') ++solved;
      });
      var done = of > 0 && solved >= of;
      var changed = false;
      var writes = [];
      if (of > 0 && (right > 0 || done)) {
        var percent = Math.floor(100 * Math.min(right, of) / of);
        if (best === null || percent > best) {
          writes = writes.concat(v.score(percent));
          best = percent;
        }
        if (done && scaledSent !== best) {
          writes = writes.concat(v.finalScore(best));
          scaledSent = best;
        }
      }
      var verdict = done ? (best >= mastery - 1e-9 ? 'passed' : 'failed') : null;
      v.statuses(progress.everySectionSeen, verdict).forEach(function (s) {
        if (RANK[s[0]][s[1]] > held[s[0]]) {
          held[s[0]] = RANK[s[0]][s[1]];
          writes.push(s);
        }
      });
      writes.forEach(function (w) {
        set(w[0], w[1]);
        changed = true;
      });
      rec.score = best;
      return changed;
    }

    var suspended = stored ? get('cmi.suspend_data') : null;
    function saveSuspend() {
      var text = JSON.stringify({ course: courseState, questions: questions });
      if (text === suspended) return;
      if (text.length > v.suspendLimit) {
        setFailed = true;
        trouble('The course\'s state is too long to be kept (' + text.length + ' characters).');
        return;
      }
      if (set('cmi.suspend_data', text)) suspended = text;
    }

    // The attempt begun: "incomplete" where the platform holds nothing yet.
    if (update()) commitWithTime();

    rec.progress = function (p) {
      if (rec.finished) return;
      progress = { everySectionSeen: !!p.everySectionSeen, questions: Math.max(0, p.questions | 0) };
      if (update()) commitWithTime();
    };

    rec.answer = function (a) {
      if (!check(a) || rec.finished || !grading) return;
      var answer = { time: Date.now() };
      Object.keys(a).forEach(function (k) { answer[k] = a[k]; });
      if (interactionsKept) {
        var fields = v.interaction(answer);
        var n = 'cmi.interactions.' + interactions + '.';
        var written = true;
        for (var i = 0; i < fields.length && written; ++i) written = set(n + fields[i][0], fields[i][1]);
        if (written) ++interactions;
      }
      if (a.scored !== false) questions[a.id] = standing(questions[a.id], a);
      saveSuspend();
      update();
      commitWithTime();
    };

    rec.save = function (state, where) {
      if (rec.finished || !grading) return;
      state = String(state);
      where = String(where === undefined ? location : where);
      if (state === courseState && where === location) return;
      courseState = state;
      if (where !== location) {
        location = where;
        set(v.location, where);
      }
      saveSuspend();
      commit();
    };

    rec.hidden = function () {
      if (!rec.finished) commitWithTime();
    };

    // Ends the session: its time, "suspend" so that the next launch resumes
    // where this one stopped, a last commit and the finish. True when the
    // platform took it all.
    rec.finish = function () {
      if (rec.finished) return rec.savedAtEnd;
      rec.finished = true;
      if (grading) set(v.exit, 'suspend');
      var saved = commitWithTime() && rec.trouble === null;
      if (String(api[c.finish]('')) !== 'true') {
        trouble('The platform did not finish the session: ' + lastError() + '.');
        saved = false;
      }
      rec.savedAtEnd = saved;
      return saved;
    };

    return rec;
  }

  return { open: open, check: check };
})();
