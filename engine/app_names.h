#pragma once
// The names of the game the engine runs, handed in by the game once at start-up, before the engine
// looks for a folder, a font or a trace switch: the engine itself knows no game. Until then every
// name is empty and the engine reads no variable, names no default folder, and draws every sprite
// on one layer.
#include <string>
#include <vector>

namespace engine {

struct AppNames {
  // The player's name for the game: the window's title, the desktop's name for it, and who is said
  // to hold the data folder when a second copy is started.
  std::string title;
  // The same as a file name: the folder under $XDG_DATA_HOME (~/.local/share) and $XDG_CACHE_HOME
  // (~/.cache), the data folder's lock file "<folder>.lock", and the browser's lock on its storage
  // "<folder>-data".
  std::string folder;
  // Environment variables: the data folder outright, the cache folder outright, a font file to
  // draw text with, and the switch that prints the marks on the way to the first frame.
  std::string dataFolderVariable, cacheFolderVariable, fontVariable, startupTraceVariable;
  // What the desktop is told keeps its screensaver off while the game holds it off.
  std::string screensaverReason;
  // The world's sprites draw in this order of layers (see SceneRenderer::SetSortingLayers).
  std::vector<std::string> sortingLayers;
};

// Replaces the names in use; called before anything else runs, or by a test for its own.
void SetAppNames(AppNames names);
const AppNames& CurrentAppNames();
// The value of the environment variable `name`; null when `name` is empty or the variable is unset
// or empty.
const char* GetEnvironment(const std::string& name);

}  // namespace engine
