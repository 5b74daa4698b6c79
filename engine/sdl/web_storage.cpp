#include "engine/sdl/web_storage.h"

#include <emscripten.h>

#include "engine/app_names.h"
#include "engine/files.h"

// The browser's storage refused a write-back (full, or the site's data cleared while playing):
// the game tells the player once that progress is not being kept.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_storage_failed() { engine::SetStorageFailed(true); }

namespace engine::sdl {

namespace {

// Write-backs run one at a time; changes made meanwhile are written by one more pass. The page
// reads Module.cookieStorage (syncing, passes done, last error) to know when all is stored. A tab
// that has handed the data to another writes nothing more.
EM_JS(void, EngineSyncStorage, (), {
  var s = Module.cookieStorage;
  if (s.stopped) return;
  if (s.syncing) { s.again = true; return; }
  s.syncing = true;
  var pass = function() {
    s.again = false;
    FS.syncfs(false, function(err) {
      if (err) {
        s.error = String(err);
        console.warn('Saved progress not stored in the browser:', err);
        Module['_engine_web_storage_failed']();
      }
      s.done++;
      if (s.again && !s.stopped) pass(); else s.syncing = false;
    });
  };
  pass();
});

// Tabs of one site share its IndexedDB, and each writes its whole copy of the folder back: two
// tabs playing at once would overwrite each other's progress. So the folder is read, and the game
// started, only by the tab that holds the site's lock on it (the Web Locks API, held for the life
// of the game, as the desktop holds its lock on the data folder). A later tab says so through
// Module.dataElsewhere(true) and starts by itself once the first one closes, or at once when the
// player asks it to (Module.cookieStorage.takeOver(), "Play here"): it asks the holder over a
// BroadcastChannel to save and stop (Module.cookieStopGame(false)), and the holder lets the lock go
// once its last save is stored. A holder that does not answer (a tab the phone has frozen in the
// background, whose saves are all stored) has the lock taken from it; should it wake, it learns it
// lost the lock (Module.cookieStopGame(true)) and writes nothing more.
EM_JS(void, EngineMountStorage, (const char* folder, const char* ready, const char* lockName), {
  var dir = UTF8ToString(folder), readyName = UTF8ToString(ready), name = UTF8ToString(lockName);
  var s = Module.cookieStorage = { syncing: false, again: false, done: 0, error: null, loaded: false, elsewhere: false,
                                   holding: false, stopped: false };
  var started = false;
  var start = function() {
    if (started) return;
    started = true;
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
      if (err) { s.error = String(err); console.warn('Saved progress not read from the browser:', err); }
      s.loaded = true;
      if (!s.stopped) Module['_' + readyName]();  // (not when handed over while reading)
    });
  };
  if (!navigator.locks || !navigator.locks.request) {
    // Only in a page that is not a secure context (or a very old browser): nothing can guard it.
    console.warn('No Web Locks here: another tab of the game could overwrite the progress of this one');
    start();
    return;
  }
  var channel = s.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
  // Held until the page goes, until the game has closed and its last save is stored
  // (Module.cookieStorage.release), so a closed game left open in a tab holds no other tab back, or
  // until another tab takes over.
  var held = function() {
    if (started) return undefined;  // (a second grant, after a take-over: nothing to hold)
    s.holding = true;
    s.elsewhere = false;
    if (Module.dataElsewhere) Module.dataElsewhere(false);
    start();
    return new Promise(function(resolve) {
      s.release = function() { s.holding = false; resolve(); };
    });
  };
  var lost = function(e) {
    if (!e || e.name !== 'AbortError' || !s.holding) return;
    s.stopped = true;
    s.holding = false;
    if (Module.cookieStopGame) Module.cookieStopGame(true);
  };
  if (channel) channel.onmessage = function(e) {
    if (e.data !== 'take-over' || !s.holding || s.stopped) return;
    if (Module.cookieStopGame) Module.cookieStopGame(false);  // the game saves as it stops
    (function handOver() {
      if (s.syncing) { setTimeout(handOver, 20); return; }
      s.stopped = true;
      s.release();
    })();
  };
  var queued = typeof AbortController === 'function' ? new AbortController() : null;
  s.takeOver = function() {
    if (!s.elsewhere || s.asking) return;
    s.asking = true;
    if (channel) channel.postMessage('take-over');
    setTimeout(function() {
      if (started) return;
      if (queued) queued.abort();
      navigator.locks.request(name, { steal: true }, held).catch(lost);
    }, 3000);
  };
  navigator.locks.request(name, { ifAvailable: true }, function(lock) {
    if (lock) return held();
    s.elsewhere = true;
    if (Module.dataElsewhere) Module.dataElsewhere(true);
    navigator.locks.request(name, queued ? { signal: queued.signal } : {}, held).catch(lost);
    // A tab whose player chose "Play here" in a tab that had handed over asks at once.
    try {
      if (sessionStorage.getItem('cookie-take-over')) { sessionStorage.removeItem('cookie-take-over'); s.takeOver(); }
    } catch (e) {}
    return undefined;
  }).catch(lost);
});

}  // namespace

void MountWebStorage(const std::string& readyFunction) {
  SetFileChangedHook([](const std::filesystem::path&) { EngineSyncStorage(); });
  // The site's lock on the data, and the channel its tabs talk over, named after the game.
  const std::string lockName = CurrentAppNames().folder + "-data";
  EngineMountStorage(kWebDataFolder, readyFunction.c_str(), lockName.c_str());
}

}  // namespace engine::sdl
