// SDL reads its drivers from the environment when it starts, so they are set before any test runs:
// no display, the software renderer (pixel-identical run after run) and a dummy sound device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game_names.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The game's names: these tests draw the game's scenes on its layers, from its folders.
  engine::SetAppNames(GameNames());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
