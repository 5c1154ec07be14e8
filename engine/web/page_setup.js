// The page's side of the web build, run before the app starts: saved progress in IndexedDB,
// audio unlocked by the first gesture, the back button, page visibility and the canvas layout.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, UTF8ToString */

Module.tinkerbox = (function() {
  const prefsDir = '/prefs';
  const state = {
    prefsDir: prefsDir,
    syncs: 0,  // finished writes of the saved progress to IndexedDB
    syncErrors: 0,
    persisted: null,     // whether the browser granted persistent storage
    firstFrameMs: null,  // when the first picture was presented, in ms since navigation
    // Content registrations still waiting then (the games whose levels are read afterwards).
    waitingAtFirstFrame: null,
    // Times a side of the canvas was set anew after the page made its drawing buffer (each
    // makes the buffer again): none at the start, one or two for each resize.
    canvasResizes: 0,
  };
  state.firstFrame = function(waiting) {
    state.firstFrameMs = performance.now();
    state.waitingAtFirstFrame = waiting;
    performance.mark('tinkerbox-first-frame');
    const status = document.getElementById('status');
    if (status)
      status.textContent = '';
    const canvas = document.getElementById('canvas');
    if (canvas)
      canvas.classList.remove('waiting');
    // Once this start has loaded all it needs: nothing a new version does can mix with it now.
    setTimeout(startOfflineWorker, 0);
  };

  // --- Saved progress: MEMFS in the page, IndexedDB underneath. ------------------------------
  // One write at a time. A write reads the folder as it goes, so a generation written while it
  // runs can make it fail half way: the next write, or one retry, brings IndexedDB up to date.
  let syncing = false;
  let syncAgain = false;
  function syncToDisk(retry) {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (!err)
        state.syncs++;
      if (syncAgain || (err && !retry)) {
        syncAgain = false;
        syncToDisk(!!err);
      } else if (err) {
        state.syncErrors++;
        console.error('tinkerbox: saving to IndexedDB failed: ' + err);
      }
    });
  }
  // After the current frame: a generation is a few file operations in a row.
  function syncSoon() {
    Promise.resolve().then(function() { syncToDisk(false); });
  }
  state.syncToDisk = syncSoon;

  // Read while the wasm compiles and the data loads, not after them: preInit runs as soon as
  // the script has run, and the app starts once this and they are done.
  Module.preInit = Module.preInit || [];
  Module.preInit.push(function() {
    FS.mkdir(prefsDir);
    FS.mount(IDBFS, {}, prefsDir);
    addRunDependency('tinkerbox-prefs');
    FS.syncfs(true, function(err) {
      if (err)
        console.error('tinkerbox: reading saved progress failed: ' + err);
      removeRunDependency('tinkerbox-prefs');
    });
    // The store writes each generation to a temporary file and renames it over the old one:
    // the rename is the moment a generation exists, so that is when it goes to IndexedDB.
    const rename = FS.rename;
    FS.rename = function(from, to) {
      const result = rename.apply(this, arguments);
      if (String(to).startsWith(prefsDir + '/'))
        syncSoon();
      return result;
    };
  });
  Module.preRun = Module.preRun || [];
  Module.arguments = (Module.arguments || []).concat(['--prefs-dir', prefsDir]);

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(
        function(granted) { state.persisted = granted; }, function() { state.persisted = false; });
  }

  // --- Audio: Chromium counts touchend, pointerup, click and keys as gestures, not touchstart.
  function unlockAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running')
      context.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function(
      type) { window.addEventListener(type, unlockAudio, true); });
  state.audioState = function() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return context ? context.state : 'none';
  };

  // --- Back button: one history entry of our own, so that back stays in the app. ----------
  // The app answers each press: it went back a screen (keep the page, push the entry again) or
  // it was on the menu (leave, as the player asked).
  history.pushState({tinkerbox: true}, '');
  window.addEventListener('popstate', function() {
    if (Module._tb_web_back)
      Module._tb_web_back();
  });
  state.stayOnPage = function() { history.pushState({tinkerbox: true}, ''); };
  state.leavePage = function() { history.back(); };

  // --- Visibility: a hidden page pauses the game and saves, as the background does. --------
  function visibility() {
    if (Module._tb_web_visibility)
      Module._tb_web_visibility(document.hidden ? 1 : 0);
    if (document.hidden)
      syncSoon();
  }
  document.addEventListener('visibilitychange', visibility);
  window.addEventListener('pagehide', function() {
    if (Module._tb_web_visibility)
      Module._tb_web_visibility(1);
    syncToDisk();
  });
  window.addEventListener('pageshow', function(event) {
    if (event.persisted && Module._tb_web_visibility)
      Module._tb_web_visibility(0);
  });

  // --- Layout: the canvas fills the safe area in either orientation (the app lays a landscape
  // screen out for its shape). ----------------------------------------------------------------
  // Sizes the canvas to the stage; true when its size changed.
  function layout() {
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    if (!stage || !canvas)
      return false;
    const r = stage.getBoundingClientRect();
    const width = Math.floor(r.width) + 'px';
    const height = Math.floor(r.height) + 'px';
    if (canvas.style.width === width && canvas.style.height === height)
      return false;
    canvas.style.width = width;
    canvas.style.height = height;
    return true;
  }
  // SDL asks for this WebGL context once the app has read its content and built its first
  // screen; made here, the browser sets it up while the wasm and the data load instead, and
  // SDL's request gets this one. The same attributes as SDL's (no alpha, depth, no stencil, no
  // antialiasing), since the first request decides them. Its drawing buffer is made at the size
  // SDL will ask for (the canvas's CSS size in device pixels), and the extensions SDL's GL layer
  // switches on (every one but the debugging and context-losing ones) are asked for here too.
  const canvas = document.getElementById('canvas');
  // Registered before SDL's own resize handler, so SDL reads the new size; laid out before the
  // app starts, since SDL sizes its window from the canvas's size when it makes it.
  window.addEventListener('resize', layout);
  layout();
  if (canvas) {
    const ratio = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    canvas.width = Math.floor(r.width * ratio);
    canvas.height = Math.floor(r.height * ratio);
    // Setting a canvas's size makes its drawing buffer again, even for the size it has. SDL
    // sets it to 1 x 1 and back each time it makes its window (to see whether the page sizes
    // the canvas): a size set is taken at the end of the task, once, and only when it changed.
    // Reading the size in between gives the size set.
    ['width', 'height'].forEach(function(side) {
      const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
      let wanted = null;
      Object.defineProperty(canvas, side, {
        configurable: true,
        get: function() { return wanted !== null ? wanted : own.get.call(this); },
        set: function(value) {
          const apply = wanted === null;
          wanted = value >>> 0;
          if (!apply)
            return;
          const element = this;
          queueMicrotask(function() {
            const size = wanted;
            wanted = null;
            if (own.get.call(element) !== size) {
              own.set.call(element, size);
              state.canvasResizes++;
            }
          });
        },
      });
    });
    const gl =
        canvas.getContext('webgl', {alpha: false, depth: true, stencil: false, antialias: false});
    if (gl) {
      (gl.getSupportedExtensions() || []).forEach(function(name) {
        if (!name.includes('lose_context') && !name.includes('debug'))
          gl.getExtension(name);
      });
    }
  }
  Module.preRun.push(layout);
  // The safe area can change without the window changing (a notch's insets on rotation or when
  // the browser's bars come and go): SDL follows the canvas only on a resize, so send one.
  if (window.ResizeObserver) {
    new ResizeObserver(function() {
      if (layout())
        window.dispatchEvent(new Event('resize'));
    }).observe(document.getElementById('stage'));
  }

  // --- Offline: the service worker caches this version; a new one takes over for next time.
  // 'none' (no new version seen), 'installing', 'ready' (the next start runs it) or 'failed'.
  state.update = 'none';
  state.worker = 'none';  // 'registered', 'unsupported' or 'failed'
  function startOfflineWorker() {
    if (!('serviceWorker' in navigator)) {
      state.worker = 'unsupported';
      return;
    }
    const container = navigator.serviceWorker;
    // A worker that installed while an older one serves this page: this page has loaded all it
    // needs, so it may take over now; the page goes on running what it has.
    function follow(worker) {
      if (!worker || !container.controller)
        return;  // the first version: it takes the page on its own
      const settle = function() {
        if (worker.state === 'installed')
          worker.postMessage('take-over');
        else if (worker.state === 'activated')
          state.update = 'ready';
        else if (worker.state === 'redundant' && state.update !== 'ready')
          state.update = 'failed';
      };
      state.update = 'installing';
      worker.addEventListener('statechange', settle);
      settle();
    }
    container.register('service_worker.js')
        .then(
            function(registration) {
              state.worker = 'registered';
              follow(registration.waiting || registration.installing);
              registration.addEventListener(
                  'updatefound', function() { follow(registration.installing); });
              // A phone keeps a page for days: look again whenever the player comes back to it.
              document.addEventListener('visibilitychange', function() {
                if (!document.hidden)
                  registration.update().catch(function() {});
              });
            },
            function(err) {
              state.worker = 'failed';
              console.error('tinkerbox: the offline worker did not start: ' + err);
            });
  }
  // The version that serves this page (null when no worker does).
  state.workerVersion = function() {
    const controller = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (!controller)
      return Promise.resolve(null);
    return new Promise(function(resolve) {
      const channel = new MessageChannel();
      channel.port1.onmessage = function(event) { resolve(event.data); };
      controller.postMessage('version', [channel.port2]);
    });
  };

  // --- A short buzz on a win or a fail, where the phone has a motor (the app leaves it out
  // when the sound is muted).
  state.vibrate = function(pattern) {
    if (navigator.vibrate)
      navigator.vibrate(pattern);
  };

  state.dump = function() { return JSON.parse(UTF8ToString(Module._tb_web_dump())); };
  return state;
})();
