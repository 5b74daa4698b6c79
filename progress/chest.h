#pragma once
// The chest on the map: it can be opened again `msToWait` milliseconds after the last opening and
// then pays 10 coins, which fly to the coin counter. Between openings its button shows the time
// left ("1h 02m 05s "); once ready it shows "Claim !". The last opening survives in the store
// under "LastChestOpen" as a decimal tick count.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/behaviour.h"
#include "progress/coin_balance_view.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine
class AnimatedButton;

class Chest : public engine::Behaviour, public CoinsOnTheirWay {
 public:
  static constexpr int kChestCoins = 10;

  float msToWait = 5000;
  std::optional<engine::AudioClip> chest_open;
  std::array<std::string, 2> switchSprites;  // 0 closed, 1 open
  engine::Image* switchImage = nullptr;
  engine::Text* chestTimer = nullptr;
  AnimatedButton* chestBtn = nullptr;
  uint64_t lastChestOpen = 0;
  engine::Text* deltaCoins_txt = nullptr;
  engine::Text* currentCoins_txt = nullptr;
  int currentCoins_int = 0;
  int previousCoins_int = 0;
  engine::AudioSource* _popSound = nullptr;

  void Start() override;
  void Update() override;

  void ChestClick();
  bool IsChestReady();

  // "1h 02m 05s " for 3725.4 seconds left.
  static std::string CountdownText(double remaining);
  // Seconds left before the chest is ready (negative once it is).
  double RemainingSeconds();
  bool opening() const { return opening_; }
  // The coins of an opening, saved at the tap, until they reach the counter.
  int coinsOnTheirWay() const override { return coming_; }

 private:
  engine::Routine OpenAndClose();
  void ShowCoins(int coins);
  void StoreOpening();
  bool opening_ = false;
  int coming_ = 0;
};
