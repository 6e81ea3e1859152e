// The page around the game (velorine.js, built from the same C++ as the window): it downloads the
// asset archive, the first screen's part before the game starts and the rest while it runs, keeps the save's folder in the browser's storage, and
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
  const ASSETS = '/assets';    // where the archive goes
  const ARCHIVE = 'newbundle';
  const timings = { start: performance.now() };

  // ---- the archive, in two pieces (tools/webarchive/ArchiveParts.h) ---------------------------
  // newbundle.json describes them. The first piece holds the entries the first screen reads (the
  // manifest, the font, the loading screen's pictures at both sizes) and then the archive's
  // directory; the rest holds every other entry. Only the first piece is downloaded before the
  // game starts: written at its two places in a file of the archive's whole size, it is all the
  // game needs to open the archive and draw the loading screen, so the first frame waits for no
  // more than that, the game's code and its data. The rest is downloaded from the game's first
  // frame on (so that it takes nothing from what that frame waits for) and written in place as it
  // arrives; the game reads an entry of it only once all of it is there, and its loading screen
  // counts the download (src/engine/assets/AssetLoadRequest.cpp).
  const loadingText = document.getElementById('loading');
  const downloads = {};
  const archive = (downloads[ARCHIVE] = { fraction: 0, done: false, error: null, firstEntries: null,
                                          size: 0, inPlace: 0, bytes: null });
  let parts = null, fsReady = false, restStarted = false;
  // What the loading screen will show for this download: the game's count, which the archive's
  // download fills up to 89 %.
  function showCount() {
    if (loadingText) loadingText.textContent = Math.min(89, Math.floor(90 * archive.fraction)) + '%';
  }
  function failed(e) {
    archive.error = String(e && e.message ? e.message : e);
    say('The game\'s art could not be downloaded (' + archive.error + '). Reload the page to try again.');
  }
  async function fetchOk(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response;
  }
  (async function downloadFirstPiece() {
    try {
      parts = await (await fetchOk(ARCHIVE + '.json')).json();
      const first = new Uint8Array(await (await fetchOk(parts.first.file)).arrayBuffer());
      const size = parts.size, head = parts.first.bytes, directory = parts.first.directory;
      if (first.length !== head + (size - directory))
        throw new Error(parts.first.file + ' is ' + first.length + ' bytes, not the ' + (head + size - directory) +
                        ' ' + ARCHIVE + '.json says');
      const bytes = new Uint8Array(size);
      bytes.set(first.subarray(0, head), 0);
      bytes.set(first.subarray(head), directory);
      archive.bytes = bytes;
      archive.size = size;
      archive.inPlace = first.length;
      archive.fraction = archive.inPlace / size;
      archive.firstEntries = new Set(parts.entries);
      timings.firstPieceDownloaded = performance.now() - timings.start;
      showCount();
      placeArchive();
    } catch (e) {
      failed(e);
    }
  })();
  // Into the game's file system once both the first piece and the file system are there; then
  // main may start.
  function placeArchive() {
    if (!archive.bytes || !fsReady) return;
    FS.writeFile(ASSETS + '/' + ARCHIVE, archive.bytes, { canOwn: true });
    archive.bytes = null;
    removeRunDependency('velorine-archive');
  }
  // The rest, written into the file where it belongs as it arrives.
  async function downloadRest() {
    if (restStarted || !parts) return;
    restStarted = true;
    timings.restStarted = performance.now() - timings.start;
    let stream = null;
    try {
      const response = await fetchOk(parts.rest.file);
      const expected = parts.first.directory - parts.first.bytes;
      const reader = response.body.getReader();
      stream = FS.open(ASSETS + '/' + ARCHIVE, 'r+');
      let at = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (at + value.length > expected) throw new Error(parts.rest.file + ' is longer than ' + ARCHIVE + '.json says');
        FS.write(stream, value, 0, value.length, parts.first.bytes + at);
        at += value.length;
        archive.inPlace += value.length;
        archive.fraction = Math.min(0.999, archive.inPlace / archive.size);
      }
      if (at !== expected) throw new Error(parts.rest.file + ' ended after ' + at + ' of ' + expected + ' bytes');
      archive.fraction = 1;
      archive.done = true;
      timings.archiveDownloaded = performance.now() - timings.start;
    } catch (e) {
      failed(e);
    } finally {
      if (stream) FS.close(stream);
    }
  }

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
        if (name === 'first frame') {
          document.getElementById('cover').style.display = 'none';
          downloadRest();
        }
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
