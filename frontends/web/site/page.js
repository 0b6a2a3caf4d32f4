// The page's own script: it sizes the canvas, feeds the game the player's pointer and keys, shows
// the loading cover and what the game says on the page, coordinates the tabs that save, keeps a
// second copy of the save and registers the service worker. It runs from a file of its own, never
// inline, so that the page's policy lets no inline script run (index.html); the staging fills in
// the build's hash and sizes and minifies it like the game's glue.
var canvas = document.getElementById('canvas');
// On the window too, so that a look from outside (a test, a bug report) can tell which build runs.
var BUILD = window.BUILD = '@BUILD@';
var cover = document.getElementById('cover');
var message = document.getElementById('message');
var bar = document.querySelector('#bar > div');

// Until the first frame a cover shows how much of the download has arrived; where the game
// cannot run it says why, on the page.
function fail(text) {
  cover.hidden = false;
  cover.className = 'failed';
  message.textContent = text;
}
var downloadBytes = { wasm: 0, data: 0 };
var expectedBytes = { wasm: @WASM_BYTES@, data: @DATA_BYTES@ };
function showProgress() {
  var done = downloadBytes.wasm + downloadBytes.data;
  var total = expectedBytes.wasm + expectedBytes.data;
  bar.style.width = Math.min(100, Math.round((100 * done) / total)) + '%';
}
var firstFrameSeen = false;
// Called by the game once its first frame is on the screen.
window.edgefallFirstFrame = function () {
  canvas.style.visibility = '';
  cover.hidden = true;
  if (!firstFrameSeen) {
    firstFrameSeen = true;
    registerWorker();
  }
};
// Called by the game where it cannot run.
window.edgefallFail = fail;

// The drawing buffer follows the canvas's size on screen in device pixels, up to three of them
// per CSS pixel (the densest phones), so the game's text is as sharp as the page's. A device
// that cannot hold the frame rate at that density is told by the game, which measures its
// frames; the buffer then steps down half a pixel per CSS pixel at a time, never below one.
var mostPixelsPerCssPixel = 3;
function pixelsPerCssPixel() {
  return Math.min(window.devicePixelRatio || 1, mostPixelsPerCssPixel);
}
// The game reads the canvas's size each frame from here (its buffer's width and height, its width
// in CSS pixels), measured as it changes: reading the layout inside a frame makes the browser redo
// it on the spot.
var view = [1, 1, 1];
function fitCanvas() {
  var ratio = pixelsPerCssPixel();
  var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
  var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  var box = canvas.getBoundingClientRect();
  view = [canvas.width, canvas.height, box.width];
}
window.edgefallView = function () { return view; };
window.edgefallStepDensityDown = function () {
  var ratio = pixelsPerCssPixel();
  if (ratio <= 1) return;
  mostPixelsPerCssPixel = Math.max(1, ratio - 0.5);
  console.info('drawing at ' + mostPixelsPerCssPixel + ' pixels per CSS pixel: this device cannot hold 60 frames a second at ' + ratio);
  fitCanvas();
};
window.addEventListener('resize', fitCanvas);
fitCanvas();

// One pointer drives the game: the mouse, or the first finger on the screen.
var activePointer = null;
function send(event, down) {
  if (!Module.calledRun) return;
  var box = canvas.getBoundingClientRect();
  var x = (event.clientX - box.left) * (canvas.width / box.width);
  var y = canvas.height - (event.clientY - box.top) * (canvas.height / box.height);
  Module._edgefall_pointer(down ? 1 : 0, x, y);
}
canvas.addEventListener('pointerdown', function (event) {
  if (activePointer !== null || !event.isPrimary) return;
  activePointer = event.pointerId;
  canvas.setPointerCapture(event.pointerId);
  send(event, true);
  event.preventDefault();
});
canvas.addEventListener('pointermove', function (event) {
  if (activePointer === null ? !event.isPrimary : event.pointerId !== activePointer) return;
  send(event, activePointer !== null);
});
function release(event) {
  if (event.pointerId !== activePointer) return;
  activePointer = null;
  send(event, false);
}
canvas.addEventListener('pointerup', release);
canvas.addEventListener('pointercancel', release);
canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
// The wheel scrolls the level map, in canvas pixels (a line counts as 40 CSS pixels).
canvas.addEventListener('wheel', function (event) {
  if (!Module.calledRun) return;
  var lines = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? canvas.clientHeight : 1;
  Module._edgefall_wheel(event.deltaY * lines * (canvas.width / canvas.getBoundingClientRect().width));
  event.preventDefault();
}, {passive: false});

