#include "engine/sdl/web_storage.h"

#include <emscripten.h>

#include "engine/files.h"

// The browser's storage refused a write-back (full, or the site's data cleared while playing):
// the game tells the player once that progress is not being kept.
extern "C" EMSCRIPTEN_KEEPALIVE void cookie_web_storage_failed() { engine::SetStorageFailed(true); }

namespace engine::sdl {

namespace {

// Write-backs run one at a time; changes made meanwhile are written by one more pass. The page
// reads Module.cookieStorage (syncing, passes done, last error) to know when all is stored.
EM_JS(void, CookieSyncStorage, (), {
  var s = Module.cookieStorage;
  if (s.syncing) { s.again = true; return; }
  s.syncing = true;
  var pass = function() {
    s.again = false;
    FS.syncfs(false, function(err) {
      if (err) {
        s.error = String(err);
        console.warn('Saved progress not stored in the browser:', err);
        Module['_cookie_web_storage_failed']();
      }
      s.done++;
      if (s.again) pass(); else s.syncing = false;
    });
  };
  pass();
});

// Tabs of one site share its IndexedDB, and each writes its whole copy of the folder back: two
// tabs playing at once would overwrite each other's progress. So the folder is read, and the game
// started, only by the tab that holds the site's lock on it (the Web Locks API, held for the life
// of the game, as the desktop holds its lock on the data folder). A later tab says so through
// Module.dataElsewhere(true) and starts by itself once the first one closes.
EM_JS(void, CookieMountStorage, (const char* folder, const char* ready), {
  var dir = UTF8ToString(folder), readyName = UTF8ToString(ready);
  Module.cookieStorage = { syncing: false, again: false, done: 0, error: null, loaded: false, elsewhere: false };
  var start = function() {
    try { FS.mkdir(dir); } catch (e) {}
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
      if (err) { Module.cookieStorage.error = String(err); console.warn('Saved progress not read from the browser:', err); }
      Module.cookieStorage.loaded = true;
      Module['_' + readyName]();
    });
  };
  if (!navigator.locks || !navigator.locks.request) {
    // Only in a page that is not a secure context (or a very old browser): nothing can guard it.
    console.warn('No Web Locks here: another tab of the game could overwrite the progress of this one');
    start();
    return;
  }
  // Held until the page goes, or until the game has closed and its last save is stored
  // (Module.cookieStorage.release), so a closed game left open in a tab holds no other tab back.
  var held = function() {
    start();
    return new Promise(function(resolve) { Module.cookieStorage.release = resolve; });
  };
  navigator.locks.request('cookie-cascade-data', { ifAvailable: true }, function(lock) {
    if (lock) return held();
    Module.cookieStorage.elsewhere = true;
    if (Module.dataElsewhere) Module.dataElsewhere(true);
    return navigator.locks.request('cookie-cascade-data', function() {
      Module.cookieStorage.elsewhere = false;
      if (Module.dataElsewhere) Module.dataElsewhere(false);
      return held();
    });
  });
});

}  // namespace

void MountWebStorage(const std::string& readyFunction) {
  SetFileChangedHook([](const std::filesystem::path&) { CookieSyncStorage(); });
  CookieMountStorage(kWebDataFolder, readyFunction.c_str());
}

}  // namespace engine::sdl
