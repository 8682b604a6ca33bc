// The page around the canvas, for the web back-end (linked with --js-library): new tabs for web
// pages, the canvas's place in the window, and the page shell's notes and state (index.html).
// Names the page shell defines are quoted, so that the Closure Compiler leaves them alone.
mergeInto(LibraryManager.library, {
  tarvolin_page_open_url: function (url) {
    var opened = window.open(UTF8ToString(url), '_blank');
    // A pop-up blocker answers null.
    if (!opened) return 0;
    // The opened page gets no handle on the game's window.
    try {
      opened.opener = null;
    } catch (error) {}
    return 1;
  },

  tarvolin_page_canvas_offset: function (selector, left, top) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
  },

  tarvolin_page_pixel_ratio: function () {
    return window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
  },

  tarvolin_page_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  tarvolin_page_fail: function (message) {
    // The program has logged why already; the page tells the player.
    if (Module['onFailure']) Module['onFailure'](UTF8ToString(message));
  },

  tarvolin_page_no_graphics: function (message) {
    if (Module['onNoGraphics']) Module['onNoGraphics'](UTF8ToString(message));
    else if (Module['onFailure']) Module['onFailure'](UTF8ToString(message));
  },

  tarvolin_page_held: function () {
    var page = window['tarvolinPage'];
    return page && page['held'] ? 1 : 0;
  },

  tarvolin_page_assets_arrived: function (stage) {
    var page = window['tarvolinPage'];
    // A page shell without later packs has everything from the start.
    if (!page || page['restArrived'] !== false) return 1;
    if (UTF8ToString(stage) === 'loading' && page['loadingArrived']) return 1;
    // Only a scene that waits for a pack asks: the page tells the player should it not come.
    if (Module['onRestAwaited']) Module['onRestAwaited']();
    return 0;
  },
});
