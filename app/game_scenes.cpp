// The play scene plays the level the map chose; started directly (--scene Play or --level N) it
// plays the level given with --level.
#include "app/game_scenes.h"

#include <algorithm>
#include <string>

#include "core/game_data.h"
#include "engine/log.h"
#include "engine/world.h"
#include "level/level_loader.h"

namespace {

// Chooses and loads a level the way the map does before it opens the play scene.
void ChooseLevel(int level) {
  LevelLoader& loader = *LevelLoader::instance;
  loader.level = level;
  try {
    // A designer's file, tried in a real window before it joins the map.
    if (!cookie_app::launchOptions.levelFile.empty())
      loader.LoadLevelFromText(cookie_app::launchOptions.levelFile, cookie_app::launchOptions.levelText);
    else
      loader.LoadLevel(false);
  } catch (const LevelLoadError& e) {
    engine::Log::Error(e.what());
  }
  if (!loader.IsLoaded()) {
    engine::Log::Error("Level " + std::to_string(level) + " cannot be played; opening the default level");
    loader.level = 0;  // the board falls back to level 400
  }
}

// The level asked for at launch, as far as the player may play it (the saved progress is read by
// then).
int LaunchLevel() {
  const int asked = cookie_app::launchOptions.level;
  if (cookie_app::launchOptions.anyLevel || !GameData::instance) return asked;
  const int opened = std::max(GameData::instance->GetOpendedLevel(), 1);
  if (asked <= opened) return asked;
  engine::Log::Info("Level " + std::to_string(asked) + " is not open yet; playing level " + std::to_string(opened));
  return opened;
}

}  // namespace

GameInstall cookie_app::WindowGame() {
  return {.beforePlay = [](engine::World&) {
    const LevelLoader* loader = LevelLoader::instance;
    if (!loader || !loader->IsLoaded()) ChooseLevel(LaunchLevel());
  }};
}
