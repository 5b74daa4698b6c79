#pragma once
// The level checker: loads every level file of a content folder and lists what keeps a level from
// loading or from ever being won, each fault with its file, member and index.
#include <filesystem>
#include <string>
#include <vector>

class LevelLoader;

namespace sim {

struct LevelFault {
  std::string file;   // e.g. "Levels/12.json"
  std::string where;  // member, key or cell, as the loader names them
  std::string fault;
  std::string Text() const { return file + ": " + where + ": " + fault; }
};

// Every fault of content/Levels/*.json and of the level numbering against "maxLevel" in
// content/settings.json. Empty when all levels can be loaded and won.
std::vector<LevelFault> CheckLevels(const std::filesystem::path& contentDir);

// The faults of one level file on its own (no numbering, no shared tileset), named by its file name.
std::vector<LevelFault> CheckLevelFile(const std::filesystem::path& file);

// The faults of one loaded level that make it impossible to win (goals the board cannot produce,
// a starting layout that already holds a run, ...). `file` names it in the faults.
std::vector<LevelFault> CheckLoadedLevel(const LevelLoader& level, const std::string& file);

}  // namespace sim