// The keys go to the game by name; it knows which it takes (arrows and WASD, Z, Backspace, R, H, M).
// Not while the progress code box is open: what is typed there is the code.
window.addEventListener('keydown', function (event) {
  if (!Module.calledRun || event.repeat || event.ctrlKey || event.metaKey || event.altKey || !codeBox.hidden) return;
  // The name as C text in the game's memory, for the call only (the glue's ccall would do the same
  // for more than its weight).
  var size = Module.lengthBytesUTF8(event.key) + 1;
  var key = Module._malloc(size);
  Module.stringToUTF8(event.key, key, size);
  Module._edgefall_key(key);
  Module._free(key);
  // Backspace and the arrows must not leave the page or scroll it.
  if (event.key === 'Backspace' || event.key.indexOf('Arrow') === 0) event.preventDefault();
});

// The edges that a notch or a system bar covers, in CSS pixels: left, top, right, bottom. A
// notice at the bottom (a second tab's, below) counts as covered too, so the board stays above it.
var safeArea = document.getElementById('safe-area');
var tabNotice = document.getElementById('tab-notice');
var safeInsets = [0, 0, 0, 0];
function measureSafeArea() {
  var style = getComputedStyle(safeArea);
  var notice = tabNotice.hidden ? 0 : canvas.clientHeight - tabNotice.getBoundingClientRect().top;
  safeInsets = [parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingTop) || 0,
                parseFloat(style.paddingRight) || 0, Math.max(parseFloat(style.paddingBottom) || 0, notice)];
}
window.addEventListener('resize', measureSafeArea);
measureSafeArea();
window.edgefallSafeInsets = function () { return safeInsets; };

// The game asks for the screen to stay on while it runs; browsers with the Wake Lock API grant
// it to a visible page and drop it when the page is hidden, so it is asked for again on return.
var wakeLock = null;
var wantAwake = false;
function requestWakeLock() {
  if (!wantAwake || wakeLock || !('wakeLock' in navigator) || document.visibilityState !== 'visible') return;
  navigator.wakeLock.request('screen').then(function (lock) {
    wakeLock = lock;
    lock.addEventListener('release', function () { wakeLock = null; });
  }).catch(function () { /* refused (no permission, low battery): the game plays on */ });
}
window.edgefallKeepAwake = function (on) {
  wantAwake = on;
  if (on) requestWakeLock();
  else if (wakeLock) wakeLock.release();
};
document.addEventListener('visibilitychange', requestWakeLock);

// The progress code's box, over the game's settings: the game hands it a code to show for
// copying, or asks it for one to take in (web_page.cpp). A page may not read the clipboard
// without asking, but a player can always paste into a field; writing it needs no asking where
// the page is a secure context, and elsewhere the player copies the selected code by hand.
var codeBox = document.getElementById('code-box');
var codeField = document.getElementById('code-field');
var codeStatus = document.getElementById('code-status');
var codeCopy = document.getElementById('code-copy');
var codeTake = document.getElementById('code-take');
function openCodeBox(pasting, text) {
  codeBox.hidden = false;
  codeField.value = text;
  codeField.readOnly = !pasting;
  codeField.placeholder = pasting ? 'Paste a progress code here' : '';
  codeCopy.hidden = pasting;
  codeTake.hidden = !pasting;
  codeStatus.textContent = '';
  codeField.focus();
  codeField.select();
}
function closeCodeBox() {
  codeBox.hidden = true;
  canvas.focus();
}
function copyCode() {
  codeField.select();
  function byHand() { codeStatus.textContent = 'Select the code and copy it.'; }
  if (!navigator.clipboard || !navigator.clipboard.writeText) return byHand();
  navigator.clipboard.writeText(codeField.value).then(function () { codeStatus.textContent = 'Copied.'; }, byHand);
}
window.edgefallShowCode = function (code) {
  openCodeBox(false, code);
  copyCode();
};
window.edgefallAskCode = function () { openCodeBox(true, ''); };
window.edgefallPastedCode = function () { return codeField.value; };
codeCopy.addEventListener('click', copyCode);
document.getElementById('code-close').addEventListener('click', closeCodeBox);
document.getElementById('code-form').addEventListener('submit', function (event) {
  event.preventDefault();
  closeCodeBox();
  Module._edgefall_code_pasted();
});

