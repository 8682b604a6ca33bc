// The page around the canvas, for the web back-end (linked with --js-library): new tabs for web
// pages, the canvas's place in the window, and the loading note of the page shell (index.html).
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
    if (Module.onFirstFrame) Module.onFirstFrame();
  },

  tarvolin_page_fail: function (message) {
    // The program has logged why already; the page shows it to the player.
    if (Module.onFailure) Module.onFailure(UTF8ToString(message));
  },
});
