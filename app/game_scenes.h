#pragma once
// What the window and the browser add to the game InstallGame builds: the level a command line
// (or a page address) asks for, played when the window starts in the play scene.
#include <string>

#include "scenes/install_game.h"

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

// The install of the window and the browser: a play scene entered with no level loaded (the window
// started in it) plays the level of launchOptions.
GameInstall WindowGame();

}  // namespace cookie_app
