#pragma once
// Where the game's content folder is, for the game and the simulator alike: --content, else
// $COOKIE_CASCADE_CONTENT_DIR, else the folder installed beside the executable (found relative to
// the executable's own location, so a prefix moved as a whole still works), else, for an
// executable still in its build folder, the source tree's content. No absolute install path is
// compiled in.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cookie_app {

inline constexpr const char* kContentEnvironment = "COOKIE_CASCADE_CONTENT_DIR";

struct ContentSearch {
  std::filesystem::path executable;         // the running program's own file
  std::string fromEnvironment;              // $COOKIE_CASCADE_CONTENT_DIR, empty when unset
  std::filesystem::path installedRelative;  // from the executable's folder to the installed content
  std::filesystem::path buildFolder;        // the build folder the executable was made in
  std::filesystem::path sourceContent;      // that build's source tree content
};

// The search as this executable was built and installed, read from the process itself.
ContentSearch ThisProgramsContentSearch();

// True for a folder that holds a "Levels" folder.
bool IsContentFolder(const std::filesystem::path& folder);

struct ContentFound {
  std::optional<std::filesystem::path> folder;
  // Without a folder: one line saying what was looked at and what to do.
  std::string error;
};
ContentFound FindContentFolder(const ContentSearch& search);

}  // namespace cookie_app
