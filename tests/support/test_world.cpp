#include "tests/support/test_world.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir(Saves saves) {
  static std::atomic<int> counter{0};
  const fs::path root = engine::ScratchRoot();
  path_ = (root.empty() ? fs::temp_directory_path() : root) /
          ("cookie-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
  if (saves == kUnsynced) unsynced_.emplace(path_);
}

TempDir::~TempDir() {
  unsynced_.reset();
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path ContentDir() { return COOKIE_CONTENT_DIR; }

TestWorld::TestWorld(uint64_t seed) {
  auto device = std::make_unique<engine::SilentAudioDevice>();
  audio = device.get();
  engine::WorldConfig config;
  config.contentDir = ContentDir();
  config.dataDir = data.path();
  config.seed = seed;
  config.audio = std::move(device);
  world = std::make_unique<engine::World>(std::move(config));
}

void TestWorld::Run(double seconds, double fps) {
  const long frames = std::lround(std::ceil(seconds * fps - 1e-6));
  for (long i = 0; i < frames; ++i) world->Step(1.0 / fps);
}

}  // namespace testing_support
