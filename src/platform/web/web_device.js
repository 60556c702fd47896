// The page's side of the web device: the canvases, the pointer, the tones.
// The program calls in through Module.metar (see web_device.cpp); the page
// holds the elements (index.html). The state is also on window.metarCourse,
// where the browser test reads it.
Module.metar = (function () {
  var WIDTH = 640, HEIGHT = 480;

  // The pointer the course sees: white with a black edge, hot spot top left.
  var ARROW = [
    'B',
    'BB',
    'BWB',
    'BWWB',
    'BWWWB',
    'BWWWWB',
    'BWWWWWB',
    'BWWWWWWB',
    'BWWWWWWWB',
    'BWWWWWWWWB',
    'BWWWWWBBBBB',
    'BWWBWWB',
    'BWB BWWB',
    'BB  BWWB',
    'B    BWWB',
    '     BWWB',
    '      BWWB',
    '      BWWB',
    '       BB'
  ];

  var state = {
    waits: 0,          // click waits begun (the pointer shown and the course blocked)
    waiting: false,    // blocked for a pointer event with the pointer shown
    firstPresentMs: null,
    firstFrameMs: null,
    tones: [],         // every tone asked for, in hertz
    ended: false,
    exitCode: null,
    output: [],
    range: null
  };
  window.metarCourse = state;

  var screen = null, screenCtx = null, overlay = null, overlayCtx = null;
  var box = null, hint = null, hintText = null, hintToggle = null;
  var image = null;

  var queue = [];
  var wake = null;
  var raw = null;    // last real pointer position, in screen pixels
  // Where the course put the pointer, in fractional screen pixels, while the
  // mouse moves it from there by its own motion; null while the pointer
  // follows the mouse.
  var warped = null;
  var lastClient = null;  // the mouse's last position in the page
  // known: the page has seen the mouse or a finger, or the course has put the
  // pointer somewhere; until then no arrow is drawn at a made-up place.
  var pointer = { x: 0, y: 0, visible: false, counted: true, known: false };
  state.pointer = pointer;
  var range = { x1: 0, y1: 0, x2: WIDTH - 1, y2: HEIGHT - 1 };
  var drawn = null;

  var audio = null, oscillator = null;

  function clamp(v, lo, hi) { return v < lo ? lo : v > hi ? hi : v; }
  function clampX(x) { return clamp(x, Math.max(range.x1, 0), Math.max(Math.min(range.x2, WIDTH - 1), 0)); }
  function clampY(y) { return clamp(y, Math.max(range.y1, 0), Math.max(Math.min(range.y2, HEIGHT - 1), 0)); }

  // The largest whole factor of device pixels that fits the window keeps
  // every framebuffer pixel a square of the same size. Where that would make
  // a framebuffer pixel smaller than a CSS pixel (no whole factor fits, or a
  // phone's dense screen), the largest fraction that fits is used instead,
  // smoothly scaled: legible beats crisp there. The box sits on whole device
  // pixels, so no row or column is smeared.
  //
  // On a phone held upright the fitted screen's navigation buttons, 16
  // course pixels tall, come out at about 10 CSS pixels, too small to tap
  // surely (24 is the least a target should have). There the screen is drawn
  // large enough for them instead, and slides sideways under a finger on the
  // margin below it, until the phone is turned or the student asks for the
  // whole screen; pop-ups slide into view as they open.
  var BUTTON_HEIGHT = 16, LEAST_TARGET = 24;
  var wholeScreen = false;  // the student's choice, for as long as the page lives
  var enlarged = false;
  function layout() {
    if (!screen) return;
    var ratio = window.devicePixelRatio || 1;
    var stage = box.parentNode;
    var room = { w: Math.floor(stage.clientWidth * ratio), h: Math.floor(stage.clientHeight * ratio) };
    var fit = Math.min(room.w / WIDTH, room.h / HEIGHT);
    var touch = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
    var small = BUTTON_HEIGHT * fit / ratio < LEAST_TARGET;
    enlarged = touch && room.h > room.w && small && !wholeScreen && HEIGHT * LEAST_TARGET / BUTTON_HEIGHT * ratio <= room.h;
    if (enlarged) fit = LEAST_TARGET / BUTTON_HEIGHT * ratio;
    var whole = Math.floor(fit);
    var crisp = whole >= 1 && whole >= ratio && (!enlarged || whole === fit);
    var factor = crisp ? whole : fit;
    var w = Math.round(WIDTH * factor), h = Math.round(HEIGHT * factor);
    if (!enlarged) {
      w = Math.min(w, room.w);
      h = Math.min(h, room.h);
    }
    var left = enlarged ? 0 : Math.floor((room.w - w) / 2), top = enlarged ? 0 : Math.floor((room.h - h) / 2);
    stage.style.overflowX = enlarged ? 'auto' : '';
    if (!enlarged) stage.scrollLeft = 0;
    state.enlarged = enlarged;
    box.style.left = left / ratio + 'px';
    box.style.top = top / ratio + 'px';
    [screen, overlay].forEach(function (c) {
      c.style.width = w / ratio + 'px';
      c.style.height = h / ratio + 'px';
      c.style.imageRendering = crisp ? '' : 'auto';
    });
    state.scale = factor;
    state.crisp = crisp;
    // A phone held upright, where the course would be larger sideways: say so
    // in the margin below the screen.
    if (hint) {
      var fitted = Math.min(room.w / WIDTH, room.h / HEIGHT);
      var sideways = Math.min(room.h / WIDTH, room.w / HEIGHT);
      var below = (room.h - top - h) / ratio;
      hint.hidden = !(touch && sideways > fitted * 1.1 && below >= 48);
      hint.style.top = (top + h) / ratio + 'px';
      // It stays under the viewport while the screen slides.
      hint.style.position = enlarged ? 'fixed' : '';
      if (hintText) {
        hintText.textContent = enlarged
          ? 'Turn the phone sideways to see the whole screen; until then slide it with a finger here.'
          : 'Turn the phone sideways: the course is larger that way.';
      }
      if (hintToggle) {
        hintToggle.hidden = !(enlarged || (wholeScreen && small));
        hintToggle.textContent = enlarged ? 'Whole screen' : 'Larger buttons';
      }
    }
  }

  // In the enlarged screen, the part of it that matters now (a pop-up that
  // holds the pointer, the place HELP points at) slides into view.
  function showPart(x1, x2) {
    if (!enlarged || !box) return;
    var stage = box.parentNode;
    var perPixel = screen.getBoundingClientRect().width / WIDTH;
    var left = x1 * perPixel, right = (x2 + 1) * perPixel;
    if (left >= stage.scrollLeft && right <= stage.scrollLeft + stage.clientWidth) return;
    stage.scrollLeft = Math.max(0, (left + right) / 2 - stage.clientWidth / 2);
  }

  // Moving the window to another screen, or the browser's zoom, changes the
  // pixel ratio without resizing the window.
  var ratioQuery = null;
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', onRatio);
    ratioQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    ratioQuery.addEventListener('change', onRatio);
  }
  function onRatio() {
    watchRatio();
    layout();
  }

  function drawPointer() {
    var want = pointer.visible && pointer.known ? { x: pointer.x, y: pointer.y } : null;
    if (drawn === want || (drawn && want && drawn.x === want.x && drawn.y === want.y)) return;
    overlayCtx.clearRect(0, 0, WIDTH, HEIGHT);
    if (want) {
      for (var row = 0; row < ARROW.length; ++row) {
        for (var col = 0; col < ARROW[row].length; ++col) {
          var c = ARROW[row].charAt(col);
          if (c === ' ') continue;
          overlayCtx.fillStyle = c === 'B' ? '#000000' : '#FFFFFF';
          overlayCtx.fillRect(want.x + col, want.y + row, 1, 1);
        }
      }
    }
    drawn = want;
  }

  function toScreen(e) {
    var r = screen.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - r.left) * WIDTH / r.width),
      y: Math.floor((e.clientY - r.top) * HEIGHT / r.height)
    };
  }

  function push(buttons, p, moves) {
    var last = queue.length ? queue[queue.length - 1] : null;
    if (moves && last && last.moves && last.buttons === buttons) {
      last.x = p.x;
      last.y = p.y;
    } else {
      queue.push({ buttons: buttons, x: p.x, y: p.y, moves: moves });
    }
    if (moves) pointer.known = true;
    if (moves && pointer.visible) {
      // Drawn at once, even while the course is busy (the click guard).
      pointer.x = clampX(p.x);
      pointer.y = clampY(p.y);
      drawPointer();
    }
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  }

  function unlockAudio() {
    // Browsers start sound only from a user's gesture.
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      if (!audio) audio = new Context();
      // A refusal only means silence until the next gesture.
      if (audio.state === 'suspended') audio.resume().catch(function () {});
    } catch (err) {
      audio = null;
    }
  }

  // Touches that began off the course's screen are the page's (a pinch, a
  // scroll), never clicks.
  var pageTouches = {};

  // The mouse's motion from the point the course put the pointer at: the
  // system pointer is elsewhere, and jumping back to it would undo the move.
  function relativeMove(e) {
    if (lastClient) {
      var r = screen.getBoundingClientRect();
      var lo = { x: Math.max(range.x1, 0), y: Math.max(range.y1, 0) };
      var hi = { x: Math.max(Math.min(range.x2, WIDTH - 1), 0) + 0.999, y: Math.max(Math.min(range.y2, HEIGHT - 1), 0) + 0.999 };
      warped.x = clamp(warped.x + (e.clientX - lastClient.x) * WIDTH / r.width, lo.x, hi.x);
      warped.y = clamp(warped.y + (e.clientY - lastClient.y) * HEIGHT / r.height, lo.y, hi.y);
    }
    return { x: Math.floor(warped.x), y: Math.floor(warped.y) };
  }

  function onMove(e) {
    if (!e.isPrimary || state.ended || pageTouches[e.pointerId]) return;
    var p = toScreen(e);
    raw = p;
    if (e.pointerType === 'mouse') {
      if (warped) p = relativeMove(e);
      lastClient = { x: e.clientX, y: e.clientY };
    } else {
      warped = null;
    }
    // A second button pressed or released while another is held comes as a move.
    push(e.buttons & 7, p, true);
  }

  function onButton(e) {
    // The page's own controls (the hint's button) are the page's.
    if (e.type === 'pointerdown' && !box.contains(e.target) && e.target.closest && e.target.closest('button, a, input, label')) return;
    if (e.pointerType !== 'mouse' && e.type === 'pointerdown' && !box.contains(e.target)) pageTouches[e.pointerId] = true;
    if (pageTouches[e.pointerId]) {
      if (e.type !== 'pointerdown') delete pageTouches[e.pointerId];
      return;
    }
    if (!e.isPrimary || state.ended) return;
    e.preventDefault();
    unlockAudio();
    var p = toScreen(e);
    if (e.type === 'pointerdown' && box.setPointerCapture) {
      try { box.setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    }
    // A mouse button at the spot of the last motion keeps the pointer where
    // the course put it; a touch is a click where the finger is. A press
    // ends the mouse's relative motion: it was the click the move was for.
    var moves = e.pointerType !== 'mouse' || raw === null || raw.x !== p.x || raw.y !== p.y;
    if (e.pointerType === 'mouse') {
      if (warped) {
        p = relativeMove(e);
        moves = false;
        if (e.type === 'pointerdown') warped = null;
      }
      lastClient = { x: e.clientX, y: e.clientY };
    } else {
      warped = null;
    }
    raw = toScreen(e);
    var buttons = e.type === 'pointercancel' ? 0 : e.buttons & 7;
    // A pen or finger reports no buttons on its way up from some browsers.
    if (e.pointerType !== 'mouse' && e.type === 'pointerdown' && buttons === 0) buttons = 1;
    push(buttons, p, moves);
  }

  // A mouse that leaves the page comes back where the system pointer is.
  function onLeave() {
    warped = null;
    lastClient = null;
  }

  // The page shows the end, or why the course could not start, in words.
  function showEnd(title, detail) {
    if (window.metarPage) window.metarPage.showEnd(title, detail);
  }

  function attach() {
    screen = document.getElementById('screen');
    overlay = document.getElementById('pointer');
    box = document.getElementById('screen-box');
    hint = document.getElementById('hint');
    if (hint) {
      // The hint's words and, on a phone held upright, the choice between the
      // whole screen and buttons large enough to tap.
      hintText = document.createElement('span');
      hintText.textContent = hint.textContent;
      hint.textContent = '';
      hint.appendChild(hintText);
      hintToggle = document.createElement('button');
      hintToggle.type = 'button';
      hintToggle.id = 'hint-toggle';
      hintToggle.hidden = true;
      hintToggle.addEventListener('click', function () {
        wholeScreen = !wholeScreen;
        layout();
      });
      hint.appendChild(document.createTextNode(' '));
      hint.appendChild(hintToggle);
    }
    if (!screen || !overlay || !box) return false;
    screenCtx = screen.getContext('2d', { alpha: false });
    overlayCtx = overlay.getContext('2d');
    if (!screenCtx || !overlayCtx) return false;
    document.addEventListener('pointermove', onMove);
    var stage = document.getElementById('stage') || document;
    stage.addEventListener('pointerdown', onButton);
    document.addEventListener('pointerup', onButton);
    document.addEventListener('pointercancel', onButton);
    document.documentElement.addEventListener('pointerleave', onLeave);
    stage.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('resize', layout);
    // The page may give the stage less room without a resize (a notice above it).
    if (window.ResizeObserver && stage !== document) new ResizeObserver(function () { layout(); }).observe(stage);
    watchRatio();
    layout();
    return true;
  }

  return {
    state: state,

    startVideo: function () { return attach() ? 1 : 0; },

    present: function (rgba, width, height) {
      if (!image || image.width !== width || image.height !== height) image = screenCtx.createImageData(width, height);
      image.data.set(rgba);
      screenCtx.putImageData(image, 0, 0);
      if (state.firstPresentMs === null) {
        if (window.metarPage) window.metarPage.started();
        state.firstPresentMs = performance.now();
        requestAnimationFrame(function () { state.firstFrameMs = performance.now(); });
      }
    },

    takeEvent: function () { return queue.length ? queue.shift() : null; },

    // A key for the course: KEYS names them in the program's order. index is
    // a place in the focus order, for FocusAt and ActivateAt.
    KEYS: { Next: 0, Previous: 1, Activate: 2, Escape: 3, Other: 4, FocusAt: 5, ActivateAt: 6 },
    key: function (key, index) {
      if (state.ended) return;
      unlockAudio();
      queue.push({ key: key, index: index || 0 });
      if (wake) {
        var w = wake;
        wake = null;
        w();
      }
    },

    nextEvent: function () {
      if (pointer.visible && !pointer.counted) {
        pointer.counted = true;
        state.waits += 1;
      }
      state.waiting = pointer.visible;
      return new Promise(function (resolve) {
        wake = function () {
          state.waiting = false;
          resolve();
        };
      });
    },

    nextFrame: function () {
      // One display refresh; a hidden tab gets no frames, so a timer stands in.
      return new Promise(function (resolve) {
        var done = false;
        function go() { if (!done) { done = true; resolve(); } }
        requestAnimationFrame(go);
        setTimeout(go, 100);
      });
    },

    setPointer: function (x, y, visible) {
      if (visible && !pointer.visible) pointer.counted = false;
      pointer.x = x;
      pointer.y = y;
      pointer.visible = visible;
      drawPointer();
    },

    warp: function (x, y) {
      warped = { x: x + 0.5, y: y + 0.5 };
      pointer.known = true;
      showPart(x, x);
    },

    setRange: function (x1, y1, x2, y2) {
      range = { x1: x1, y1: y1, x2: x2, y2: y2 };
      state.range = range;
      if (x1 > 0 || x2 < WIDTH - 1) showPart(x1, x2);
    },

    startTone: function (hertz) {
      this.stopTone();
      state.tones.push(hertz);
      if (!audio || audio.state !== 'running') return;
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hertz;
      var gain = audio.createGain();
      gain.gain.value = 0.06;
      oscillator.connect(gain);
      gain.connect(audio.destination);
      oscillator.start();
    },

    stopTone: function () {
      if (!oscillator) return;
      oscillator.stop();
      oscillator.disconnect();
      oscillator = null;
    },

    end: function (code) {
      state.ended = true;
      state.exitCode = code;
      pointer.visible = false;
      if (overlayCtx) drawPointer();
      // Start-up failures print their reason (the course writes nothing else).
      showEnd('The course has ended.', state.output.join('\n'));
      return new Promise(function () {});
    },

    // The runtime stopped: the program could not be fetched or compiled, the
    // browser runs no WebAssembly, or the program failed.
    abort: function (what) {
      if (state.ended) return;
      state.ended = true;
      var reason = typeof WebAssembly !== 'object'
        ? 'This browser runs no WebAssembly (it may be turned off in its settings).'
        : state.firstPresentMs === null
          ? 'The program (metar.wasm) could not be loaded: ' + what
          : String(what);
      showEnd(state.firstPresentMs === null ? 'The course could not start.' : 'The course stopped.', reason);
    },

    print: function (line) { state.output.push(line); }
  };
})();

Module.onAbort = function (what) { Module.metar.abort(what); };

// Newer Emscripten runtimes (3.1.69, Debian 13's) read WebAssembly's members
// before they can abort, so a browser without it would be left loading.
if (typeof WebAssembly !== 'object') Module.metar.abort('no WebAssembly');

Module.print = function (text) {
  Module.metar.print(text);
  console.log(text);
};
