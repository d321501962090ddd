// The page's side of the game: the loading bar while the files arrive, the lasting save on
// IndexedDB, and the command line from the address (?args=--bot%20--levels%202).
(function () {
  'use strict';
  const SAVE = '/save';
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');

  function args() {
    const q = new URLSearchParams(location.search).get('args');
    return q ? q.split(/\s+/).filter(Boolean) : [];
  }

  // Writes are copied to IndexedDB a moment after the last one, and at once when the page
  // is hidden or closed, so a burst of writes costs one copy.
  let syncTimer = 0, syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      window.glowLastSync = err ? 'error: ' + err : Date.now();
      if (err) console.warn('glowrun: saving to IndexedDB failed:', err);
      if (again) { again = false; sync(); }
    });
  }
  function syncSoon() {
    clearTimeout(syncTimer);
    syncTimer = setTimeout(sync, 250);
  }
  document.addEventListener('visibilitychange', () => { if (document.hidden) sync(); });
  window.addEventListener('pagehide', sync);

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args(),
    print: (t) => console.log(t),
    printErr: (t) => console.log(t),
    setStatus: (t) => {
      // "Downloading data... (12/34)"
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (t) status.textContent = t.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
    glowFilesChanged: syncSoon,
    preRun: [() => {
      ENV.GLOW_DATA_DIR = SAVE;
      ENV.GLOW_CONFIG_DIR = SAVE + '/config';
      FS.mkdir(SAVE);
      FS.mount(IDBFS, {}, SAVE);
      addRunDependency('glow-save');
      FS.syncfs(true, (err) => {
        if (err) console.warn('glowrun: reading the save from IndexedDB failed:', err);
        removeRunDependency('glow-save');
      });
    }],
    onRuntimeInitialized: () => {
      fill.style.width = '100%';
      loading.style.display = 'none';
      window.glowStarted = performance.now();
      Module.callMain(Module.arguments);
      // The first of the game's frames runs on the next animation frame.
      requestAnimationFrame(() => requestAnimationFrame(() => { window.glowFirstFrame = performance.now(); }));
      // SDL sizes a resizable window's canvas to the page on a resize: start filled.
      window.dispatchEvent(new Event('resize'));
    },
  };
  window.onerror = (msg) => { status.textContent = 'Glow Run could not start: ' + msg; };
})();
