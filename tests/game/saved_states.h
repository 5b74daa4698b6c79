#pragma once
// Every state a kill could leave on the disk while an action runs, and what the next start makes
// of each. Files are replaced whole (temporary file, rename), so a kill leaves the data folder as
// it stood after one of the replaces: the recorder copies the folder after each one. Each copy is
// then started afresh (the progress loaded, anything left half-saved finished) and reduced to what
// the player would find: the progress, the lives and the rewards taken. A change saved whole
// shows up only as the state before it or after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/configure.h"
#include "core/game_data.h"
#include "core/store_keys.h"
#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/world.h"
#include "tests/support/test_world.h"

namespace saved_states {

// What a start finds, with the reward moments reduced to whether they fall at or after `since`
// (the reward was taken during the action): the whole progress, the lives, the chest and the free
// spin taken or not, the daily reward's place and balances, and any note of a save left unfinished.
inline std::string Seen(GameData& data, const engine::KeyValueStore& prefs, int life, engine::Ticks since) {
  auto at = [&](const std::string& key) {
    const std::string text = prefs.GetString(key);
    try {
      return !text.empty() && std::stoll(text) >= since;
    } catch (const std::exception&) {
      return false;
    }
  };
  const auto claimed = engine::DateTimeFromText(prefs.GetString(StoreKeys::Reward_Claim_DateTime));
  nlohmann::ordered_json seen = {
      {"progress", nlohmann::json::parse(data.PrepareGameData())},
      {"life", life},
      {"chestOpened", at(StoreKeys::LastChestOpen)},
      {"freeSpinUsed", at(StoreKeys::LastFreeTurnTimeTicks)},
      {"dailyClaimed", claimed && *claimed >= since},
      {"dailyNext", prefs.GetInt(StoreKeys::Next_Reward_Index)},
      {"dailyBalances", {prefs.GetInt(StoreKeys::Metals), prefs.GetInt(StoreKeys::Coins), prefs.GetInt(StoreKeys::Gems)}},
      {"unfinished", prefs.HasKey(StoreKeys::pending_game_data)}};
  return seen.dump();
}

// The live world as it stands: its progress, the lives the game holds, its store in memory.
inline std::string SeenLive(engine::World& w, engine::Ticks since) {
  return Seen(*GameData::instance, w.prefs(), Configure::instance->life, since);
}

class Recorder {
 public:
  explicit Recorder(engine::World& live) : live_(live) {
    engine::SetFileChangedHook([this](const std::filesystem::path&) { Copy(); });
  }
  ~Recorder() { engine::SetFileChangedHook(nullptr); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  size_t count() const { return copies_.size(); }

  // Each recorded folder as a fresh start finds it: the next start's GameData (which finishes a
  // save left half-done) and its store, with the lives it reads.
  std::vector<std::string> SeenAtEachStart(engine::Ticks since) const {
    engine::SetFileChangedHook(nullptr);  // the starts' own saves are not the action's
    std::vector<std::string> seen;
    GameData* const liveData = GameData::instance;
    const int maxLife = Configure::instance ? Configure::instance->maxLife : 5;
    GameData::instance = nullptr;
    for (const auto& folder : copies_) {
      engine::WorldConfig config;
      config.contentDir = testing_support::ContentDir();
      config.dataDir = folder;
      engine::World next(std::move(config));
      auto* data = next.CreateObject("GameData")->AddComponent<GameData>();
      seen.push_back(Seen(*data, next.prefs(), next.prefs().GetInt(Configure::stringLife, maxLife), since));
    }
    GameData::instance = liveData;
    return seen;
  }

 private:
  void Copy() {
    const auto folder = root_.path() / std::to_string(copies_.size());
    std::filesystem::create_directories(folder);
    for (const char* name : {"cookie.dat", "prefs.json"}) {
      const auto file = live_.dataDir() / name;
      if (std::filesystem::exists(file)) std::filesystem::copy_file(file, folder / name);
    }
    copies_.push_back(folder);
  }

  engine::World& live_;
  testing_support::TempDir root_;
  std::vector<std::filesystem::path> copies_;
};

// Every state recorded must be one the player could have been in: one of `allowed` (seen in the
// live world before, between and after the steps of the action).
inline void ExpectEachStartFindsAWholeState(const Recorder& recorder, engine::Ticks since,
                                            const std::set<std::string>& allowed) {
  ASSERT_GT(recorder.count(), 0u) << "nothing was saved";
  const auto seen = recorder.SeenAtEachStart(since);
  for (size_t k = 0; k < seen.size(); ++k)
    EXPECT_TRUE(allowed.count(seen[k])) << "after file " << k + 1 << " of " << seen.size()
                                        << ", a start finds\n  " << seen[k] << "\nwhich is none of\n  "
                                        << [&] {
                                             std::string all;
                                             for (const auto& a : allowed) all += a + "\n  ";
                                             return all;
                                           }();
}

}  // namespace saved_states
