// localStorage for the web back-end's store (linked with --js-library). A browser may refuse
// storage altogether (disabled, a sandboxed frame) or when it is full: then reads find nothing
// and writes report failure, each with one warning on the console.
mergeInto(LibraryManager.library, {
  $TarvolinStorage: {
    warned: false,
    storage: function () {
      try {
        return window.localStorage || null;
      } catch (error) {
        TarvolinStorage.warn(error);
        return null;
      }
    },
    warn: function (error) {
      if (TarvolinStorage.warned) return;
      TarvolinStorage.warned = true;
      console.warn('tarvolin: localStorage is not available: ' + error);
    },
  },

  tarvolin_storage_read__deps: ['$TarvolinStorage', 'malloc'],
  tarvolin_storage_read: function (item) {
    var storage = TarvolinStorage.storage();
    if (!storage) return 0;
    var text;
    try {
      text = storage.getItem(UTF8ToString(item));
    } catch (error) {
      TarvolinStorage.warn(error);
      return 0;
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    if (!buffer) return 0;
    stringToUTF8(text, buffer, size);
    return buffer;
  },

  tarvolin_storage_write__deps: ['$TarvolinStorage'],
  tarvolin_storage_write: function (item, text) {
    var storage = TarvolinStorage.storage();
    if (!storage) return 0;
    try {
      storage.setItem(UTF8ToString(item), UTF8ToString(text));
      return 1;
    } catch (error) {
      console.warn('tarvolin: localStorage refused the item: ' + error);
      return 0;
    }
  },
});
