#pragma once
// File access for the game: the persistent data folder and whole-file reads and writes.
// Writes replace a file atomically (temporary file, sync, rename), so a crash never leaves half a file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The persistent data folder: an explicit override, else $COOKIE_CASCADE_DATA_DIR, else
// $XDG_DATA_HOME/cookie-cascade, else ~/.local/share/cookie-cascade.
std::filesystem::path DefaultDataFolder();

std::optional<std::string> ReadFile(const std::filesystem::path& file);
// Returns false (and logs) when the file could not be written; the old file then stays as it was.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);
// Moves a damaged file out of the way ("name.damaged-N") so that it is kept for inspection.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

}  // namespace engine
