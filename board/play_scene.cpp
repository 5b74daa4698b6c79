/*
 * Prepares a world for play by creating the shared singletons and then the board, in that order.
 */
#include "board/play_scene.h"

#include "board/board.h"
#include "core/configure.h"
#include "core/settings.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "presentation/audio_manager.h"

void EnsureGameSingletons(engine::World& world) {
  // Settings are applied only to a Configure created here; one that already exists keeps its
  // current values.
  if (!Configure::instance) {
    auto* configure = world.CreateObject("Configure")->AddComponent<Configure>();
    ApplyConfigureSettings(*configure, Settings::Of(world));
  }
  if (!LevelLoader::instance) world.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  if (!AudioManager::instance) world.CreateObject("AudioManager")->AddComponent<AudioManager>();
}

void BuildPlayScene(engine::World& world) {
  EnsureGameSingletons(world);
  world.CreateObject("Board")->AddComponent<Board>();
}
