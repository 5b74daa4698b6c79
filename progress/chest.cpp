#include "progress/chest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/balances.h"
#include "core/game_data.h"
#include "core/store_keys.h"
#include "core/whole_number.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/collecting_effect_controller.h"
#include "progress/coin_balance_view.h"
#include "progress/reward_reminders.h"
#include "ui/animated_button.h"
#include "ui/audio_manager.h"

namespace {

int Balance() { return GameData::instance ? GameData::instance->playerCoin : 0; }

uint64_t ParseTicks(const std::string& text) {
  // Anything but a whole decimal count counts as never opened.
  return whole_number::Parse<uint64_t>(text).value_or(0);
}

}  // namespace

void Chest::ShowCoins(int coins) {
  if (currentCoins_txt) currentCoins_txt->text = std::to_string(coins);
}

void Chest::Start() {
  currentCoins_int = previousCoins_int = Balance();
  if (!_popSound) _popSound = gameObject->GetComponent<engine::AudioSource>();
  if (!switchImage) switchImage = gameObject->GetComponent<engine::Image>();
  if (chestBtn) chestBtn->onClick().AddListener([this] { ChestClick(); });
  lastChestOpen = ParseTicks(world().prefs().GetString(StoreKeys::LastChestOpen, "0"));
  if (!IsChestReady() && chestBtn) chestBtn->interactable = false;
}

double Chest::RemainingSeconds() {
  const engine::Ticks now = world().Now();
  // A clock set back counts as no time passed: the wait starts again from now, so it is never
  // longer than msToWait (the unsigned difference would wrap and open the chest at once).
  if (now >= 0 && static_cast<uint64_t>(now) < lastChestOpen) {
    lastChestOpen = static_cast<uint64_t>(now);
    world().prefs().SetString(StoreKeys::LastChestOpen, std::to_string(lastChestOpen));
    world().prefs().Save();
  }
  const double elapsedMs = static_cast<double>(static_cast<uint64_t>(now) - lastChestOpen) / 10000.0;
  return (msToWait - elapsedMs) / 1000.0;
}

bool Chest::IsChestReady() {
  if (RemainingSeconds() < 0) {
    if (chestTimer) chestTimer->text = "Claim !";
    return true;
  }
  return false;
}

std::string Chest::CountdownText(double remaining) {
  // Seconds to the nearest whole one, carried into the minutes and hours: 59.6 s past a minute
  // reads as the next minute, never as "60s".
  const long long total = std::llround(std::max(remaining, 0.0));
  const long long h = total / 3600, m = total % 3600 / 60, s = total % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%lldh %02lldm %02llds ", h, m, s);
  return text;
}

void Chest::Update() {
  if (opening_ || !chestBtn || chestBtn->interactable) return;
  if (IsChestReady()) {
    chestBtn->interactable = true;
    RewardReminders::RequestDaily();
  } else if (chestTimer) {
    chestTimer->text = CountdownText(RemainingSeconds());
  }
}

void Chest::ChestClick() {
  // One opening at a time: a second tap during the sequence would pay twice.
  if (opening_ || !IsChestReady()) return;
  opening_ = true;
  // The counter label is the map's coin label, which other payments refresh while the map is
  // shown: the opening counts from the balance on screen now, not from the one the chest first saw.
  currentCoins_int = previousCoins_int = ShownCoinBalance(world());
  // The coins and the opening are one change, saved at the tap: a kill at any moment leaves the
  // chest either ready and unpaid or paid and waiting. What follows only shows it.
  if (GameData* data = GameData::instance) {
    GameData::OneSave together(*data);
    const int before = data->playerCoin;
    data->SavePlayerCoin(AddToBalance(before, kChestCoins));
    StoreOpening();
    coming_ = data->playerCoin - before;
  } else {
    StoreOpening();
  }
  if (chestBtn) chestBtn->interactable = false;
  if (switchImage) switchImage->sprite = switchSprites[1];
  if (_popSound && chest_open) _popSound->PlayOneShot(*chest_open);
  StartRoutine(OpenAndClose(), "OpenAndClose");
}

void Chest::StoreOpening() {
  lastChestOpen = static_cast<uint64_t>(world().Now());
  world().prefs().SetString(StoreKeys::LastChestOpen, std::to_string(lastChestOpen));
  world().prefs().Save();
}

engine::Routine Chest::OpenAndClose() {
  co_await engine::Wait(1.0);
  if (deltaCoins_txt) {
    deltaCoins_txt->text = "+" + std::to_string(kChestCoins);
    deltaCoins_txt->gameObject->SetActive(true);
  }
  if (CollectingEffectController* effect = CollectingEffectController::_instance) effect->CollectItemAtPosition(kChestCoins, gameObject->position());
  if (_popSound) _popSound->Play();
  for (double e = 0; e < 1.0; e += world().deltaTime()) {
    ShowCoins(static_cast<int>(std::floor(previousCoins_int + (currentCoins_int - previousCoins_int) * e)));
    co_await engine::NextFrame();
  }

  // The reward, saved at the tap, reaches the counter when the coins have landed. The counter
  // shows the balance as it stands then, so a purchase meanwhile is not shown undone.
  co_await engine::Wait(2.0);
  coming_ = 0;
  if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
  previousCoins_int = currentCoins_int = ShownCoinBalance(world());
  ShowCoins(currentCoins_int);
  RefreshMapCoinLabel(world());

  co_await engine::Wait(1.0);
  if (switchImage) switchImage->sprite = switchSprites[0];
  // The wait counts from the closing, as the player sees it; the opening on record since the tap
  // keeps a kill before this from leaving the chest ready to pay again.
  StoreOpening();
  if (chestBtn) chestBtn->interactable = false;
  opening_ = false;
  co_await engine::Wait(1.0);
  if (deltaCoins_txt) deltaCoins_txt->gameObject->SetActive(false);
}
