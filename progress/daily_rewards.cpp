/*
 * Offers the entries of a reward list one after another, each once the wait since the last claim
 * has run out. Start restores the stored index and claim time and launches CheckForReward, a loop
 * that wakes every checkForRewardDelay seconds and turns the panel from waiting to claimable. A
 * claim adds the amount to its balance, moves the index on, stores the new claim time and sets the
 * panel waiting again. isRewardReady ties the two together: while it is set the loop leaves the
 * panel alone, and a press pays only then.
 */
#include "progress/daily_rewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/balances.h"
#include "core/store_keys.h"
#include "engine/audio.h"
#include "engine/date_time.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/collecting_effect_controller.h"
#include "progress/coin_balance_view.h"
#include "ui/animated_button.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

std::string DailyRewards::IconOf(RewardType type) const {
  switch (type) {
    case RewardType::Metals: return iconMetalsSprite;
    case RewardType::Coins: return iconCoinsSprite;
    case RewardType::Gems: return iconGemsSprite;
  }
  return "";
}

void DailyRewards::ShowBalances() {
  const RewardsData data(world().prefs());
  if (metalsText) metalsText->text = std::to_string(data.Metals());
  if (coinsText) coinsText->text = std::to_string(data.Coins());
  if (gemsText) gemsText->text = std::to_string(data.Gems());
}

void DailyRewards::Start() {
  engine::KeyValueStore& prefs = world().prefs();
  nextRewardIndex = prefs.GetInt(StoreKeys::Next_Reward_Index, 0);
  // An index the list does not reach (a shorter list shipped since) starts the list again.
  if (nextRewardIndex < 0 || nextRewardIndex >= rewardsDB.rewardsCount()) nextRewardIndex = 0;
  ShowBalances();
  if (claimButton) {
    // Cleared first so that a repeated Start cannot leave two listeners, which would run the claim
    // twice for one press.
    claimButton->onClick().RemoveAllListeners();
    claimButton->onClick().AddListener([this] { OnClaimButtonClick(); });
  }
  // With no claim on record the wait counts from now, so the first reward also takes a full
  // nextRewardDelay.
  if (prefs.GetString(StoreKeys::Reward_Claim_DateTime).empty()) {
    prefs.SetString(StoreKeys::Reward_Claim_DateTime, engine::DateTimeToText(world().Now()));
    prefs.Save();
  }
  // Ends a loop left from an earlier Start, so only one polls at a time.
  StopAllRoutines();
  StartRoutine(CheckForReward(), "CheckForReward");
}

engine::Routine DailyRewards::CheckForReward() {
  while (true) {
    if (!isRewardReady) {
      engine::KeyValueStore& prefs = world().prefs();
      const engine::Ticks now = world().Now();
      const engine::Ticks claimed = engine::DateTimeFromText(prefs.GetString(StoreKeys::Reward_Claim_DateTime)).value_or(now);
      double elapsed = engine::SecondsBetween(claimed, now);
      // A clock set back counts as no time passed: the wait starts again from now.
      if (elapsed < 0) {
        prefs.SetString(StoreKeys::Reward_Claim_DateTime, engine::DateTimeToText(now));
        prefs.Save();
        elapsed = 0;
      }
      // With the default delay of 20 s, 12 s elapsed leaves 8 s to show, and exactly 20 s makes
      // the offer. The loop looks only every 5 s by default, so an offer can appear that much
      // late.
      if (nextRewardDelay <= elapsed) {
        ActivateReward();
      } else {
        DeactivateReward();
        ShowWait(nextRewardDelay - elapsed);
      }
    }
    co_await engine::Wait(checkForRewardDelay);
  }
}

void DailyRewards::ActivateReward() {
  isRewardReady = true;
  // A claimed Coins reward opens this panel; it stays up until the next offer closes it here.
  SetActive(noMoreRewardsPanel, false);
  SetActive(rewardsNotification, true);
  ShowOffer();
  if (nextRewardText) nextRewardText->text.clear();
  ShowClaimable(true);
}

