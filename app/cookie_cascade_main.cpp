// The game's entry point. The window front-end is not built yet, so for now this runs the
// headless world for a while and reports how it went.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "engine/world.h"

int main(int argc, char** argv) {
  CLI::App app{"Cookie Cascade: a match-3 puzzle game about cookies"};
  std::string content = COOKIE_CONTENT_DIR;
  std::string dataDir;
  double seconds = 3;
  app.add_option("--content", content, "content folder (levels, pictures, sounds)");
  app.add_option("--data-dir", dataDir, "folder for saved progress and settings");
  app.add_option("--seconds", seconds, "how long to run the headless world");
  CLI11_PARSE(app, argc, argv);

  engine::World world({content, dataDir, 1, nullptr});
  const auto start = std::chrono::steady_clock::now();
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("Ran %d frames (%.1f s of game time) headless in %.3f s; the window comes with the front-end.\n",
              frames, world.time(), wall);
  return 0;
}
