// The level files of a content folder: each loaded on its own, the numbering against "maxLevel",
// the tile names every file must share and the pictures they name. What one loaded level cannot do
// is in loaded_level_check.cpp.
#include "app/sim/level_check.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/whole_number.h"
#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace sim {

namespace {

std::optional<int> LevelNumber(const fs::path& file) {
  const std::string stem = file.stem().string();
  if (stem.empty() || stem.size() > 6 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      stem[0] == '0')
    return std::nullopt;
  return whole_number::Parse<int>(stem);
}

// An installed game leaves out the level editor's tile pictures (their folder, "tileset/", is not
// there at all); a content folder that has the folder must have every picture in it.
bool EditorPicturesShipped(const fs::path& levels, const std::string& image) {
  const fs::path relative(image);
  if (std::distance(relative.begin(), relative.end()) < 2) return true;
  std::error_code ec;
  return fs::exists(levels / *relative.begin(), ec);
}

// Tile id to image path, read from either form of the tileset.
std::map<std::string, std::string> TileImages(const json& root) {
  std::map<std::string, std::string> images;
  if (!root.contains("tilesets") || !root["tilesets"].is_array() || root["tilesets"].empty()) return images;
  const json& tiles = root["tilesets"][0].value("tiles", json());
  if (tiles.is_object()) {
    for (auto it = tiles.begin(); it != tiles.end(); ++it)
      if (it.value().is_object() && it.value().value("image", json()).is_string()) images[it.key()] = it.value()["image"];
  } else if (tiles.is_array()) {
    for (const json& t : tiles)
      if (t.is_object() && t.value("id", json()).is_number_integer() && t.value("image", json()).is_string())
        images[std::to_string(t["id"].get<int64_t>())] = t["image"];
  }
  return images;
}

// A headless world holding nothing but a level loader.
struct LoaderScratch {
  fs::path dataDir;
  // The folder is removed afterwards: nothing in it need wait for the disk.
  std::optional<engine::UnsyncedFolder> unsynced;
  std::unique_ptr<engine::World> world;
  LevelLoader* loader = nullptr;
  explicit LoaderScratch(const fs::path& contentDir) {
    static int serial = 0;
    dataDir = fs::temp_directory_path() /
              ("cookie-level-check-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    unsynced.emplace(dataDir);
    engine::WorldConfig config;
    config.contentDir = contentDir;
    config.dataDir = dataDir;
    world = std::make_unique<engine::World>(std::move(config));
    loader = world->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  }
  ~LoaderScratch() {
    world.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
};

// Loads one file afresh (its own tile names) and checks it.
std::vector<LevelFault> CheckFile(LevelLoader& loader, const fs::path& path, const std::string& file) {
  std::string why;
  auto text = engine::ReadFile(path, &why);
  if (!text) return {{file, "(file)", why.empty() ? "cannot read it" : why}};
  loader.Clear();
  loader.names.clear();
  const std::optional<int> number = LevelNumber(path);
  loader.level = number.value_or(0);
  try {
    loader.LoadLevelFromText(file, *text);
  } catch (const LevelLoadError& e) {
    const std::string what = e.what();
    return {{e.file(), e.where(), what.substr(std::min(what.size(), e.file().size() + e.where().size() + 4))}};
  }
  std::vector<LevelFault> faults;
  for (const auto& [id, image] : TileImages(engine::ParseJson(*text)))
    if (!fs::exists(path.parent_path() / image) && EditorPicturesShipped(path.parent_path(), image))
      faults.push_back({file, "tilesets[0].tiles[\"" + id + "\"].image",
                        "\"" + image + "\" does not exist, so the map editor cannot show this tile"});
  const std::vector<LevelFault> more = CheckLoadedLevel(loader, file);
  faults.insert(faults.end(), more.begin(), more.end());
  return faults;
}

}  // namespace

std::vector<LevelFault> CheckLevelFile(const fs::path& file) {
  LoaderScratch scratch(file.parent_path());
  return CheckFile(*scratch.loader, file, file.filename().string());
}

std::vector<LevelFault> CheckLevels(const fs::path& contentDir) {
  std::vector<LevelFault> faults;
  const fs::path levels = contentDir / "Levels";
  std::vector<std::pair<int, fs::path>> files;  // number (or a large one for names that are not numbers) and path
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(levels, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.emplace_back(LevelNumber(entry.path()).value_or(INT32_MAX), entry.path());
  if (ec) return {{"Levels", "(folder)", "cannot read " + levels.string() + ": " + ec.message()}};
  std::sort(files.begin(), files.end());
  auto name = [](const fs::path& p) { return "Levels/" + p.filename().string(); };

  // The numbering: 1 to "maxLevel" without a gap, nothing above it but level 400, which the board
  // plays when no level was chosen.
  int maxLevel = 0;
  {
    const std::string settings = "settings.json";
    auto text = engine::ReadFile(contentDir / settings);
    json root;
    try {
      if (text) root = engine::ParseJson(*text);
    } catch (const engine::JsonReadError&) {
    }
    const json* value = root.is_object() && root.contains("Configure") && root["Configure"].is_object() &&
                                root["Configure"].contains("maxLevel")
                            ? &root["Configure"]["maxLevel"]
                            : nullptr;
    if (!value || !value->is_number_integer() || value->get<int64_t>() < 1 || value->get<int64_t>() > 10000)
      faults.push_back({settings, "Configure.maxLevel", "missing or not a whole number from 1 to 10000"});
    else
      maxLevel = value->get<int>();
  }
  std::set<int> numbers;
  for (const auto& [n, path] : files) {
    if (n == INT32_MAX) {
      faults.push_back({name(path), "(file)", "the name is not a level number"});
      continue;
    }
    numbers.insert(n);
    if (maxLevel > 0 && n > maxLevel && n != 400)
      faults.push_back({name(path), "(file)", "level " + std::to_string(n) + " is above \"maxLevel\" " +
                                                  std::to_string(maxLevel) + ": the map never opens it"});
  }
  for (int n = 1; n <= maxLevel; ++n)
    if (!numbers.count(n))
      faults.push_back({"Levels/" + std::to_string(n) + ".json", "(file)",
                        "missing: the numbering has a gap below \"maxLevel\" " + std::to_string(maxLevel)});
  if (!numbers.count(400))
    faults.push_back({"Levels/400.json", "(file)", "missing: the board plays level 400 when no level was chosen"});

  // Each file on a loader of its own, so that a file naming a tile differently from the others
  // is seen; the game keeps the first name of an id and would show another tile.
  LoaderScratch scratch(contentDir);
  std::map<std::string, std::pair<std::string, std::string>> sharedNames;  // id -> name, first file
  for (const auto& [n, path] : files) {
    const std::string file = name(path);
    const size_t before = faults.size();
    auto more = CheckFile(*scratch.loader, path, file);
    faults.insert(faults.end(), more.begin(), more.end());
    if (!scratch.loader->IsLoaded()) continue;
    for (const auto& [id, tile] : scratch.loader->names) {
      auto [it, fresh] = sharedNames.emplace(id, std::make_pair(tile, file));
      if (!fresh && it->second.first != tile)
        faults.insert(faults.begin() + static_cast<long>(before),
                      {file, "tilesets[0].tiles[\"" + id + "\"]",
                       "tile id " + id + " is \"" + tile + "\" here but \"" + it->second.first + "\" in " +
                           it->second.second + "; the game keeps the first name, so every file must number the tiles alike"});
    }
    if (scratch.loader->cake >= 1 && scratch.loader->cake <= 6)
      for (int k = 1; k <= 4; ++k) {
        const std::string picture = "Cakes/cake_" + std::to_string(scratch.loader->cake) + "_" + std::to_string(k) + ".svg";
        if (!fs::exists(contentDir / picture))
          faults.push_back({file, "properties.\"cake\"", "the picture " + picture + " is missing"});
      }
  }
  return faults;
}

}  // namespace sim
