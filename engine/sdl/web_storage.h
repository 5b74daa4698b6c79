#pragma once
// The data folder of the browser build: a folder of the page's file system kept in the browser's
// persistent storage (IndexedDB), read once at start and written back after every file the game
// saves. Each write-back stores the changed files in one IndexedDB transaction, so a saved file
// is there whole, old or new, as with the atomic replace on a disk.
#include <string>

namespace engine::sdl {

inline constexpr const char* kWebDataFolder = "/data";

// Once this tab holds the site's lock on the data (another tab of the game may have it; then
// Module.dataElsewhere(true) is called, and (false) when this one gets it), mounts the folder,
// reads it from the browser's storage and then calls the exported C function `readyFunction`
// (also when the storage cannot be read: the game then starts with no progress). From then on
// every file change of engine::WriteFileAtomic is written back, until another tab takes over
// (Module.cookieStorage.takeOver() in that tab; this one's page is told through
// Module.cookieStopGame and writes nothing more).
void MountWebStorage(const std::string& readyFunction);

}  // namespace engine::sdl
