// The kept-frame tests again with OpenGL: SDL's offscreen video driver gives GL contexts (Mesa)
// without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game_names.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("SDL_RENDER_DRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The game's names: these tests draw the game's scenes on its layers, from its folders.
  engine::SetAppNames(GameNames());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
