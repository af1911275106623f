// Zarvenna.js: navigation and slide show of an album site.
//
// One file serves the three kinds of document of the site; the script tag's
// data-role says which one loads it:
//   "frameset"   the index page: runs the slide show and moves the frames;
//   "picture"    a picture page (pages/NAME.htm) in the picture frame;
//   "thumbnails" the thumbnail frame.
//
// Pages opened from the disk (file://) count as foreign to each other in
// today's browsers: a frame may neither call into its parent nor navigate a
// sibling frame. So the documents only exchange messages (postMessage), and
// the frameset alone navigates the picture frame. The picture pages call
// parent.startShow(), parent.stopShow() and read parent.showOn; there `parent`
// is replaced by a stand-in that forwards the calls as messages.
(function () {
  'use strict';

  var SHOW_DELAY_MS = 4000;
  var script = document.currentScript;
  var role = (script && script.getAttribute('data-role')) || 'picture';
  var realParent = window.parent;
  var inFrame = realParent && realParent !== window;

  function send(target, kind, page) {
    if (target) target.postMessage({zarvenna: kind, page: page}, '*');
  }

  // The pages name each picture as a URL segment already ("Caf%C3%A9");
  // a name that is not one is encoded here.
  function pageUrl(name) {
    return (/^[A-Za-z0-9._%-]*$/.test(name) ? name : encodeURIComponent(name)) + '.htm';
  }

  function onMessage(handler) {
    window.addEventListener('message', function (event) {
      var data = event.data;
      if (data && typeof data === 'object' && typeof data.zarvenna === 'string') {
        handler(data, event.source);
      }
    });
  }

  // A display picture imported from a camera keeps its ".JPG"; the pages name
  // it with ".jpg", which a case-sensitive disk does not find.
  window.zarvennaImageError = function (img) {
    var src = img.getAttribute('src') || '';
    if (/\.jpg$/.test(src)) {
      img.setAttribute('src', src.replace(/\.jpg$/, '.JPG'));
    } else {
      img.onerror = null;
    }
  };

  // ---- the index page ------------------------------------------------------
  function runFrameset() {
    var pages = [];
    var picFrame = 1;
    var thumbFrame = 0;
    var current = null;
    var timer = null;

    window.showOn = false;

    function readFrameset() {
      var frameset = document.querySelector('frameset');
      if (!frameset) return;
      var list = frameset.getAttribute('data-pages') || '';
      var quoted = /"([^"]*)"/g;
      var match;
      pages = [];
      while ((match = quoted.exec(list)) !== null) pages.push(match[1]);
      picFrame = parseInt(frameset.getAttribute('data-ipic'), 10) || 0;
      thumbFrame = parseInt(frameset.getAttribute('data-ithumb'), 10) || 0;
      if (current === null && pages.length > 0) current = pages[0];
    }

    function frame(index) {
      return window.frames.length > index ? window.frames[index] : null;
    }

    function showPage(name) {
      var target = frame(picFrame);
      if (!target || typeof name !== 'string') return;
      current = name;
      target.location.href = 'pages/' + pageUrl(name) + (window.showOn ? '#show' : '');
    }

    function nextPage() {
      if (pages.length === 0) return;
      var at = pages.indexOf(current);
      showPage(pages[(at + 1) % pages.length]);
    }

    window.startShow = function () {
      if (window.showOn) return;
      window.showOn = true;
      send(frame(picFrame), 'state', 'on');
      timer = window.setInterval(nextPage, SHOW_DELAY_MS);
    };

    window.stopShow = function () {
      if (!window.showOn) return;
      window.showOn = false;
      window.clearInterval(timer);
      timer = null;
      send(frame(picFrame), 'state', 'off');
    };

    onMessage(function (data) {
      readFrameset();
      switch (data.zarvenna) {
        case 'turn': showPage(data.page); break;
        case 'shown':
          current = data.page;
          send(frame(thumbFrame), 'mark', current);
          send(frame(picFrame), 'state', window.showOn ? 'on' : 'off');
          break;
        case 'ready': send(frame(thumbFrame), 'mark', current); break;
        case 'start': window.startShow(); break;
        case 'stop': window.stopShow(); break;
      }
    });
    document.addEventListener('DOMContentLoaded', readFrameset);
  }

  // ---- a picture page ------------------------------------------------------
  function runPicture() {
    var showing = window.location.hash === '#show';

    function statusCell() {
      return document.getElementById('showStat');
    }

    function showStatus() {
      var cell = statusCell();
      if (cell) cell.innerHTML = showing ? "<font size=2 face='Arial'>working...</font>" : '';
    }

    window.turnPage = function (name) {
      if (inFrame) send(realParent, 'turn', name);
      else window.location.href = pageUrl(name);
    };

    if (inFrame) {
      // The navigation bar's own script reads parent.showOn while the page loads.
      var standIn = {
        startShow: function () { send(realParent, 'start'); },
        stopShow: function () { send(realParent, 'stop'); },
        get showOn() { return showing; },
        postMessage: function (message, origin) { realParent.postMessage(message, origin); }
      };
      try {
        window.parent = standIn;
      } catch (ignored) {
        // Without a stand-in the links still turn the pages.
      }
    }

    onMessage(function (data) {
      if (data.zarvenna === 'state') {
        showing = data.page === 'on';
        showStatus();
      }
    });
    document.addEventListener('DOMContentLoaded', function () {
      var page = document.body.getAttribute('data-page');
      if (inFrame && page !== null) send(realParent, 'shown', page);
    });
  }

  // ---- the thumbnail frame -------------------------------------------------
  function runThumbnails() {
    function mark(name) {
      var cells = document.querySelectorAll('td.thumb');
      for (var i = 0; i < cells.length; i++) {
        var cell = cells[i];
        var on = cell.getAttribute('data-page') === name;
        cell.classList.toggle('current', on);
        if (on && cell.scrollIntoView) cell.scrollIntoView({block: 'nearest', inline: 'center'});
      }
    }

    onMessage(function (data) {
      if (data.zarvenna === 'mark') mark(data.page);
    });
    document.addEventListener('DOMContentLoaded', function () {
      var first = document.body.getAttribute('data-first');
      if (first) mark(first);
      if (!inFrame) return;
      var links = document.querySelectorAll('a[data-page]');
      for (var i = 0; i < links.length; i++) {
        links[i].addEventListener('click', function (event) {
          event.preventDefault();
          send(realParent, 'turn', this.getAttribute('data-page'));
        });
      }
      send(realParent, 'ready');
    });
  }

  if (role === 'frameset') runFrameset();
  else if (role === 'thumbnails') runThumbnails();
  else runPicture();
})();
