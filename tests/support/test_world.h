#pragma once
// Test helpers: a temporary data folder that cleans itself up, and a headless world on it.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app_names.h"
#include "engine/files.h"
#include "engine/world.h"

namespace testing_support {

// Its saves do not wait for the disk (the folder goes with the test) unless `synced` is asked for,
// as the game's own data folder does.
class TempDir {
 public:
  enum Saves { kUnsynced, kSynced };
  explicit TempDir(Saves saves = kUnsynced);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::optional<engine::UnsyncedFolder> unsynced_;
};

std::filesystem::path ContentDir();

// Environment variables set (a null value unsets one) for as long as this lives, then put back.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::initializer_list<std::pair<std::string, const char*>> values);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The names handed to the engine (engine::SetAppNames) for as long as this lives, then the
// previous ones again.
class ScopedAppNames {
 public:
  explicit ScopedAppNames(engine::AppNames names) : saved_(engine::CurrentAppNames()) {
    engine::SetAppNames(std::move(names));
  }
  ~ScopedAppNames() { engine::SetAppNames(std::move(saved_)); }
  ScopedAppNames(const ScopedAppNames&) = delete;
  ScopedAppNames& operator=(const ScopedAppNames&) = delete;

 private:
  engine::AppNames saved_;
};

// A world with the shipped content, a fresh data folder and a silent audio device.
struct TestWorld {
  explicit TestWorld(uint64_t seed = 1);
  TempDir data;
  std::unique_ptr<engine::World> world;
  engine::SilentAudioDevice* audio = nullptr;
  engine::World* operator->() { return world.get(); }
  engine::World& operator*() { return *world; }
  // Steps whole frames at 60 per second for at least `seconds` of game time.
  void Run(double seconds, double fps = 60);
};

}  // namespace testing_support
