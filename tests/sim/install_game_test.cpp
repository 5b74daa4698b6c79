// The game as each front end builds it: the window and the browser (their install), the simulator
// and the benchmarks (a session on the map, or in a level). They must get the same scenes, the same
// dialog templates and the same lasting objects, whichever scene they start in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/sim/sim_session.h"
#include "engine/world.h"
#include "scenes/install_game.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"

namespace {

struct Built {
  std::string scenes;
  std::vector<std::string> templates;
  std::vector<std::string> lasting;  // what a scene change leaves, by name
  std::vector<std::string> opened;   // the dialogs the scene shown can open
};

// What a world holds after its install and its first scene.
Built Survey(engine::World& w) {
  Built b{w.SceneNames(), w.resources().RegisteredTemplates(), {}, {}};
  w.ForEachObject([&](const engine::GameObject& o) {
    for (const auto& behaviour : o.behaviours())
      if (auto* opener = dynamic_cast<const PopupOpener*>(behaviour.get())) b.opened.push_back(opener->popupPrefab);
  });
  w.RegisterScene("Nothing", [](engine::World&) {});
  w.LoadSceneNow("Nothing");
  w.ForEachObject([&](const engine::GameObject& o) {
    if (!o.parent()) b.lasting.push_back(o.name);
  });
  return b;
}

Built WindowWorld(const std::string& first) {
  testing_support::TestWorld w;
  InstallGame(*w, cookie_app::WindowGame());
  w->LoadSceneNow(first);
  w->Step(1.0 / 60);
  return Survey(*w);
}

Built SimulatorWorld(int level) {
  testing_support::TempDir data;
  sim::SessionOptions options;
  options.contentDir = testing_support::ContentDir();
  options.dataDir = data.path();
  options.level = level;  // 0: the map
  sim::Session session(options);
  session.world().Step(1.0 / 60);
  return Survey(session.world());
}

void ExpectSameGame(const Built& a, const Built& b) {
  EXPECT_EQ(a.scenes, b.scenes);
  EXPECT_EQ(a.templates, b.templates);
  EXPECT_EQ(a.lasting, b.lasting);
}

TEST(InstallGame, TheWindowTheSimulatorAndTheBenchmarksBuildTheSameGame) {
  const Built windowMap = WindowWorld("Map");
  const Built windowPlay = WindowWorld("Play");
  const Built windowTitle = WindowWorld("Splash");
  const Built simulatorMap = SimulatorWorld(0);
  const Built simulatorPlay = SimulatorWorld(400);  // what the benchmarks play

  EXPECT_EQ(windowMap.scenes, "Map, Play, Privacy, Splash");
  ASSERT_FALSE(windowMap.templates.empty());
  // One of each, the settings first (the others read it as they wake).
  ASSERT_FALSE(windowMap.lasting.empty());
  EXPECT_EQ(windowMap.lasting.front(), "Configure");
  std::vector<std::string> sorted = windowMap.lasting;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a lasting object made twice";

  // Whichever scene comes first, nothing more is registered or made by it.
  for (const Built* other : {&windowPlay, &windowTitle, &simulatorMap, &simulatorPlay}) ExpectSameGame(windowMap, *other);

  // Every dialog the map and the play scene can open has its template, in the window as in the
  // simulator.
  for (const Built* scene : {&windowMap, &windowPlay, &simulatorMap, &simulatorPlay}) {
    ASSERT_FALSE(scene->opened.empty());
    for (const std::string& dialog : scene->opened)
      EXPECT_NE(std::find(scene->templates.begin(), scene->templates.end(), dialog), scene->templates.end()) << dialog;
  }
}

}  // namespace
