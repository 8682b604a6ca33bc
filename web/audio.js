// Web Audio for the web back-end's sound (linked with --js-library). Sounds are files of the
// program's file system (the preloaded assets), decoded once each by the browser (MP3 and WAV)
// and kept. A sound asked for while its file is still decoding starts when the decoding is done,
// unless it was stopped in the meantime. Browsers keep an audio context suspended until the page
// is touched, clicked or typed on; the first such event resumes it.
mergeInto(LibraryManager.library, {
  $TarvolinAudio__deps: ['$FS'],
  $TarvolinAudio: {
    context: null,
    tried: false,
    paused: false,
    musicGain: null,
    effectsGain: null,
    decoded: {},   // path: AudioBuffer
    waiting: {},   // path: callbacks for when it is decoded
    failed: {},    // path: true once decoding failed (reported once)
    music: null,   // { path, loop, source, ended }
    effects: {},   // id: { source, wanted }

    start: function () {
      if (TarvolinAudio.tried) return TarvolinAudio.context;
      TarvolinAudio.tried = true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        var context = new Context();
        TarvolinAudio.musicGain = context.createGain();
        TarvolinAudio.musicGain.connect(context.destination);
        TarvolinAudio.effectsGain = context.createGain();
        TarvolinAudio.effectsGain.connect(context.destination);
        TarvolinAudio.context = context;
      } catch (error) {
        console.warn('tarvolin: cannot start Web Audio: ' + error);
        return null;
      }
      var unlock = function () {
        if (!TarvolinAudio.paused && TarvolinAudio.context.state === 'suspended') TarvolinAudio.context.resume();
      };
      ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
        window.addEventListener(type, unlock, true);
      });
      return TarvolinAudio.context;
    },

    // Calls then(buffer) once the file is decoded; never when it cannot be.
    load: function (path, then) {
      var context = TarvolinAudio.context;
      if (!context || TarvolinAudio.failed[path]) return;
      if (TarvolinAudio.decoded[path]) {
        then(TarvolinAudio.decoded[path]);
        return;
      }
      if (TarvolinAudio.waiting[path]) {
        TarvolinAudio.waiting[path].push(then);
        return;
      }
      TarvolinAudio.waiting[path] = [then];
      var fail = function (why) {
        delete TarvolinAudio.waiting[path];
        TarvolinAudio.failed[path] = true;
        console.error("tarvolin: cannot decode sound '" + path + "': " + why);
      };
      var bytes;
      try {
        // A copy: decoding takes the buffer over, and the file system keeps its own.
        bytes = FS.readFile(path).slice().buffer;
      } catch (error) {
        fail('cannot read the file (' + error + ')');
        return;
      }
      // The callback form: older browsers' decodeAudioData returns no promise.
      context.decodeAudioData(
        bytes,
        function (buffer) {
          var callbacks = TarvolinAudio.waiting[path] || [];
          delete TarvolinAudio.waiting[path];
          TarvolinAudio.decoded[path] = buffer;
          callbacks.forEach(function (callback) {
            callback(buffer);
          });
        },
        function (error) {
          fail(error ? error.message || error : 'not a sound the browser can decode');
        });
    },

    stopSource: function (source) {
      try {
        source.stop();
      } catch (error) {}   // never started, or already stopped
      source.disconnect();
    },
  },

  tarvolin_audio_available__deps: ['$TarvolinAudio'],
  tarvolin_audio_available: function () {
    return TarvolinAudio.start() ? 1 : 0;
  },

  tarvolin_audio_play_music__deps: ['$TarvolinAudio', 'tarvolin_audio_stop_music'],
  tarvolin_audio_play_music: function (path, loop, volume) {
    _tarvolin_audio_stop_music();
    var context = TarvolinAudio.start();
    if (!context) return;
    var file = UTF8ToString(path);
    var music = { path: file, loop: !!loop, source: null, ended: false };
    TarvolinAudio.music = music;
    TarvolinAudio.musicGain.gain.value = volume;
    TarvolinAudio.load(file, function (buffer) {
      // Replaced or stopped while it was decoding.
      if (TarvolinAudio.music !== music) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(TarvolinAudio.musicGain);
      source.onended = function () {
        if (TarvolinAudio.music === music) music.ended = true;
      };
      music.source = source;
      source.start();
    });
  },

  tarvolin_audio_stop_music__deps: ['$TarvolinAudio'],
  tarvolin_audio_stop_music: function () {
    var music = TarvolinAudio.music;
    TarvolinAudio.music = null;
    if (music && music.source) TarvolinAudio.stopSource(music.source);
  },

  tarvolin_audio_music_playing__deps: ['$TarvolinAudio'],
  tarvolin_audio_music_playing: function () {
    var music = TarvolinAudio.music;
    if (!music || music.ended) return 0;
    return TarvolinAudio.failed[music.path] ? 0 : 1;
  },

  tarvolin_audio_set_music_volume__deps: ['$TarvolinAudio'],
  tarvolin_audio_set_music_volume: function (volume) {
    if (TarvolinAudio.musicGain) TarvolinAudio.musicGain.gain.value = volume;
  },

  tarvolin_audio_play_effect__deps: ['$TarvolinAudio'],
  tarvolin_audio_play_effect: function (id, path, loop, pitch, pan, gain) {
    var context = TarvolinAudio.start();
    if (!context) return;
    var effect = { source: null };
    TarvolinAudio.effects[id] = effect;
    TarvolinAudio.load(UTF8ToString(path), function (buffer) {
      if (TarvolinAudio.effects[id] !== effect) return;   // stopped while decoding
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = pitch;
      var level = context.createGain();
      level.gain.value = gain;
      source.connect(level);
      var last = level;
      if (pan !== 0 && context.createStereoPanner) {
        var panner = context.createStereoPanner();
        panner.pan.value = pan;
        level.connect(panner);
        last = panner;
      }
      last.connect(TarvolinAudio.effectsGain);
      source.onended = function () {
        if (TarvolinAudio.effects[id] === effect) delete TarvolinAudio.effects[id];
        source.disconnect();
        level.disconnect();
        if (last !== level) last.disconnect();
      };
      effect.source = source;
      source.start();
    });
  },

  tarvolin_audio_stop_effect__deps: ['$TarvolinAudio'],
  tarvolin_audio_stop_effect: function (id) {
    var effect = TarvolinAudio.effects[id];
    if (!effect) return;
    delete TarvolinAudio.effects[id];
    if (effect.source) TarvolinAudio.stopSource(effect.source);
  },

  tarvolin_audio_stop_all_effects__deps: ['$TarvolinAudio'],
  tarvolin_audio_stop_all_effects: function () {
    var effects = TarvolinAudio.effects;
    TarvolinAudio.effects = {};
    Object.keys(effects).forEach(function (id) {
      if (effects[id].source) TarvolinAudio.stopSource(effects[id].source);
    });
  },

  tarvolin_audio_set_effects_volume__deps: ['$TarvolinAudio'],
  tarvolin_audio_set_effects_volume: function (volume) {
    if (TarvolinAudio.effectsGain) TarvolinAudio.effectsGain.gain.value = volume;
  },

  tarvolin_audio_set_paused__deps: ['$TarvolinAudio'],
  tarvolin_audio_set_paused: function (paused) {
    TarvolinAudio.paused = !!paused;
    var context = TarvolinAudio.context;
    if (!context) return;
    if (paused) context.suspend();
    else context.resume();
  },

  // A phone's browser buzzes the device; elsewhere (no vibrate, or it refuses) nothing happens.
  tarvolin_audio_vibrate: function (milliseconds) {
    try {
      if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
        navigator.vibrate(milliseconds);
      }
    } catch (error) {}
  },
});
