#pragma once
// The daily rewards: every `nextRewardDelay` seconds after the last claim the next entry of the
// reward list is offered (its icon and "+N", and a notification mark); claiming it adds it to its
// own balance ("Metals", "Coins" or "Gems", apart from the game's coins) and moves on to the next
// entry, back to the first after the last. The index and the claim time survive in the store.
#include <string>

#include "engine/routine.h"
#include "engine/behaviour.h"
#include "progress/rewards_data.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AnimatedButton;

class DailyRewards : public engine::Behaviour {
 public:
  engine::Text* metalsText = nullptr;
  engine::Text* coinsText = nullptr;
  engine::Text* gemsText = nullptr;
  engine::AudioSource* coinSound = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Text* rewardAmountText = nullptr;
  // "Next reward in 3h 05m" while nothing waits to be claimed (empty when the reward is ready).
  engine::Text* nextRewardText = nullptr;
  AnimatedButton* claimButton = nullptr;
  engine::GameObject* rewardsNotification = nullptr;
  engine::GameObject* noMoreRewardsPanel = nullptr;
  std::string iconMetalsSprite = "UI/icon_metals";
  std::string iconCoinsSprite = "UI/icon_coin";
  std::string iconGemsSprite = "UI/icon_gems";
  RewardsDatabase rewardsDB;
  double nextRewardDelay = 20;
  float checkForRewardDelay = 5;
  int nextRewardIndex = 0;
  bool isRewardReady = false;

  void Start() override;
  void OnClaimButtonClick();

  // "Next reward in 3h 05m" for 11100 s to go (whole minutes, rounded up).
  static std::string WaitText(double seconds);

 private:
  engine::Routine CheckForReward();
  engine::Routine CollectAfterClaim();
  void ActivateReward();
  void DeactivateReward();
  void ShowClaimable(bool claimable);
  void ShowOffer();
  void ShowWait(double seconds);
  void ShowBalances();
  std::string IconOf(RewardType type) const;
};
