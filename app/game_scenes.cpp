// The game's scenes for the window: the title screen, the consent screen, the play scene of the
// level given with --level, and "Map". Until the map exists, "Map" is a stand-in that starts at
// once the level the map would offer; every "back to the map" of the dialogs goes there.
#include "app/game_scenes.h"

#include <algorithm>

#include "board/play_scene.h"
#include "core/configure.h"
#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/world.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "presentation/scenes.h"
#include "progress/game_data.h"

namespace {

const char* const kMapSceneName = "Map";

// Chooses and loads the level the way the map does before it opens the play scene.
void ChooseLevel(engine::World& world, int level) {
  EnsureGameSingletons(world);
  LevelLoader& loader = *LevelLoader::instance;
  loader.level = level;
  try {
    loader.LoadLevel(false);
  } catch (const LevelLoadError& e) {
    engine::Log::Error(e.what());
  }
  if (!loader.IsLoaded()) {
    engine::Log::Error("Level " + std::to_string(level) + " cannot be played; opening the default level");
    loader.level = 0;  // the board falls back to level 400
  }
}

// The level the map would lead to: the one whose popup it opens by itself after a replay or a
// skip (and forgets, as the map does), else the newest open level.
int LevelTheMapOffers() {
  Configure& cfg = *Configure::instance;
  if (cfg.autoPopup > 0 && cfg.maxLevel >= cfg.autoPopup) {
    const int level = cfg.autoPopup;
    cfg.autoPopup = 0;
    return level;
  }
  const int opened = GameData::instance ? GameData::instance->openedLevel : 1;
  return std::clamp(opened, 1, std::max(cfg.maxLevel, 1));
}

// The stand-in for the map scene: the one place the map plugs in. It starts the offered level at
// once and spends the life the level popup's Play button spends (the win popup gives it back).
void BuildMapStandIn(engine::World& world) {
  CreatePersistentObjects(world);
  Configure& cfg = *Configure::instance;
  if (cfg.life < 1) engine::Log::Warning("No lives left; the level starts anyway until the map can offer more");
  cfg.life = std::max(cfg.life - 1, 0);
  cfg.exitDateTime = engine::DateTimeToText(world.Now());
  ChooseLevel(world, LevelTheMapOffers());
  BuildFullPlayScene(world, kMapSceneName);
}

}  // namespace

void RegisterGameScenes(engine::World& world) {
  RegisterPresentationScenes(world, {kPlaySceneName, kMapSceneName});
  world.RegisterScene(kPlaySceneName, [](engine::World& w) {
    // The progress the dialogs record, also when the window starts in this scene.
    CreatePersistentObjects(w);
    ChooseLevel(w, cookie_app::launchOptions.level);
    BuildFullPlayScene(w, kMapSceneName);
  });
  world.RegisterScene(kMapSceneName, BuildMapStandIn);
  cookie_app::RegisterDemoScene(world);
}
