#pragma once
// A headless map scene on the shipped content: progress set before the map is entered, taps
// through the pointer, and a stand-in play scene that only records that it was entered.
#include <string>

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "progress/map_scene.h"
#include "progress/map_scene_builder.h"
#include "progress/ui_level.h"
#include "scenes/install_game.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"

struct MapWorld {
  testing_support::TestWorld w;
  int playEntered = 0;

  // The installed game's map has the service buttons too; the plain one, only the map's own.
  enum Map { kPlain, kAsInstalled };
  explicit MapWorld(Map map = kPlain) {
    w->clock().UseGameTime(engine::ToTicks({2026, 3, 14, 9, 0, 0}));
    w->prefs().SetInt("sound_on", 1);
    InstallGame(*w);
    if (map == kPlain) w->RegisterScene(kMapSceneName, [](engine::World& world) { BuildMapScene(world); });
    w->RegisterScene("Play", [this](engine::World&) { ++playEntered; });
  }
  GameData& data() { return *GameData::instance; }
  Configure& config() { return *Configure::instance; }
  // Enters the map and lets it run its first frames.
  void Enter() {
    w->LoadSceneNow(kMapSceneName);
    w.Run(0.05);
  }
  MapScene& map() { return *w->Find("MapScene")->GetComponent<MapScene>(); }
  engine::GameObject* Button(int level) { return w->Find("Level" + std::to_string(level)); }
  UILevel& Level(int level) { return *Button(level)->GetComponent<UILevel>(); }
  engine::GameObject* Named(const std::string& name) { return w->Find(name); }
  engine::GameObject* Under(const std::string& root, const std::string& name) {
    return ui_tap::FindUnder(w->Find(root), name);
  }
  void Tap(engine::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ui_tap::Tap(*w, o);
  }
  // Taps an object of an open popup once its opening animation has ended.
  void TapIn(const std::string& popup, const std::string& name) {
    w.Run(0.6);
    Tap(Under(popup, name));
  }
  int Played(const std::string& clip) const { return w.audio->CountPlayed(clip); }
};
