/*
 * Gives a test a folder of its own and builds a world on it that runs without a window. TestWorld
 * takes its game data from the content folder and its save data from a TempDir, plays into a
 * silent device and moves on only when stepped. TempDir and ScopedEnvironment undo their work in
 * their destructors, so a test that stops early still leaves the process as it was.
 */
#include "tests/support/test_world.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir(Saves saves) {
  static std::atomic<int> counter{0};
  const fs::path root = engine::ScratchRoot();
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one.
  path_ = (root.empty() ? fs::temp_directory_path() : root) /
          ("cookie-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
  if (saves == kUnsynced) unsynced_.emplace(path_);
}

TempDir::~TempDir() {
  // The unsynced mark ends while its folder still exists.
  unsynced_.reset();
  // With an error code the removal cannot throw out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path ContentDir() { return COOKIE_CONTENT_DIR; }

ScopedEnvironment::ScopedEnvironment(std::initializer_list<std::pair<std::string, const char*>> values) {
  for (const auto& [name, value] : values) {
    const char* was = std::getenv(name.c_str());
    saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
    value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  // Backwards, so a name listed twice ends at its first saved value, the one from before.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
}

TestWorld::TestWorld(uint64_t seed) {
  auto device = std::make_unique<engine::SilentAudioDevice>();
  // Taken now, as the move below leaves `device` null.
  audio = device.get();
  engine::WorldConfig config;
  config.contentDir = ContentDir();
  config.dataDir = data.path();
  config.seed = seed;
  config.audio = std::move(device);
  world = std::make_unique<engine::World>(std::move(config));
}

void TestWorld::Run(double seconds, double fps) {
  // Rounds up to whole frames: 0.51 s at 60 is 30.6, so 31. The small subtraction keeps a rounding
  // error from adding a frame.
  const long frames = std::lround(std::ceil(seconds * fps - 1e-6));
  for (long i = 0; i < frames; ++i) world->Step(1.0 / fps);
}

}  // namespace testing_support
