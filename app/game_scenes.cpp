// The game's scenes for the window: the title screen, the consent screen and the play scene.
// Until the map exists, agreeing to the privacy terms opens the play scene of the level given
// with --level, and every "back to the map" returns to it.
#include "app/game_scenes.h"

#include "board/play_scene.h"
#include "engine/log.h"
#include "engine/world.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "presentation/scenes.h"

namespace {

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

}  // namespace

void RegisterGameScenes(engine::World& world) {
  RegisterPresentationScenes(world, {kPlaySceneName, kPlaySceneName});
  world.RegisterScene(kPlaySceneName, [](engine::World& w) {
    ChooseLevel(w, cookie_app::launchOptions.level);
    BuildFullPlayScene(w, kPlaySceneName);
  });
  cookie_app::RegisterDemoScene(world);
}
