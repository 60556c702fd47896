// The page's side of what the course tells its host (main.cpp): each new
// screen's title, which names the screen for assistive technology.
Module.metarHost = (function () {
  var COURSE = 'METAR course';

  function label(title) {
    var screen = document.getElementById('screen');
    if (screen) screen.setAttribute('aria-label', title ? COURSE + ': ' + title : COURSE);
  }

  return {
    waiting: function (title, progress) {
      label(title.trim());
      window.metarProgress = progress;
    },
    ended: function () {
      label('');
    }
  };
})();
