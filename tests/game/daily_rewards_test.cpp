// The daily rewards: the reward list file, the offer after the delay, the claim into the three
// separate balances, the index walking round the list, and what survives in the store.
#include <gtest/gtest.h>

#include "core/store_keys.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "gameplay/collecting_effect_controller.h"
#include "progress/daily_rewards.h"
#include "tests/game/rewards_fixture.h"
#include "ui/animated_button.h"

using rewards_test::kStart;
using rewards_test::RewardsWorld;
using rewards_test::SecondsToTicks;

namespace {

// A map scene with the daily rewards in it, brought to a chosen point in the reward cycle before
// the test body starts. The raw pointers are looked up once, after BuildMap, and point at objects
// of the world that RewardsWorld holds.
struct DailyWorld : RewardsWorld {
  DailyRewards* daily = nullptr;
  engine::GameObject* panel = nullptr;
  CollectingEffectController* effect = nullptr;
  // Last claimed `claimedAgo` seconds before the start (none: a fresh install), offering `index`.
  explicit DailyWorld(std::optional<double> claimedAgo = std::nullopt, int index = 0) {
    // With no claim time nothing is stored and `index` is ignored, so the rewards start as on a
    // first run and write the claim time themselves.
    if (claimedAgo) {
      w->prefs().SetString(StoreKeys::Reward_Claim_DateTime, engine::DateTimeToText(kStart - SecondsToTicks(*claimedAgo)));
      w->prefs().SetInt(StoreKeys::Next_Reward_Index, index);
    }
    BuildMap();
    daily = w->FindObjectOfType<DailyRewards>();
    // Set after BuildMap has made the component and before the first Frame, so the first check
    // already uses them. A claim 3600 s old is ready under a 20 s delay, but would not be under a
    // day.
    daily->nextRewardDelay = 20;  // the built-in timings, not the shipped day
    daily->checkForRewardDelay = 5;
    panel = Find("DailyRewardPanel");
    effect = w->FindObjectOfType<CollectingEffectController>();
    Frame();
  }
  void OpenPanelAndClaim() {
    // The daily button also closes an open panel, so tapping it when the panel is still up from an
    // earlier claim would shut it instead of reaching the claim button.
    if (!panel->activeSelf()) {
      Tap("DailyRewardButton");
      Run(0.15);
    }
    Tap("ClaimButton");
    Run(0.15);
  }
  bool Marked() const { return daily->rewardsNotification->activeSelf(); }
};

TEST(DailyRewards, TheShippedListHasSevenDaysOfAllThreeKinds) {
  RewardsWorld r;
  const RewardsDatabase db = RewardsDatabase::Load(*r.w);
  ASSERT_EQ(db.rewardsCount(), 7);
  // Indexed by the numeric value of RewardType, so the three kinds must be 0, 1 and 2.
  bool seen[3] = {};
  for (const Reward& reward : db.rewards) {
    seen[static_cast<int>(reward.Type)] = true;
    EXPECT_GT(reward.Amount, 0);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(DailyRewards, AFaultyListIsLoggedAndKeepsWhatCameBeforeTheFault) {
  engine::LogCapture log;
  // "Gold" is no known kind, so reading stops at entry 1, counted from zero as in the log. Entry 0
  // is kept, and the valid Coins entry after the fault is dropped too.
  const RewardsDatabase db = RewardsDatabase::FromText(
      R"({"rewards":[{"Type":"Gems","Amount":2},{"Type":"Gold","Amount":1},{"Type":"Coins","Amount":3}]})", "test");
  ASSERT_EQ(db.rewardsCount(), 1);
  EXPECT_EQ(db.GetReward(0).Type, RewardType::Gems);
  EXPECT_TRUE(log.Contains("reward 1"));
  // Text that does not parse gives an empty list.
  EXPECT_EQ(RewardsDatabase::FromText("[", "test").rewardsCount(), 0);
}

TEST(DailyRewards, AClaimJustNowKeepsTheRewardInactiveUntilTheDelayHasPassed) {
  DailyWorld d;  // a fresh install: the claim time is written as now
  EXPECT_FALSE(d.w->prefs().GetString(StoreKeys::Reward_Claim_DateTime).empty());
  EXPECT_FALSE(d.daily->isRewardReady);
  EXPECT_FALSE(d.Marked());
  EXPECT_FALSE(d.daily->claimButton->interactable);
  d.Tap("DailyRewardButton");
  d.Run(0.15);
  d.Tap("ClaimButton");  // nothing to claim yet
  d.Run(0.15);
  EXPECT_EQ(d.w->prefs().GetInt(StoreKeys::Next_Reward_Index, 0), 0);
  d.Run(18);  // checks at 5, 10, 15 s: still inside the 20 s
  EXPECT_FALSE(d.daily->isRewardReady);
  // Written by the check at 15 s: about 5 s are left, and a part of a minute counts as a whole
  // one.
  EXPECT_EQ(d.daily->nextRewardText->text, "Next reward in 0h 01m");
  d.Run(2.5);  // the check at 20 s
  EXPECT_TRUE(d.daily->isRewardReady);
  EXPECT_EQ(d.daily->nextRewardText->text, "");
  EXPECT_TRUE(d.Marked());
  EXPECT_EQ(d.daily->rewardAmountText->text, "+10");
  EXPECT_EQ(d.daily->rewardImage->sprite, "UI/icon_coin");
}

// 11100 s is 185 minutes, so 3h 05m. Hours run on past a day's worth, 59 s rounds up to one
// minute, and a wait already over shows zero, not a negative time.
TEST(DailyRewards, TheWaitIsShownInWholeMinutesRoundedUp) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{11100, "Next reward in 3h 05m"}, {86400, "Next reward in 24h 00m"}, {59, "Next reward in 0h 01m"},
               {0, "Next reward in 0h 00m"}, {-3, "Next reward in 0h 00m"}};
  for (const auto& c : cases) EXPECT_EQ(DailyRewards::WaitText(c.seconds), c.text) << c.seconds;
}

TEST(DailyRewards, ClaimsWalkTheListAndStartAgainAfterTheLastEntry) {
  DailyWorld d(3600, 5);
  ASSERT_TRUE(d.daily->isRewardReady);
  EXPECT_EQ(d.daily->rewardAmountText->text, "+2");  // entry 5: two gems
  d.OpenPanelAndClaim();
  EXPECT_EQ(d.daily->nextRewardIndex, 6);
  EXPECT_EQ(d.daily->rewardAmountText->text, "+50") << "the next reward shows while it is not yet due";
  EXPECT_EQ(d.daily->nextRewardText->text, "Next reward in 0h 01m");
  // The clock jumps past the 20 s delay at once, but the offer changes only at a check, so the run
  // after it is just longer than the 5 s between checks.
  d.w->clock().Advance(25);
  d.Run(5.1);
  EXPECT_EQ(d.daily->rewardAmountText->text, "+50");  // entry 6: fifty coins
  d.OpenPanelAndClaim();
  EXPECT_EQ(d.daily->nextRewardIndex, 0) << "after entry 6 of 7 comes entry 0";
  // The default of -1 keeps a missing key from passing as index 0.
  EXPECT_EQ(d.w->prefs().GetInt(StoreKeys::Next_Reward_Index, -1), 0);
  // Up although the list starts again: after the next wait entry 0 is on offer.
  EXPECT_TRUE(d.panel->FindChild("noMoreRewardsPanel")->activeSelf());
  d.w->clock().Advance(25);
  d.Run(5.1);
  EXPECT_EQ(d.daily->rewardAmountText->text, "+10");
}

TEST(DailyRewards, EachKindGoesToItsOwnBalanceAndTheGameCoinsStay) {
  struct Case {
    int index;
    const char* key;
    int amount;
    const char* log;
  } cases[] = {{1, "Metals", 5, "<color==white>Metals Claimed : </color>+5"},
               {0, "Coins", 10, "<color==yellow>Coins Claimed : </color>+10"},
               {2, "Gems", 1, "<color==green>Gems Claimed : </color>+1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    DailyWorld d(3600, c.index);
    // Stored after the scene is built, so the claim has to add to what the store holds now: 7
    // metals and a reward of 5 make 12.
    d.w->prefs().SetInt(c.key, 7);
    engine::LogCapture log;
    d.OpenPanelAndClaim();
    EXPECT_EQ(d.w->prefs().GetInt(c.key, 0), 7 + c.amount);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(d.Find(std::string(c.key) + "Text")->GetComponent<engine::Text>()->text, std::to_string(7 + c.amount));
    for (const char* other : {"Metals", "Coins", "Gems"})
      if (std::string(other) != c.key) {
        EXPECT_EQ(d.w->prefs().GetInt(other, 0), 0) << other;
      }
    // Long enough for the coin flight, which starts a second after the claim, to have touched the
    // game's coins if it were going to.
    d.Run(1.5);
    EXPECT_EQ(d.SavedCoins(), 100) << "the game's coin balance is another balance";
    EXPECT_EQ(d.coinLabel->text, "100");
    EXPECT_FALSE(d.daily->isRewardReady);
    EXPECT_FALSE(d.Marked());
    // The old claim time was an hour back, so a gap under 2 s shows it was rewritten; about 1.65 s
    // have been run since the tap.
    EXPECT_NEAR(engine::SecondsBetween(*engine::DateTimeFromText(d.w->prefs().GetString(StoreKeys::Reward_Claim_DateTime)),
                                       d.w->Now()),
                0, 2.0);
  }
}

TEST(DailyRewards, TheCoinsFlyASecondAfterTheClaim) {
  DailyWorld d(3600, 2);
  d.OpenPanelAndClaim();
  EXPECT_TRUE(d.effect->_itemList.empty());
  d.Run(1.0);
  EXPECT_EQ(d.Played("coinAdd"), 1);
  d.Run(1.0);
  // The claim moved the index from 2 to 3 before the flight began, so three coins fly although the
  // reward was a single gem.
  EXPECT_EQ(d.effect->_itemList.size(), 3u) << "as many as the index is by then";
}

// The open panel is a dialog: the map behind it is dimmed and takes no tap; a tap beside the
// panel closes it, and so do its close button and the daily button.
TEST(DailyRewards, TheOpenPanelKeepsTapsFromTheMapAndATapBesideItClosesIt) {
  DailyWorld d;
  engine::GameObject* shade = d.Find("DailyRewardShade");
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->activeSelf());
  d.Tap("DailyRewardButton");
  d.Run(0.15);
  ASSERT_TRUE(d.panel->activeSelf());
  EXPECT_TRUE(shade->activeSelf());
  d.Tap("SettingsButton");  // under the shade, above the panel
  d.Run(1.0);
  EXPECT_EQ(d.w->Find("SettingsPanel(Clone)"), nullptr) << "the map behind took the tap";
  EXPECT_FALSE(d.panel->activeSelf());
  EXPECT_FALSE(shade->activeSelf());
  d.Tap("DailyRewardButton");
  d.Run(0.15);
  d.Tap(ui_tap::FindUnder(d.panel, "CloseButton"));
  d.Run(0.15);
  EXPECT_FALSE(d.panel->activeSelf());
  EXPECT_FALSE(shade->activeSelf());
  // The same tap and the same wait as before, so the panel missing earlier was due to the shade
  // and not to a dead button or too short a run.
  d.Tap("SettingsButton");
  d.Run(1.0);
  EXPECT_NE(d.w->Find("SettingsPanel(Clone)"), nullptr) << "with the panel shut the map answers again";
}

TEST(DailyRewards, AClockSetBackWaitsNoLongerThanTheDelayFromNow) {
  // A negative age puts the claim a day ahead of the start. Counted from that time the wait would
  // be 86420 s; it is held to 20 s, so the check at 20 s finds the reward ready.
  DailyWorld d(-86400.0);  // claimed "tomorrow"
  EXPECT_FALSE(d.daily->isRewardReady);
  d.Run(20.5);
  EXPECT_TRUE(d.daily->isRewardReady);
}

}  // namespace
