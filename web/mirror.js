// The screen in words, beside the canvas, for a student who cannot see it or
// cannot use a mouse (mirror.cpp tells it what the course draws): a live
// region that reads out each new screen (its title, its texts in reading
// order, its prompt) and what changes on it, and one button per click area
// the keyboard reaches, in the focus order and named by its caption, kept in
// step with the ring the course draws. The page's title follows the
// screen's. And the "take your time" setting, which the browser remembers.
Module.metarMirror = (function () {
  var STORE = 'metar-take-your-time';
  var PAGE_TITLE = 'METAR - Aviation routine weather report';

  var news = null, group = null, checkbox = null;
  var buttons = [];
  var shownNames = null;  // the buttons' names as last built
  var lastStatus = null;
  var lastNews = '';
  // The student is at the keyboard: the page's focus goes where the
  // course's goes. A press of the mouse or a finger on the screen ends it.
  var keyboard = false;
  var syncing = false;

  function remembered() {
    try { return window.localStorage.getItem(STORE) === 'on'; } catch (err) { return false; }
  }
  function remember(on) {
    try { window.localStorage.setItem(STORE, on ? 'on' : 'off'); } catch (err) { /* not kept */ }
  }

  function keys() { return Module.metar.KEYS; }
  function send(key, index) { Module.metar.key(key, index); }

  // The course's colours in words: pink is still to see (or the way on),
  // grey has been seen.
  function colourWords() {
    ['pink', 'grey'].forEach(function (colour) {
      if (document.getElementById('mirror-' + colour)) return;
      var words = document.createElement('span');
      words.id = 'mirror-' + colour;
      words.hidden = true;
      words.textContent = colour;
      group.parentNode.appendChild(words);
    });
  }

  function rebuild(names, pink, reading) {
    group.textContent = '';
    colourWords();
    buttons = names.map(function (name, i) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = name;
      if (!reading) b.setAttribute('aria-describedby', pink[i] ? 'mirror-pink' : 'mirror-grey');
      b.addEventListener('focus', function () {
        keyboard = true;
        if (!syncing && !reading) send(keys().FocusAt, i);
      });
      b.addEventListener('click', function () {
        keyboard = true;
        if (reading) send(keys().Other, 0);
        else send(keys().ActivateAt, i);
      });
      group.appendChild(b);
      return b;
    });
  }

  function attach() {
    news = document.getElementById('mirror-news');
    group = document.getElementById('mirror-buttons');
    checkbox = document.getElementById('take-your-time');
    if (checkbox) {
      checkbox.checked = remembered();
      checkbox.addEventListener('change', function () { remember(checkbox.checked); });
    }
    document.addEventListener('keydown', onKey);
    var box = document.getElementById('screen-box');
    if (box) box.addEventListener('pointerdown', function () { keyboard = false; });
  }

  // Keys for the course, wherever the page's focus is but on its own
  // controls: the arrows move the course's focus, Escape closes a pop-up,
  // Enter and Space outside the buttons click the focused area, any other
  // key ends a wait for a key. Tab is the browser's: it goes through the
  // buttons, and on to the page's controls.
  function onKey(e) {
    if (e.ctrlKey || e.metaKey || e.altKey || !group) return;
    var t = e.target;
    if (t && t.closest && t.closest('#options, #hint, #ended')) return;
    var inMirror = group.contains(t);
    var k = keys();
    switch (e.key) {
      case 'Tab':
      case 'Shift':
      case 'Control':
      case 'Alt':
      case 'Meta':
      case 'CapsLock':
        return;
      case 'ArrowRight':
      case 'ArrowDown': send(k.Next); break;
      case 'ArrowLeft':
      case 'ArrowUp': send(k.Previous); break;
      case 'Escape': send(k.Escape); break;
      case 'Enter':
      case ' ':
        if (inMirror) return;  // the button's own click
        send(k.Activate);
        break;
      default:
        send(k.Other);
        return;  // the browser's own keys still work
    }
    keyboard = true;
    e.preventDefault();
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', attach);
  else attach();

  return {
    takeYourTime: function () { return checkbox ? checkbox.checked : remembered(); },

    show: function (w) {
      if (!group) return;
      document.title = w.title ? w.title + ' - METAR course' : PAGE_TITLE;
      var said = [];
      if (w.newScreen && w.title) said.push(w.title + '.');
      said = said.concat(w.lines);
      if (w.status && (w.newScreen || w.status !== lastStatus)) said.push(w.status);
      lastStatus = w.status;
      var text = said.join('\n');
      // Said again when it comes again (the same screen drawn once more).
      if (text) {
        news.textContent = text === lastNews ? text + '\u00a0' : text;
        lastNews = news.textContent;
      }

      var names = w.reading ? ['Continue'] : w.buttons;
      var key = (w.reading ? 'reading\n' : '') + names.map(function (n, k) { return (w.pink[k] ? '+' : '-') + n; }).join('\n');
      var hadFocus = keyboard && (group.contains(document.activeElement) || document.activeElement === document.body);
      if (key !== shownNames) {
        rebuild(names, w.pink, w.reading);
        group.parentNode.classList.toggle('reading', w.reading);
        shownNames = key;
      }
      var i = w.reading ? 0 : w.focus;
      if (hadFocus && i >= 0 && buttons[i] && document.activeElement !== buttons[i]) {
        syncing = true;
        buttons[i].focus();
        syncing = false;
      }
      buttons.forEach(function (b, n) {
        if (n === i) b.setAttribute('aria-current', 'true');
        else b.removeAttribute('aria-current');
      });
    }
  };
})();
