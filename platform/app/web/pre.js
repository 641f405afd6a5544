// The page around the game: query options, the data folder on IndexedDB,
// the loading bar, the first frame, the phone keyboard and a lost WebGL
// context. Runs before the game's module starts.
(function () {
  'use strict';
  var DATA = '/altar-dash';
  var el = function (id) { return document.getElementById(id); };
  Module.altarStartMs = performance.now();

  // Query options become the game's command line: ?autopilot&levels=2&report
  // plays two levels with the bot and prints the run's report to the console
  // as one line. Each value is checked by the game's own parser.
  var query = new URLSearchParams(location.search);
  var args = ['--data-dir', DATA];
  if (query.has('autopilot')) args.push('--autopilot');
  if (query.has('report')) args.push('--report', '-');
  ['levels', 'frames', 'seconds', 'ads', 'clock-start'].forEach(function (name) {
    if (query.get(name)) args.push('--' + name, query.get(name));
  });
  if (query.has('showcase')) args.push('--showcase');
  Module.arguments = args;

  // --- the data folder: IndexedDB through emscripten's IDBFS -------------
  Module.altarSaving = true;
  Module.altarSavingOff = function (why) {
    if (!Module.altarSaving) return;
    Module.altarSaving = false;
    console.warn('altar-dash: saving is off (' + why + ')');
    var n = el('notice');
    n.textContent = 'This browser window cannot keep saved data (private browsing?). ' +
                    'You can play, but progress is lost when the page closes.';
    n.style.display = 'block';
    setTimeout(function () { n.style.display = 'none'; }, 9000);
  };

  var syncing = false, again = false, failures = 0;
  Module.altarSyncs = 0;
  // Copies the data folder to IndexedDB. Called by the game after every
  // commit and file write; a call while a copy runs starts one more after
  // it, so the last write is always in the last copy.
  Module.altarSync = function () {
    if (!Module.altarSaving || !Module.altarMounted) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        // A file the copy listed can be gone by the time it is read (a
        // temporary renamed away): try again, a few times.
        console.warn('altar-dash: saving to IndexedDB failed: ' + err);
        if (++failures <= 3) again = true;
      } else {
        failures = 0;
        Module.altarSyncs++;
      }
      if (again) { again = false; Module.altarSync(); }
    });
  };
  Module.altarSyncPending = function () { return syncing || again; };
  var flush = function () { if (Module.altarMounted) Module.altarSync(); };
  document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
  window.addEventListener('pagehide', flush);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    var reachable = typeof indexedDB !== 'undefined' && indexedDB !== null;
    if (!reachable) { Module.altarSavingOff('no IndexedDB'); return; }
    try { FS.mount(IDBFS, {}, DATA); } catch (e) { Module.altarSavingOff(e); return; }
    addRunDependency('altar-data');
    FS.syncfs(true, function (err) {
      if (err) Module.altarSavingOff(err);
      else Module.altarMounted = true;
      removeRunDependency('altar-data');
    });
  });

  // --- loading: download, compile, start -----------------------------------
  var setProgress = function (fraction, what) {
    var fill = document.querySelector('#loading .fill');
    if (fill) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (what) document.querySelector('#loading .what').textContent = what;
  };
  // The program's bytes are most of the download: read them as a stream to
  // show how far it is, then compile.
  Module.instantiateWasm = function (imports, receive) {
    var file = Module.locateFile ? Module.locateFile('index.wasm', '') : 'index.wasm';
    fetch(file, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('cannot load ' + file + ': ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], got = 0;
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(step.value);
          got += step.value.length;
          setProgress(0.8 * Math.min(1, got / total), 'Loading…');
          return pump();
        });
      };
      return pump();
    }).then(function (bytes) {
      setProgress(0.85, 'Starting…');
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (result) {
      setProgress(0.95, 'Starting…');
      receive(result.instance, result.module);
    }).catch(function (e) {
      setProgress(0, 'Cannot start: ' + e);
      console.error('altar-dash: ' + e);
    });
    return {};
  };
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) setProgress(0.8 + 0.1 * Number(m[1]) / Number(m[2]));
  };
  Module.altarFirstFrame = function () {
    Module.altarFirstFrameMs = performance.now() - Module.altarStartMs;
    console.log('altar-dash: first frame after ' + Math.round(Module.altarFirstFrameMs) + ' ms');
    var l = el('loading');
    if (l) l.style.display = 'none';
  };

  // --- the phone keyboard ----------------------------------------------------
  var field = el('keyboard');
  Module.altarKeyboard = function (show) {
    if (show) { field.value = ''; field.focus({ preventScroll: true }); } else { field.blur(); }
  };
  field.addEventListener('input', function () {
    if (field.value) Module.ccall('AltarWebTextInput', null, ['string'], [field.value]);
    field.value = '';
  });

  // --- a lost WebGL context (a phone backgrounding the tab) -----------------
  // Taking the default away lets the browser give the context back; then the
  // game rebuilds every GPU object before its next frame.
  Module.canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    Module.altarContextLost = true;
    console.warn('altar-dash: WebGL context lost');
  }, false);
  Module.canvas.addEventListener('webglcontextrestored', function () {
    Module.altarContextLost = false;
    Module.altarContextRestored = true;
    console.log('altar-dash: WebGL context restored');
  }, false);
})();