// A read-only look at the game for tests, as JSON text (edgefall_state in web_page.cpp lists
// what it holds), e.g.
// {"level":1,"completion":0.5000,"savedLevel":1,"moving":false,"completed":false,"firstFrameMs":412.3,
//  "swipes":1,"best":null,...,"view":[390.0,844.0],"board":[24.1,310.2,365.9,690.4],
//  "bar":[98.0,40.1,292.0,101.3],"buttons":[[12.0,44.0,60.0,92.0],...],"buttonLabels":["Close",...]}.
window.edgefall = {
  state: function () { return Module.calledRun ? Module.UTF8ToString(Module._edgefall_state()) : '{}'; }
};

// Every file of the game carries the build's hash, so a cached page and a newer server never
// mix their files (sw.js).
function locate(file) { return file + '?v=' + BUILD; }

// The game's code, content and glue all download at once from the start: the code is compiled
// while it streams in (a copy of the stream counts what arrived), and the glue runs once the
// content is here, for the game to take it as it starts (page_content.h).
var canRun = Boolean(window.WebAssembly) && typeof WebGL2RenderingContext !== 'undefined';
function download(file, counter) {
  return fetch(locate(file), { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
    if (!response.body || !response.body.tee) return response;
    var streams = response.body.tee();
    var reader = streams[1].getReader();
    (function count() {
      reader.read().then(function (chunk) {
        if (chunk.done) return;
        downloadBytes[counter] += chunk.value.length;
        showProgress();
        count();
      }, function () {});
    })();
    return new Response(streams[0], { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  });
}
function loadFailed(error) {
  console.error(error);
  fail('The game could not be loaded. Check the connection and reload the page.');
}
var compiledCode = canRun ? download('edgefall.wasm', 'wasm').then(function (response) {
  if (!WebAssembly.compileStreaming) return response.arrayBuffer().then(WebAssembly.compile);
  return WebAssembly.compileStreaming(new Response(response.body, { headers: { 'Content-Type': 'application/wasm' } }));
}) : null;
var content = canRun ? download('edgefall.data', 'data').then(function (response) { return response.arrayBuffer(); }) : null;
// Failures are reported once the game starts loading, by whichever waits on them.
if (canRun) {
  compiledCode.catch(function () {});
  content.catch(function () {});
}

// On the window, where the glue (a script of its own) finds it; the rest of this script is its own.
window.Module = {
  canvas: canvas,
  locateFile: locate,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  instantiateWasm: function (imports, done) {
    compiledCode.then(function (code) {
      return WebAssembly.instantiate(code, imports).then(function (instance) { done(instance, code); });
    }).catch(loadFailed);
    return {};
  },
  onAbort: function () { fail('The game stopped unexpectedly. Reload the page to play on.'); }
};

// The drawing context too is made while the game downloads: a slow phone takes a quarter of a
// second over it, time the game would otherwise spend before its first frame. It asks for what
// the game asks for (MakeWebGlContext in web_page.cpp), and the game's request then gets this one.
// Until the first frame the canvas stays hidden under the cover: a browser that composites the
// page without a GPU would otherwise copy the blank drawing back at every paint meanwhile.
if (canRun) {
  setTimeout(function () {
    if (!firstFrameSeen) canvas.style.visibility = 'hidden';
    try {
      canvas.getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: true, premultipliedAlpha: true,
                                    preserveDrawingBuffer: false, powerPreference: 'default',
                                    failIfMajorPerformanceCaveat: false });
    } catch (error) { /* the game asks again and says why it cannot run */ }
  }, 0);
}

// The sound's audio context is made while the game downloads: made on the first touch it would
// freeze that frame on a slow phone. It waits suspended until a gesture lets it play (web_audio.cpp).
if (canRun) {
  setTimeout(function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    try {
      if (Context) Module.audioContext = new Context();
    } catch (error) { /* the game makes one on the first touch */ }
  }, 0);
}

