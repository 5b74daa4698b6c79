#include "engine/sdl/web_storage.h"

#include <emscripten.h>

#include "engine/files.h"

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
      if (err) { s.error = String(err); console.warn('Saved progress not stored in the browser:', err); }
      s.done++;
      if (s.again) pass(); else s.syncing = false;
    });
  };
  pass();
});

EM_JS(void, CookieMountStorage, (const char* folder, const char* ready), {
  var dir = UTF8ToString(folder), readyName = UTF8ToString(ready);
  Module.cookieStorage = { syncing: false, again: false, done: 0, error: null, loaded: false };
  try { FS.mkdir(dir); } catch (e) {}
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, function(err) {
    if (err) { Module.cookieStorage.error = String(err); console.warn('Saved progress not read from the browser:', err); }
    Module.cookieStorage.loaded = true;
    Module['_' + readyName]();
  });
});

}  // namespace

void MountWebStorage(const std::string& readyFunction) {
  SetFileChangedHook([](const std::filesystem::path&) { CookieSyncStorage(); });
  CookieMountStorage(kWebDataFolder, readyFunction.c_str());
}

}  // namespace engine::sdl