// The panel shows the reward at the index, offered or coming next.
void DailyRewards::ShowOffer() {
  const Reward reward = rewardsDB.GetReward(nextRewardIndex);
  if (rewardImage) rewardImage->sprite = IconOf(reward.Type);
  if (rewardAmountText) rewardAmountText->text = "+" + std::to_string(reward.Amount);
}

std::string DailyRewards::WaitText(double seconds) {
  // Rounding up keeps "0h 00m" away while time is left: 8 s reads as 1 minute, and 3601 s gives 61
  // minutes, shown as "1h 01m".
  const long long minutes = static_cast<long long>(std::ceil(std::max(seconds, 0.0) / 60));
  char text[64];
  std::snprintf(text, sizeof text, "Next reward in %lldh %02lldm", minutes / 60, minutes % 60);
  return text;
}

void DailyRewards::ShowWait(double seconds) {
  ShowOffer();
  if (nextRewardText) nextRewardText->text = WaitText(seconds);
}

void DailyRewards::DeactivateReward() {
  isRewardReady = false;
  SetActive(rewardsNotification, false);
  // Nothing to claim: the button takes no press until the next reward is offered.
  ShowClaimable(false);
}

void DailyRewards::ShowClaimable(bool claimable) {
  if (!claimButton) return;
  claimButton->interactable = claimable;
  if (auto* face = claimButton->gameObject->GetComponent<engine::Image>())
    face->color = claimable ? engine::Color::White() : engine::Color{0.6f, 0.6f, 0.6f, 0.7f};
}

void DailyRewards::OnClaimButtonClick() {
  // The flag decides, whatever state the button is in; DeactivateReward clears it below, so a
  // second press pays nothing.
  if (!isRewardReady) return;
  StartRoutine(CollectAfterClaim());
  // Read before the index moves on, since the balance, the log line and the label all need the
  // entry being claimed.
  const Reward reward = rewardsDB.GetReward(nextRewardIndex);
  RewardsData data(world().prefs());
  data.SetBalance(reward.Type, AddToBalance(data.Balance(reward.Type), reward.Amount));
  const std::string claimed = RewardTypeName(reward.Type) + " Claimed : </color>+" + std::to_string(reward.Amount);
  switch (reward.Type) {
    case RewardType::Metals:
      engine::Log::Info("<color==white>" + claimed);
      if (metalsText) metalsText->text = std::to_string(data.Metals());
      break;
    case RewardType::Coins:
      engine::Log::Info("<color==yellow>" + claimed);
      if (coinsText) coinsText->text = std::to_string(data.Coins());
      SetActive(noMoreRewardsPanel, true);
      break;
    case RewardType::Gems:
      engine::Log::Info("<color==green>" + claimed);
      if (gemsText) gemsText->text = std::to_string(data.Gems());
      isRewardReady = false;
      break;
  }
  ++nextRewardIndex;
  if (nextRewardIndex >= rewardsDB.rewardsCount()) nextRewardIndex = 0;
  // Index and claim time go out in the same Save, so a later Start resumes at the new entry with
  // its wait counted from this claim.
  engine::KeyValueStore& prefs = world().prefs();
  prefs.SetInt(StoreKeys::Next_Reward_Index, nextRewardIndex);
  prefs.SetString(StoreKeys::Reward_Claim_DateTime, engine::DateTimeToText(world().Now()));
  prefs.Save();
  // Clearing the flag lets the loop measure time again. ShowWait follows at once, so the coming
  // reward and its full wait appear without waiting for the next poll.
  DeactivateReward();
  ShowWait(nextRewardDelay);
}

// Started at the top of the claim, but the wait comes first, so the effect, the sound and the
// label refresh follow once the claim has been stored.
engine::Routine DailyRewards::CollectAfterClaim() {
  co_await engine::Wait(1.0);
  // The coins pop out of the claim button.
  if (CollectingEffectController* effect = CollectingEffectController::_instance) {
    if (claimButton) effect->CollectItemAtPosition(nextRewardIndex, claimButton->gameObject->position());
    else effect->CollectItem(nextRewardIndex);
  }
  if (coinSound) coinSound->Play();
  RefreshMapCoinLabel(world());
}
