/*
 * Prepares a world to run the game: it registers the scene builders and dialog templates, creates
 * the singleton objects and connects game events to the notifier and the scoreboard. InstallGame
 * runs these steps in that order. One table, kGameScenes, supplies both the list of scene names
 * and the registered builders, so a scene added there appears in both. The scene name constants
 * passed to the dialogs have to match names in that table.
 */
#include "scenes/install_game.h"

#include <algorithm>

#include "core/configure.h"
#include "core/game_data.h"
#include "core/settings.h"
#include "engine/world.h"
#include "gameplay/play_scene_display.h"
#include "gameplay/play_scene_popups.h"
#include "level/level_loader.h"
#include "progress/map_scene_builder.h"
#include "progress/reward_reminders.h"
#include "scenes/player_notes.h"
#include "scenes/settings_popups.h"
#include "scenes/startup_scenes.h"
#include "services/ad_service.h"
#include "services/android_notifications.h"
#include "services/map_service_buttons.h"
#include "services/score_board.h"
#include "ui/audio_manager.h"
#include "ui/background_music.h"
#include "ui/transition.h"

namespace {

// The builder is a plain function pointer, so the lambdas in the table can capture nothing; what
// they need comes in as the world and the install options.
struct GameScene {
  const char* name;
  void (*build)(engine::World&, const GameInstall&);
};

// The map is where agreeing to the privacy terms leads and where the dialogs go back to; the level
// popup's Play leads to the play scene.
const GameScene kGameScenes[] = {
    {"Splash", [](engine::World& w, const GameInstall&) { BuildSplash(w); }},
    {"Privacy", [](engine::World& w, const GameInstall&) { BuildPrivacy(w, kMapSceneName); }},
    {"Map",
     [](engine::World& w, const GameInstall&) {
       BuildMapScene(w);
       AddServiceMapButtons(w);
     }},
    {"Play",
     [](engine::World& w, const GameInstall& install) {
       // Runs before each build of the play scene; an unset hook is skipped.
       if (install.beforePlay) install.beforePlay(w);
       BuildFullPlayScene(w);
     }},
};

}  // namespace

const std::vector<std::string>& GameSceneNames() {
  // Built once, on the first call, in table order; the returned reference stays valid for later
  // callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const GameScene& scene : kGameScenes) all.push_back(scene.name);
    return all;
  }();
  return names;
}

// The match is exact, so "Map" is found and "map" is not.
bool IsGameScene(const std::string& name) {
  const auto& names = GameSceneNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Each registered function keeps its own copy of the install options, so the caller's object need
// not outlive this call.
void RegisterGameScenes(engine::World& world, const GameInstall& install) {
  for (const GameScene& scene : kGameScenes)
    world.RegisterScene(scene.name, [build = scene.build, install](engine::World& w) { build(w, install); });
}

void RegisterGameDialogs(engine::World& world) {
  RegisterTransitionTemplates(world);
  RegisterPlayScenePopups(world, kMapSceneName);
  RegisterProgressPopups(world, kPlaySceneName);
  RegisterServicesPopups(world);
  RegisterSettingsPopups(world, kMapSceneName);
}

Configure* CreateConfigure(engine::World& world) {
  auto* configure = world.CreateObject("Configure")->AddComponent<Configure>();
  // Settings go in before the saved lives are loaded, so a value that both write ends as the saved
  // one.
  ApplyConfigureSettings(*configure, Settings::Of(world));
  configure->LoadLifeInfo();
  return configure;
}

void CreateGameSingletons(engine::World& world) {
  CreateConfigure(world);
  world.CreateObject("GameData")->AddComponent<GameData>();
  world.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  world.CreateObject("AudioManager")->AddComponent<AudioManager>();
  world.CreateObject("BackgroundMusic")->AddComponent<BackgroundMusic>();
  world.CreateObject("PlayerNotes")->AddComponent<PlayerNotes>();
  world.CreateObject("androidNotifications")->AddComponent<androidNotifications>();
  world.CreateObject("AdService")->AddComponent<AdService>();
}

// The hooks are static, so connecting again replaces them. Each looks up its instance when it
// fires, not now; with no instance at that moment the event is dropped.
void ConnectGameEvents() {
  // The chest's and the wheel's reminders go to the notifier of the running game.
  RewardReminders::registerDailyNotification = [] {
    if (androidNotifications::instance) androidNotifications::instance->RegisterDailyNotification();
  };
  RewardReminders::turnWheelNotification = [] {
    if (androidNotifications::instance) androidNotifications::instance->TurnWheelNotification();
  };
  // Each won level goes on the local scoreboard.
  GameData::onLevelResult = [](int level, int score, int /*star*/) {
    if (GameData::instance) Quillmark::ScoreBoards::AddWonLevel(GameData::instance->world(), level, score);
  };
}

void InstallGame(engine::World& world, const GameInstall& install) {
  RegisterGameScenes(world, install);
  RegisterGameDialogs(world);
  CreateGameSingletons(world);
  ConnectGameEvents();
}
