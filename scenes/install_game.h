#pragma once
// The one place that builds the game in a world. The window, the browser, the simulator and the
// benchmarks call InstallGame once, before the first scene loads; nothing else makes the lasting
// objects or registers a scene. In this order it
//   1. registers the scenes "Splash", "Privacy", "Map" and "Play" (GameSceneNames);
//   2. registers every dialog template, each folder its own (RegisterGameDialogs);
//   3. makes the lasting objects, each once (CreateGameSingletons), and connects the lower
//      floors' events to the upper ones (ConnectGameEvents).
// Steps 1 and 2 touch nothing on disk; step 3 reads the saved data and may write it.
// A test may take the steps it needs, or CreateConfigure alone.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}
class Configure;

struct GameInstall {
  // Runs as the play scene starts building, before the board: the window chooses the level its
  // command line asked for there when none is loaded. Empty: the loaded level is played.
  std::function<void(engine::World&)> beforePlay;
};

void InstallGame(engine::World& world, const GameInstall& install = {});

// The scenes InstallGame registers, in its order; whether a name is one of them. The window
// checks the scene asked for before anything reads or writes the saved data.
const std::vector<std::string>& GameSceneNames();
bool IsGameScene(const std::string& name);

void RegisterGameScenes(engine::World& world, const GameInstall& install = {});
void RegisterGameDialogs(engine::World& world);
// Configure, GameData, LevelLoader, AudioManager, BackgroundMusic, PlayerNotes, the notifier and
// the advert service, in that order: GameData before the sound, whose switches it writes on a
// first run.
void CreateGameSingletons(engine::World& world);
void ConnectGameEvents();

// Configure as the game makes it: the settings file's values, then the lives as the last run left
// them (so that a quit before the map is shown writes them back unchanged, not as zero lives).
Configure* CreateConfigure(engine::World& world);
