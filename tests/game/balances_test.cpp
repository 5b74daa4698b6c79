// Balances at their edges: a reward paid onto a balance at the top leaves it there instead of
// wrapping it round to a negative one, and a stored daily-reward balance below zero is set aside.
#include <gtest/gtest.h>

#include <limits>

#include "core/store_keys.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "progress/chest.h"
#include "progress/daily_rewards.h"
#include "tests/game/rewards_fixture.h"

using rewards_test::kStart;
using rewards_test::RewardsWorld;
using rewards_test::SecondsToTicks;

namespace {

constexpr int kTop = std::numeric_limits<int>::max();

// The map an hour after the last daily claim, with the first reward (10 "Coins") offered.
struct DailyOffer : RewardsWorld {
  explicit DailyOffer(int coins = 100) : RewardsWorld(coins) {
    w->prefs().SetString(StoreKeys::Reward_Claim_DateTime, engine::DateTimeToText(kStart - SecondsToTicks(3600)));
    w->prefs().SetInt(StoreKeys::Next_Reward_Index, 0);
  }
  void Open() {
    BuildMap();
    w->FindObjectOfType<DailyRewards>()->nextRewardDelay = 20;
    Frame();
  }
  void Claim() {
    Tap("DailyRewardButton");
    Run(0.15);
    Tap("ClaimButton");
    Run(1.5);
  }
};

TEST(Balances, ARewardOnABalanceAtTheTopLeavesItThere) {
  {
    SCOPED_TRACE("the chest's coins");
    RewardsWorld r(kTop);
    r.BuildMap();
    r.Frame();
    r.Tap("ChestButton");
    r.Run(4);
    EXPECT_EQ(r.data->playerCoin, kTop);
    EXPECT_EQ(r.SavedCoins(), kTop);
  }
  {
    SCOPED_TRACE("the daily reward's coins");
    DailyOffer d;
    d.w->prefs().SetInt(StoreKeys::Coins, kTop);
    d.Open();
    d.Claim();
    EXPECT_EQ(d.w->prefs().GetInt(StoreKeys::Coins, -1), kTop);
  }
}

TEST(Balances, ADailyRewardBalanceBelowZeroIsSetAsideAndStartsAgainFromZero) {
  DailyOffer d;
  d.w->prefs().SetInt(StoreKeys::Coins, -100000);
  d.w->prefs().SetInt(StoreKeys::Gems, 3);
  ASSERT_TRUE(d.w->prefs().Save());
  d.Open();
  EXPECT_EQ(d.Find("CoinsText")->GetComponent<engine::Text>()->text, "0");
  const auto kept = d.w.data.path() / "prefs.json.damaged-1";
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(engine::KeyValueStore(kept).GetInt(StoreKeys::Coins), -100000) << "kept as it was";
  d.Claim();
  EXPECT_EQ(d.w->prefs().GetInt(StoreKeys::Coins, -1), 10);
  EXPECT_EQ(d.w->prefs().GetInt(StoreKeys::Gems, -1), 3) << "the balances beside it stay";
}

}  // namespace
