// Zarvenna.js: navigation, keys, swipes, slide show and lazy thumbnails of an
// album site.
//
// One file serves the three kinds of document of the site; the script tag's
// data-role says which one loads it:
//   "frameset"   the index page: lays two frames side by side or one above
//                the other, runs the slide show and moves the picture frame;
//   "picture"    a picture page (pages/NAME.htm), in the picture frame or on
//                its own;
//   "thumbnails" the thumbnail frame.
//
// Pages opened from the disk (file://) count as foreign to each other in
// today's browsers: a frame may neither call into its parent nor navigate a
// sibling frame. So the documents only exchange messages (postMessage), and
// the index page alone navigates the picture frame. The picture pages call
// parent.startShow(), parent.stopShow() and read parent.showOn; there `parent`
// is replaced by a stand-in that forwards the calls as messages. A picture
// page opened on its own runs its own slide show from page to page.
//
// Keys, wherever the focus is: Left and Right turn to the previous and next
// picture, Home and End to the first and last, Space starts or stops the
// slide show. The thumbnail frame and the index page hand their keys to the
// picture page, whose navigation bar knows the neighbours. Swiping left or
// right on the picture turns the page.
(function () {
  'use strict';

  var SHOW_DELAY_MS = 4000;
  var SWIPE_MIN_PX = 40;
  var STATUS_SHOWING = 'working...';
  // A display picture keeps the letter case of its camera's extension; the
  // pages name it ".jpg", which a case-sensitive disk does not find. A picture
  // that fails to load is asked for under the next spelling.
  var SPELLINGS = ['.jpg', '.JPG', '.Jpg', '.jPg', '.jpG', '.JPg', '.JpG', '.jPG'];
  var KEY_WORDS = {ArrowLeft: 'prev', ArrowRight: 'next', Home: 'first', End: 'last',
                   Left: 'prev', Right: 'next'};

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

  function isShowKey(key) {
    return key === ' ' || key === 'Spacebar';
  }

  function isOurKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.defaultPrevented) return false;
    var target = event.target;
    var tag = target && target.tagName ? target.tagName.toLowerCase() : '';
    if (tag === 'input' || tag === 'textarea' || tag === 'select') return false;
    return isShowKey(event.key) || KEY_WORDS.hasOwnProperty(event.key);
  }

  // Hands the keys of this document to `handle` (the key's name).
  function onKeys(handle) {
    document.addEventListener('keydown', function (event) {
      if (!isOurKey(event)) return;
      event.preventDefault();
      handle(event.key);
    });
  }

  function nextSpelling(src) {
    var match = /\.jpg$/i.exec(src || '');
    if (!match) return null;
    var at = SPELLINGS.indexOf(match[0]);
    if (at < 0 || at + 1 >= SPELLINGS.length) return null;
    return src.slice(0, -4) + SPELLINGS[at + 1];
  }

  // Error events do not bubble; caught on the way down, they reach this
  // handler for every picture of the document, however it was added.
  document.addEventListener('error', function (event) {
    var img = event.target;
    if (!img || img.tagName !== 'IMG') return;
    var next = nextSpelling(img.getAttribute('src'));
    if (next) img.setAttribute('src', next);
  }, true);

  // ---- the index page ------------------------------------------------------
  function runFrameset() {
    var pages = [];
    var picFrame = 1;
    var thumbFrame = 0;
    var current = null;
    var timer = null;

    window.showOn = false;

    function readLayout() {
      var holder = document.querySelector('[data-pages]');
      if (!holder) return;
      var list = holder.getAttribute('data-pages') || '';
      var quoted = /"([^"]*)"/g;
      var match;
      pages = [];
      while ((match = quoted.exec(list)) !== null) pages.push(match[1]);
      picFrame = parseInt(holder.getAttribute('data-ipic'), 10) || 0;
      thumbFrame = parseInt(holder.getAttribute('data-ithumb'), 10) || 0;
      if (current === null && pages.length > 0) current = pages[0];
    }

    function frame(index) {
      return window.frames.length > index ? window.frames[index] : null;
    }

    function showPage(name, quietly) {
      var target = frame(picFrame);
      if (!target || typeof name !== 'string') return;
      current = name;
      var url = 'pages/' + pageUrl(name) + (window.showOn ? '#show' : '');
      // The show's turns stay out of the history; a visitor's own turns
      // go back with the browser's Back.
      if (quietly) target.location.replace(url);
      else target.location.href = url;
    }

    function nextPage() {
      if (pages.length === 0) return;
      var at = pages.indexOf(current);
      showPage(pages[(at + 1) % pages.length], true);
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
      readLayout();
      switch (data.zarvenna) {
        case 'turn': showPage(data.page, false); break;
        case 'shown':
          current = data.page;
          send(frame(thumbFrame), 'mark', current);
          send(frame(picFrame), 'state', window.showOn ? 'on' : 'off');
          break;
        case 'ready': send(frame(thumbFrame), 'mark', current); break;
        case 'start': window.startShow(); break;
        case 'stop': window.stopShow(); break;
        case 'key': send(frame(picFrame), 'key', data.page); break;
      }
    });
    onKeys(function (key) {
      readLayout();
      send(frame(picFrame), 'key', key);
    });
    document.addEventListener('DOMContentLoaded', readLayout);
  }

  // ---- a picture page ------------------------------------------------------
  function runPicture() {
    var showing = window.location.hash === '#show';
    var preloaded = [];

    // The frameset's flag as the page reads it (through the stand-in in a
    // frame, the page's own on its own).
    function showOn() {
      try {
        return !!window.parent.showOn;
      } catch (foreign) {
        return showing;
      }
    }

    function showStatus() {
      var cell = document.getElementById('showStat');
      if (cell) cell.textContent = showOn() ? STATUS_SHOWING : '';
    }

    function link(word) {
      return document.querySelector('.navbar a.' + word + '[data-page]');
    }

    window.turnPage = function (name) {
      if (inFrame) send(realParent, 'turn', name);
      else window.location.href = pageUrl(name) + (showing ? '#show' : '');
    };

    function turnTo(word) {
      var target = link(word);
      if (target) window.turnPage(target.getAttribute('data-page'));
    }

    if (inFrame) {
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
    } else {
      // On its own the page is its own frameset: the show walks from page to
      // page, the hash "#show" carrying it on.
      var ownTimer = null;
      window.startShow = function () {
        showing = true;
        showStatus();
        window.clearTimeout(ownTimer);
        ownTimer = window.setTimeout(function () {
          if (link('next')) turnTo('next');
          else if (link('first')) turnTo('first');
        }, SHOW_DELAY_MS);
      };
      window.stopShow = function () {
        showing = false;
        window.clearTimeout(ownTimer);
        if (window.location.hash === '#show') history.replaceState(null, '', window.location.pathname);
        showStatus();
      };
      Object.defineProperty(window, 'showOn', {get: function () { return showing; }, configurable: true});
    }

    function toggleShow() {
      if (showOn()) window.parent.stopShow();
      else window.parent.startShow();
    }

    function act(key) {
      if (isShowKey(key)) toggleShow();
      else if (KEY_WORDS.hasOwnProperty(key)) turnTo(KEY_WORDS[key]);
    }

    // A finger moving sideways over the page turns it: to the left for the
    // next picture, to the right for the previous one. Not while zoomed in,
    // where the same move pans the picture.
    function watchSwipes() {
      var startX = null;
      var startY = 0;
      document.addEventListener('touchstart', function (event) {
        if (event.touches.length !== 1) { startX = null; return; }
        startX = event.touches[0].clientX;
        startY = event.touches[0].clientY;
      }, {passive: true});
      document.addEventListener('touchend', function (event) {
        if (startX === null || event.changedTouches.length === 0) return;
        var touch = event.changedTouches[0];
        var dx = touch.clientX - startX;
        var dy = touch.clientY - startY;
        startX = null;
        var zoomed = window.visualViewport && window.visualViewport.scale > 1.01;
        if (zoomed || Math.abs(dx) < SWIPE_MIN_PX || Math.abs(dx) < 2 * Math.abs(dy)) return;
        turnTo(dx < 0 ? 'next' : 'prev');
      }, {passive: true});
    }

    // The next picture is fetched while this one is looked at, so that Next
    // shows it at once.
    function preloadNext() {
      var next = link('next');
      if (!next) return;
      var img = new Image();
      img.onerror = function () {
        var spelling = nextSpelling(img.getAttribute('src'));
        if (spelling) img.setAttribute('src', spelling);
      };
      img.setAttribute('src', '../images/' + next.getAttribute('data-page') + '.jpg');
      preloaded.push(img);
    }

    onMessage(function (data) {
      if (data.zarvenna === 'state') {
        showing = data.page === 'on';
        showStatus();
      } else if (data.zarvenna === 'key') {
        act(data.page);
      }
    });
    onKeys(act);
    watchSwipes();
    document.addEventListener('DOMContentLoaded', function () {
      showStatus();
      var page = document.body.getAttribute('data-page');
      if (inFrame && page !== null) send(realParent, 'shown', page);
      if (!inFrame && showing) window.startShow();
    });
    window.addEventListener('load', preloadNext);
  }

  // ---- the thumbnail frame -------------------------------------------------
  function runThumbnails() {
    var pending = [];
    var scheduled = false;

    // Brings the cell into the view, centred, moving only this frame.
    function reveal(cell) {
      var box = cell.getBoundingClientRect();
      var root = document.scrollingElement || document.documentElement;
      var width = window.innerWidth;
      var height = window.innerHeight;
      if (box.top < 0 || box.bottom > height) root.scrollTop += box.top - (height - box.height) / 2;
      if (box.left < 0 || box.right > width) root.scrollLeft += box.left - (width - box.width) / 2;
    }

    function mark(name) {
      var cells = document.querySelectorAll('td.thumb');
      for (var i = 0; i < cells.length; i++) {
        var cell = cells[i];
        var on = cell.getAttribute('data-page') === name;
        cell.classList.toggle('current', on);
        if (on) reveal(cell);
      }
      loadNearView();
    }

    // Each thumbnail's picture waits in a noscript element, which a browser
    // running scripts keeps as text: it becomes a picture when its box comes
    // within half a view of the frame's view.
    function makePicture(holder) {
      var parsed = new DOMParser().parseFromString(holder.textContent, 'text/html').querySelector('img');
      if (!parsed) return;
      var img = document.createElement('img');
      var copied = ['alt', 'title', 'width', 'height', 'class', 'src'];
      for (var i = 0; i < copied.length; i++) {
        var value = parsed.getAttribute(copied[i]);
        if (value !== null) img.setAttribute(copied[i], value);
      }
      holder.parentNode.replaceChild(img, holder);
    }

    function loadNearView() {
      scheduled = false;
      var width = window.innerWidth;
      var height = window.innerHeight;
      var waiting = [];
      for (var i = 0; i < pending.length; i++) {
        var box = pending[i].parentNode.getBoundingClientRect();
        var near = box.bottom >= -height / 2 && box.top <= height * 1.5 &&
                   box.right >= -width / 2 && box.left <= width * 1.5;
        if (near) makePicture(pending[i]);
        else waiting.push(pending[i]);
      }
      pending = waiting;
    }

    function scheduleLoad() {
      if (scheduled || pending.length === 0) return;
      scheduled = true;
      window.requestAnimationFrame(loadNearView);
    }

    onMessage(function (data) {
      if (data.zarvenna === 'mark') mark(data.page);
    });
    document.addEventListener('DOMContentLoaded', function () {
      pending = Array.prototype.slice.call(document.querySelectorAll('.thumb .pic > noscript'));
      window.addEventListener('scroll', scheduleLoad, {passive: true});
      window.addEventListener('resize', scheduleLoad);
      var first = document.body.getAttribute('data-first');
      if (first) mark(first);
      else loadNearView();
      if (!inFrame) return;
      var links = document.querySelectorAll('a[data-page]');
      for (var i = 0; i < links.length; i++) {
        links[i].addEventListener('click', function (event) {
          event.preventDefault();
          send(realParent, 'turn', this.getAttribute('data-page'));
        });
      }
      onKeys(function (key) { send(realParent, 'key', key); });
      send(realParent, 'ready');
    });
  }

  if (role === 'frameset') runFrameset();
  else if (role === 'thumbnails') runThumbnails();
  else runPicture();
})();
