#pragma once
// The start-up scenes and the dialogs, for the window app and the simulator to register:
//   "Splash"   the title screen; it creates the objects that live for the whole run (Configure,
//              GameData, AudioManager, BackgroundMusic, and the LevelLoader through the level
//              code's EnsureGameSingletons) and, after 5 s, fades to "Privacy"; touch to start
//              goes there at once;
//   "Privacy"  the advertising consent; agreeing goes on to `nextScene` after 1 s, declining quits.
// RegisterPresentationScenes also registers the dialog templates ("Prefabs/Popups/...") and the two
// pictures of a scene fade. Call it before loading "Splash".
#include <string>

namespace engine {
class World;
}

struct PresentationScenes {
  // Where agreeing to the privacy terms leads, and where "back to the map" goes from a level.
  // Empty: the settings file's "PrivacyAds" "nextScene" and "UISettingsPopup" "mapScene" ("Map").
  // The game passes its map scene for both (app/game_scenes.cpp).
  std::string nextScene;
  std::string mapScene;
};

void RegisterPresentationScenes(engine::World& world, const PresentationScenes& scenes = {});

// The persistent objects of the first scene, each created unless it exists already.
void CreatePersistentObjects(engine::World& world);
