// The page around the game (velorine.js, built from the same C++ as the window): it downloads the
// asset archive while the game starts, keeps the save's folder in the browser's storage, and
// answers what the game asks of the page (src/engine/core/BrowserPage.h, src/app/lib/BrowserLoop.h).
'use strict';
(function () {
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');
  function say(text) {
    notice.textContent = text;
    notice.style.display = 'flex';
  }

  // The game's threads are Web Workers sharing its memory, which browsers allow only on a page
  // that is cross-origin isolated (make serve-web sends the two headers that make it so).
  if (!self.crossOriginIsolated) {
    say('Velorine needs a cross-origin isolated page (the headers Cross-Origin-Opener-Policy: ' +
        'same-origin and Cross-Origin-Embedder-Policy: require-corp). Serve it with make serve-web.');
    return;
  }

  const SAVE = '/save';        // the data folder, kept in IndexedDB
  const ASSETS = '/assets';    // where the archive goes once downloaded
  const ARCHIVE = 'newbundle';
  const timings = { start: performance.now() };

  // ---- the archive's download, begun at once, beside the game's own files -------------------
  // The loading screen's own art and font are in the archive, so the game's first frame waits for
  // it: main starts once it is in place. Until then the page counts the download where the loading
  // screen will count on: the download is the first half of the count (as the game's loader has
  // it, src/engine/assets/AssetLoadRequest.cpp), the reading the second.
  const loadingText = document.getElementById('loading');
  function showCount() {
    if (loadingText) loadingText.textContent = Math.floor(50 * archive.fraction) + '%';
  }
  const downloads = {};
  const archive = (downloads[ARCHIVE] = { fraction: 0, done: false, error: null, bytes: null, received: 0 });
  (async function download() {
    try {
      const response = await fetch(ARCHIVE);
      if (!response.ok) throw new Error(ARCHIVE + ': HTTP ' + response.status);
      const total = Number(response.headers.get('Content-Length')) || 0;
      const reader = response.body.getReader();
      const parts = [];
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        archive.received += value.length;
        if (total) archive.fraction = Math.min(0.999, archive.received / total);
        showCount();
      }
      const bytes = new Uint8Array(archive.received);
      let at = 0;
      for (const part of parts) { bytes.set(part, at); at += part.length; }
      archive.bytes = bytes;
      timings.archiveDownloaded = performance.now() - timings.start;
      placeArchive();
    } catch (e) {
      archive.error = String(e && e.message ? e.message : e);
      say('The game\'s art could not be downloaded (' + archive.error + '). Reload the page to try again.');
    }
  })();
  // Into the game's file system once both the bytes and the file system are there.
  function placeArchive() {
    if (!archive.bytes || !fsReady) return;
    FS.writeFile(ASSETS + '/' + ARCHIVE, archive.bytes, { canOwn: true });
    archive.bytes = null;
    archive.fraction = 1;
    archive.done = true;
    showCount();
    removeRunDependency('velorine-archive');
  }
  let fsReady = false;

  // ---- the save: a folder in IndexedDB, read back before main and written after each save ----
  let syncing = false, again = false, timer = 0, persistedAt = 0;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    const startedAt = Date.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('velorine: the save could not be stored in the browser:', err);
      else persistedAt = startedAt;
      timings.lastPersist = performance.now() - timings.start;
      if (again) { again = false; persist(); }
    });
  }
  // IndexedDB writes are asynchronous: those begun as the page closes may never finish. So a
  // closing page also copies the files written since the last stored copy into localStorage,
  // which writes at once, and the next start puts them back over what IndexedDB held.
  const JOURNAL = 'velorine-save-journal';
  function journalChanges() {
    const files = {};
    (function walk(dir) {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) walk(path);
        else if (stat.mtime.getTime() >= persistedAt) {
          const bytes = FS.readFile(path);
          let text = '';
          for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          files[path] = btoa(text);
        }
      }
    })(SAVE);
    try {
      if (Object.keys(files).length) localStorage.setItem(JOURNAL, JSON.stringify(files));
    } catch (e) {
      console.warn('velorine: the last save could not be kept for the next start:', e);
    }
  }
  function replayJournal() {
    let files = null;
    try { files = JSON.parse(localStorage.getItem(JOURNAL) || 'null'); } catch (e) { files = null; }
    if (!files) return;
    for (const path in files) {
      if (!path.startsWith(SAVE + '/')) continue;
      const text = atob(files[path]), bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes);
    }
    localStorage.removeItem(JOURNAL);
    persist();
  }

  let running = false;
  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', SAVE, '--assets', ASSETS, '--resources', '/data'],
    preRun: [function () {
      FS.mkdir(SAVE);
      FS.mount(IDBFS, {}, SAVE);
      FS.mkdir(ASSETS);
      addRunDependency('velorine-archive');
      addRunDependency('velorine-save');
      FS.syncfs(true, function (err) {
        if (err) console.warn('velorine: the stored save could not be read:', err);
        persistedAt = Date.now();
        replayJournal();
        removeRunDependency('velorine-save');
      });
      fsReady = true;
      placeArchive();
    }],
    onRuntimeInitialized: function () { running = true; timings.main = performance.now() - timings.start; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    velorinePage: {
      downloads: downloads,
      timings: timings,
      // After a write into the data folder: stored soon, once for a burst of writes.
      persistSoon: function () {
        clearTimeout(timer);
        timer = setTimeout(persist, 50);
      },
      // The share sheet's stand-in: the file as a download the player keeps.
      download: function (name, bytes, type) {
        const url = URL.createObjectURL(new Blob([bytes], { type: type }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
      },
      // The game's start-up milestones, at the page's clock (ms since the page began to load).
      milestones: {},
      milestone: function (line) {
        const name = line.replace(/ [-0-9.]+ ms$/, '');
        if (!(name in this.milestones)) this.milestones[name] = performance.now();
        if (name === 'first frame') document.getElementById('cover').style.display = 'none';
      },
      // The state dump of a scripted run (docs/automation.md), for the page's test and the console.
      dump: function () {
        const text = running ? UTF8ToString(Module._velorine_dump()) : '';
        return text ? JSON.parse(text) : null;
      },
      ended: function (status) {
        running = false;
        persist();
        say(status === 0 ? 'Velorine has ended. Reload the page to play again.'
                         : 'Velorine had to stop (status ' + status + '). Reload the page to play again.');
      },
    },
  };

  // A hidden page gets no frames: the game hears of it at once and stands still, saving as on the
  // window's focus loss; a page closed saves as on quitting.
  document.addEventListener('visibilitychange', function () {
    if (!running) return;
    if (document.hidden) Module._velorine_page_hidden(); else Module._velorine_page_shown();
  });
  // The first of the events a closing or reloading page gets, before the browser's own clean-up
  // (its threads stopped) and the game's sound and window handlers.
  let closed = false;
  function closing() {
    if (!running || closed) return;
    closed = true;
    Module._velorine_page_closing();
    journalChanges();
    persist();
  }
  window.addEventListener('beforeunload', closing);
  window.addEventListener('pagehide', closing);
  // A page brought back from the browser's history cache has a game that already quit.
  window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });
  // Keys go to the game without the page scrolling or going back.
  window.addEventListener('keydown', function (e) {
    if (['Backspace', ' ', 'ArrowUp', 'ArrowDown', 'Tab'].includes(e.key)) e.preventDefault();
  });
  canvas.focus();

  const script = document.createElement('script');
  script.src = 'velorine.js';
  script.onerror = function () { say('velorine.js could not be loaded.'); };
  document.body.appendChild(script);
})();
