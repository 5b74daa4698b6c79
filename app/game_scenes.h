#pragma once
// The window's hook into the game. main() calls RegisterGameScenes once, before the first scene
// loads; the game registers its scenes there (world.RegisterScene) and the window starts
// "Splash" when it exists, else "Demo".
//
// The window ships a weak default that registers only the "Demo" scene, so it has something to
// show before the game's scenes exist. The game replaces it by defining RegisterGameScenes
// anywhere in cookie_game (a plain, strong definition): the executable links cookie_game before
// the default's archive, so the linker picks the game's definition when there is one.
#include <string>

namespace engine {
class World;
}

namespace cookie_app {

// What the command line asked for, readable by the game's scene builders.
struct LaunchOptions {
  int level = 1;  // --level N: the level the play scene opens when the window starts in it
  // Any level, opened or not (a developer's); else a level beyond the player's furthest opened
  // one plays that one instead.
  bool anyLevel = true;
  std::string levelFile;  // --level-file FILE: a level file played instead, read into levelText
  std::string levelText;
};
inline LaunchOptions launchOptions;

// The demo scene the default registers (the game may register it as well).
void RegisterDemoScene(engine::World& world);

}  // namespace cookie_app

void RegisterGameScenes(engine::World& world);
