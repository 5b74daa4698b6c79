/*
 * Settles which folder the game reads its levels, pictures and sounds from.
 * ThisProgramsContentSearch collects the candidates from the process and the build's macros.
 * FindContentFolder works from that struct and the disk alone, so a search filled in by hand goes
 * the same way, and the first candidate accepted by IsContentFolder wins.
 */
#include "app/content_folder.h"

#include <cstdlib>

namespace cookie_app {

namespace fs = std::filesystem;

ContentSearch ThisProgramsContentSearch() {
  ContentSearch s;
  std::error_code ec;
  // When the link cannot be read this gives an empty path, which FindContentFolder treats as an
  // unknown executable.
  s.executable = fs::read_symlink("/proc/self/exe", ec);
  if (const char* env = std::getenv(kContentEnvironment)) s.fromEnvironment = env;
#ifdef COOKIE_CONTENT_FROM_BINDIR
  s.installedRelative = COOKIE_CONTENT_FROM_BINDIR;
#endif
#ifdef COOKIE_BUILD_FOLDER
  s.buildFolder = COOKIE_BUILD_FOLDER;
  s.sourceContent = COOKIE_SOURCE_CONTENT_DIR;
#endif
  return s;
}

bool IsContentFolder(const fs::path& folder) {
  std::error_code ec;
  return !folder.empty() && fs::is_directory(folder / "Levels", ec);
}

namespace {
// True when `file` lies somewhere under `folder` (both made absolute, links resolved).
bool Inside(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  const fs::path d = fs::weakly_canonical(folder, ec);
  if (ec || d.empty()) return false;
  // Compared element by element, so with /a/build as the folder, /a/build/app/game gives app/game,
  // while /a/build2/game gives ../build2/game and counts as outside.
  const fs::path relative = f.lexically_relative(d);
  return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

ContentFound FindContentFolder(const ContentSearch& s) {
  if (!s.fromEnvironment.empty()) {
    // A folder named in the environment is final: without Levels the search ends in an error
    // instead of quietly playing other content.
    if (IsContentFolder(s.fromEnvironment)) return {fs::path(s.fromEnvironment), {}};
    return {std::nullopt, std::string(kContentEnvironment) + ": \"" + s.fromEnvironment +
                              "\" is not a content folder (it holds no Levels folder)"};
  }
  std::vector<std::string> looked;
  if (!s.executable.empty() && !s.installedRelative.empty()) {
    const fs::path installed = (s.executable.parent_path() / s.installedRelative).lexically_normal();
    if (IsContentFolder(installed)) return {installed, {}};
    looked.push_back(installed.string());
  }
  // A build tree's executables read the content from the source tree they were built from.
  if (!s.buildFolder.empty() && Inside(s.executable, s.buildFolder)) {
    if (IsContentFolder(s.sourceContent)) return {s.sourceContent, {}};
    looked.push_back(s.sourceContent.string());
  }
  std::string where;
  for (const auto& l : looked) where += (where.empty() ? "" : ", ") + l;
  return {std::nullopt, "the game's content folder is missing (looked in " + (where.empty() ? "no folder" : where) +
                            "); reinstall the game, or give --content DIR or " + kContentEnvironment + "=DIR"};
}

}  // namespace cookie_app
