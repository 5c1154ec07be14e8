// The page's side of the web build, run before the app starts: saved progress in IndexedDB,
// audio unlocked by the first gesture, the back button, page visibility and the canvas layout.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, UTF8ToString */

Module.tinkerbox = (function() {
  const prefsDir = '/prefs';
  const state = {
    prefsDir: prefsDir,
    syncs: 0,  // finished writes of the saved progress to IndexedDB
    syncErrors: 0,
    persisted: null,  // whether the browser granted persistent storage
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

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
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

  // --- Layout: the canvas fills the safe area; wider than 3:4 shows a centred column. ------
  const kWidestAspect = 3 / 4;
  // Sizes the canvas to the stage; true when its size changed.
  function layout() {
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    if (!stage || !canvas)
      return false;
    const r = stage.getBoundingClientRect();
    const width = Math.min(r.width, Math.floor(r.height * kWidestAspect)) + 'px';
    const height = Math.floor(r.height) + 'px';
    if (canvas.style.width === width && canvas.style.height === height)
      return false;
    canvas.style.width = width;
    canvas.style.height = height;
    return true;
  }
  // Registered before SDL's own resize handler, so SDL reads the new size; laid out before the
  // app starts, since SDL sizes its window from the canvas's size when it makes it.
  window.addEventListener('resize', layout);
  layout();
  Module.preRun.push(layout);
  // The safe area can change without the window changing (a notch's insets on rotation or when
  // the browser's bars come and go): SDL follows the canvas only on a resize, so send one.
  if (window.ResizeObserver) {
    new ResizeObserver(function() {
      if (layout())
        window.dispatchEvent(new Event('resize'));
    }).observe(document.getElementById('stage'));
  }

  state.dump = function() { return JSON.parse(UTF8ToString(Module._tb_web_dump())); };
  return state;
})();
