#pragma once
// A map-like world for the reward features: the long-lived objects (Configure, GameData with a
// balance, AudioManager), a canvas with a coin counter, the reward templates and a clock that
// runs with the game time from a fixed local date-time.
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "core/configure.h"
#include "core/game_data.h"
#include "engine/date_time.h"
#include "engine/ui.h"
#include "progress/coin_balance_view.h"
#include "progress/map_rewards.h"
#include "progress/map_scene.h"
#include "progress/map_scene_builder.h"
#include "progress/reward_reminders.h"
#include "scenes/install_game.h"
#include "services/android_notifications.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/audio_manager.h"
#include "ui/ui_kit.h"

namespace rewards_test {

inline const engine::Ticks kStart = engine::ToTicks({2026, 6, 1, 12, 0, 0});

inline engine::Ticks SecondsToTicks(double seconds) {
  return static_cast<engine::Ticks>(seconds * engine::kTicksPerSecond);
}

// The map's controller as far as the rewards see it: the coin label it refreshes.
struct MapCoinLabel : CoinBalanceView {
  engine::Text* coinText = nullptr;
  void UpdateCoinAmountLabel() override {
    if (coinText && GameData::instance) coinText->text = std::to_string(ShownCoinBalance(world()));
  }
};

struct RewardsWorld {
  testing_support::TestWorld w;
  Configure* config = nullptr;
  GameData* data = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* coinCounter = nullptr;
  engine::Text* coinLabel = nullptr;

  explicit RewardsWorld(int coins = 100, uint64_t seed = 1) : w(seed) {
    RewardReminders::dailyRequests = RewardReminders::wheelRequests = 0;
    RewardReminders::registerDailyNotification = {};
    RewardReminders::turnWheelNotification = {};
    w->clock().UseGameTime(kStart);
    w->prefs().SetInt("sound_on", 1);
    config = w->CreateObject("Configure")->AddComponent<Configure>();
    data = w->CreateObject("GameData")->AddComponent<GameData>();
    data->SavePlayerCoin(coins);
    w->CreateObject("AudioManager")->AddComponent<AudioManager>();
    canvas = ui_kit::MakeCanvas(*w);
    RegisterGameDialogs(*w);
    coinLabel = ui_kit::MakeText(canvas, "coinText", "", {250, 560}, {160, 60}, 40);
    coinCounter = coinLabel->gameObject;
    w->CreateObject("MapScene")->AddComponent<MapCoinLabel>()->coinText = coinLabel;
  }
  // The real map scene on a canvas of its own, with the rewards in it; the map's coin label and
  // the coin the rewards fly to become the fixture's.
  void BuildMap() {
    canvas->name = "OldCanvas";
    canvas->SetActive(false);
    if (engine::GameObject* stand = w->Find("MapScene")) stand->name = "OldMapScene";
    // The notifier the rewards' reminders go to, as the game has it on the map.
    w->CreateObject("androidNotifications")->AddComponent<androidNotifications>();
    ConnectGameEvents();
    BuildMapScene(*w);
    canvas = w->Find("Canvas");
    coinLabel = w->FindObjectOfType<MapScene>()->coinText;
    coinCounter = coinLabel->gameObject->parent()->FindChild("CoinIcon");
  }
  void Frame() { w->Step(1.0 / 60); }
  void Run(double seconds) { w.Run(seconds); }
  engine::GameObject* Find(const std::string& name) { return ui_tap::FindUnder(canvas, name); }
  void Tap(engine::GameObject* o) { ui_tap::Tap(*w, o); }
  void Tap(const std::string& name) { ui_tap::Tap(*w, Find(name)); }
  // The balance in the data file, as a restart would read it.
  int SavedCoins() {
    std::ifstream in(data->DataFilePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto text = DecodeBinaryFormatterString(bytes);
    return text ? nlohmann::json::parse(*text).value("player_coin", -1) : -1;
  }
  int Played(const std::string& clip) { return w.audio->CountPlayed(clip); }
};

}  // namespace rewards_test