// The game draws with WebGL 2; without it the page says so instead of staying blank. (A browser
// that has WebGL 2 but refuses a context is told by the game itself.)
var started = false;
function start() {
  if (started) return;
  started = true;
  if (!canRun) {
    fail('Edgefall needs WebGL 2, which this browser does not offer (or has turned off). ' +
         'A current Chrome, Firefox, Safari or Edge runs it.');
    return;
  }
  content.then(function (bytes) {
    Module.content = bytes;
    var script = document.createElement('script');
    script.src = locate('edgefall.js');
    script.onerror = function () { fail('The game could not be loaded. Check the connection and reload the page.'); };
    document.body.appendChild(script);
  }).catch(loadFailed);
}

// With Web Locks one tab saves, the holder of "edgefall-save"; another plays on without saving
// and takes over once the lock comes to it. Without (plain HTTP) every tab saves, merging first.
var saveLock = 'none';
var lockedOut = false;
var notSaving = null;
var retry = 0;
function showNotice(text) {
  tabNotice.textContent = text;
  tabNotice.hidden = !text;
  measureSafeArea();
}
function showSaving() {
  showNotice(notSaving ? 'Progress is not being saved: ' + notSaving + '. The game tries again.' : '');
}
function holdLock() {
  saveLock = 'held';
  if (lockedOut) {
    lockedOut = false;
    Module._edgefall_take_over_saving();
    showSaving();
  }
  return new Promise(function () {});
}
// Asked by the game when it makes its store.
window.edgefallMaySave = function () {
  lockedOut = saveLock === 'waiting';
  if (lockedOut) showNotice('Edgefall is open in another tab. Progress here is not saved.');
  return !lockedOut;
};
// Why the game's store cannot save (null once it can), retried every few seconds meanwhile.
window.edgefallNotSaving = function (why) {
  notSaving = why;
  clearInterval(retry);
  if (why) retry = setInterval(function () { Module._edgefall_retry_save(); }, 5000);
  if (!lockedOut) showSaving();
};

// A second copy of the save in IndexedDB, put back before the game starts if local storage lost it.
var saveKey = 'edgefall.prefs';
var copies = new Promise(function (done) {
  setTimeout(done, 1500, null);
  try {
    var request = indexedDB.open('edgefall', 1);
    request.onupgradeneeded = function () { request.result.createObjectStore('saves'); };
    request.onsuccess = function () { done(request.result); };
    request.onerror = function () { done(null); };
  } catch (error) {
    done(null);
  }
});
var copyStore = null;
// A save made before the copy's database is open waits for it, the newest one alone.
var pendingCopy = null;
function keepCopy(text) {
  try {
    copyStore.transaction('saves', 'readwrite').objectStore('saves').put(text, saveKey);
  } catch (error) {}
}
window.edgefallKeepSecondCopy = function (key, text) {
  if (key !== saveKey) return;
  if (copyStore) keepCopy(text);
  else pendingCopy = text;
};
copies.then(function (db) {
  copyStore = db;
  if (db && pendingCopy !== null) keepCopy(pendingCopy);
  pendingCopy = null;
});
function hasSave() {
  try {
    return localStorage.getItem(saveKey) !== null;
  } catch (error) {
    return false;
  }
}
// With the save in local storage the game starts at once; only a lost one waits for the copy.
var restored = hasSave() ? Promise.resolve() : copies.then(function (db) {
  return new Promise(function (done) {
    try {
      if (!db || localStorage.getItem(saveKey) !== null) return done();
      var get = db.transaction('saves').objectStore('saves').get(saveKey);
      get.onsuccess = function () {
        if (typeof get.result === 'string') localStorage.setItem(saveKey, get.result);
        done();
      };
      get.onerror = function () { done(); };
    } catch (error) {
      done();
    }
  });
});
function startWithSave() { restored.then(start); }

try {
  navigator.locks.request('edgefall-save', { ifAvailable: true }, function (lock) {
    if (lock) {
      startWithSave();
      return holdLock();
    }
    saveLock = 'waiting';
    startWithSave();
    navigator.locks.request('edgefall-save', holdLock).catch(function () {});
  }).catch(startWithSave);
} catch (error) {
  startWithSave();
}

// Installed, the game opens and plays with no network: the service worker keeps this build.
// It is registered after the first frame, so that it never competes with the game's download.
function registerWorker() {
  // The browser is asked to keep the save through its clean-ups.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (error) {
    console.warn('offline play is not available: ' + error.message);
  });
}
