// The chest on the map: its waiting time and countdown, the opening through a tap, the ten coins
// saved at once, and the clock set back.
#include <gtest/gtest.h>

#include "core/store_keys.h"
#include "engine/ui.h"
#include "gameplay/collecting_effect_controller.h"
#include "progress/chest.h"
#include "tests/game/rewards_fixture.h"
#include "ui/animated_button.h"
#include "ui/popup.h"

using rewards_test::kStart;
using rewards_test::RewardsWorld;
using rewards_test::SecondsToTicks;

namespace {

struct ChestWorld : RewardsWorld {
  Chest* chest = nullptr;
  CollectingEffectController* effect = nullptr;
  // `lastOpened` seconds before the start; none for a fresh install.
  explicit ChestWorld(std::optional<double> lastOpened = std::nullopt, float msToWait = 5000) : RewardsWorld(100) {
    if (lastOpened) w->prefs().SetString(StoreKeys::LastChestOpen, std::to_string(kStart - SecondsToTicks(*lastOpened)));
    BuildMap();
    chest = w->FindObjectOfType<Chest>();
    effect = w->FindObjectOfType<CollectingEffectController>();
    chest->msToWait = msToWait;
    Frame();
  }
  bool Interactable() const { return chest->chestBtn->interactable; }
  std::string TimerText() const { return chest->chestTimer->text; }
};

TEST(Chest, AFreshInstallFindsTheChestReady) {
  ChestWorld c;
  EXPECT_TRUE(c.Interactable());
  EXPECT_EQ(c.TimerText(), "Claim !");
}

TEST(Chest, CountdownShowsHoursMinutesAndRoundedSecondsWithATrailingBlank) {
  struct Case {
    double remaining;
    const char* text;
  } cases[] = {{3725.4, "1h 02m 05s "}, {247, "0h 04m 07s "}, {59.2, "0h 00m 59s "}, {36000, "10h 00m 00s "},
               // Rounded seconds carry: never "60s".
               {119.6, "0h 02m 00s "}, {3599.7, "1h 00m 00s "}};
  for (const auto& c : cases) EXPECT_EQ(Chest::CountdownText(c.remaining), c.text) << c.remaining;

  // Opened so that 1 h 2 min 5.4 s are left at the first frame.
  const double wait = 2 * 3600.0;
  ChestWorld c(wait - 3725.4 - 1.0 / 60, static_cast<float>(wait * 1000));
  EXPECT_FALSE(c.Interactable());
  EXPECT_EQ(c.TimerText(), "1h 02m 05s ");
}

TEST(Chest, BecomesReadyWhenTheWaitIsOverAndAsksForTheDailyReminderOnce) {
  ChestWorld c(0);  // opened just now; 5 s to wait
  EXPECT_FALSE(c.Interactable());
  EXPECT_EQ(c.TimerText(), "0h 00m 05s ");
  c.Run(4.9);
  EXPECT_FALSE(c.Interactable());
  c.Run(0.2);
  EXPECT_TRUE(c.Interactable());
  EXPECT_EQ(c.TimerText(), "Claim !");
  c.Run(1);
  EXPECT_EQ(RewardReminders::dailyRequests, 1);
}

TEST(Chest, ATapOpensItPaysTenCoinsAtOnceAndClosesItAgain) {
  ChestWorld c;
  int hooked = 0;
  RewardReminders::registerDailyNotification = [&hooked] { ++hooked; };
  c.Tap("ChestButton");
  c.Run(0.15);  // the click follows the press by 0.1 s
  // The coins and the opening are saved together at the tap; the rest only shows them.
  EXPECT_EQ(c.SavedCoins(), 110);
  const engine::Ticks stored = std::stoll(c.w->prefs().GetString(StoreKeys::LastChestOpen));
  EXPECT_NEAR(static_cast<double>(c.w->Now() - stored) / engine::kTicksPerSecond, 0, 0.15);
  EXPECT_EQ(c.chest->switchImage->sprite, "UI/chest_open");
  EXPECT_EQ(c.Played("chestOpen"), 1);
  EXPECT_FALSE(c.Interactable()) << "one opening at a time";
  c.Tap("ChestButton");  // a second tap while it opens pays nothing more

  c.Run(1.0);
  EXPECT_TRUE(c.chest->deltaCoins_txt->gameObject->activeSelf());
  EXPECT_EQ(c.chest->deltaCoins_txt->text, "+10");
  EXPECT_EQ(c.effect->_itemList.size(), 1u) << "the coins begin to fly";
  c.Run(1.05);
  EXPECT_EQ(c.coinLabel->text, "100") << "the counter waits for the coins";
  RefreshMapCoinLabel(*c.w);
  EXPECT_EQ(c.coinLabel->text, "100") << "also when something else refreshes it";
  c.Run(2.0);
  EXPECT_EQ(c.coinLabel->text, "110");
  EXPECT_EQ(c.Played("coinAdd"), 1);
  EXPECT_EQ(c.effect->_itemList.size(), 10u);

  c.Run(1.0);  // three seconds after the reward it closes
  EXPECT_EQ(c.chest->switchImage->sprite, "UI/chest_closed");
  EXPECT_FALSE(c.Interactable());
  const engine::Ticks closed = std::stoll(c.w->prefs().GetString(StoreKeys::LastChestOpen));
  EXPECT_NEAR(static_cast<double>(closed - c.w->Now()) / engine::kTicksPerSecond, 0, 0.25);
  EXPECT_EQ(c.TimerText(), "0h 00m 05s ") << "the wait counts from the closing";
  c.Run(1.0);
  EXPECT_FALSE(c.chest->deltaCoins_txt->gameObject->activeSelf());
  EXPECT_EQ(c.SavedCoins(), 110) << "paid once";
  c.Run(5);
  EXPECT_TRUE(c.Interactable());
  EXPECT_EQ(hooked, RewardReminders::dailyRequests) << "the notification service gets every request";
}

TEST(Chest, AnOpeningCountsFromTheBalanceOnScreenNotTheOneTheMapStartedWith) {
  ChestWorld c;  // the map started with 100 coins
  // The free spin pays first.
  c.Tap("LuckySpinButton");
  c.Run(0.15);
  engine::GameObject* wheel = c.w->Find("LuckySpinPopup(Clone)");
  ASSERT_NE(wheel, nullptr);
  c.Run(0.5);
  c.Tap(ui_tap::FindUnder(wheel, "FreeTurnButton"));
  c.Run(6);
  wheel->GetComponent<Popup>()->Close();
  c.Run(0.5);
  const int balance = c.data->playerCoin;
  ASSERT_GT(balance, 100);
  ASSERT_EQ(c.coinLabel->text, std::to_string(balance));

  c.Tap("ChestButton");
  for (int frame = 0; frame < 6 * 60; ++frame) {
    c.Frame();
    const std::string shown = c.coinLabel->text;
    ASSERT_TRUE(shown == std::to_string(balance) || shown == std::to_string(balance + 10))
        << shown << " at frame " << frame;
  }
  EXPECT_EQ(c.coinLabel->text, std::to_string(balance + 10));
  EXPECT_EQ(c.SavedCoins(), balance + 10);
}

TEST(Chest, LeavingTheMapAfterThePaymentLeavesTheChestWaiting) {
  ChestWorld c;
  c.Tap("ChestButton");
  c.Run(2.3);  // paid, not yet closed
  ASSERT_EQ(c.SavedCoins(), 110);
  const engine::Ticks tapped = c.w->Now() - SecondsToTicks(2.3);
  c.w->RegisterScene("Play", [](engine::World&) {});
  c.w->LoadScene("Play");  // Play in a level popup, say
  c.Run(0.1);
  ASSERT_EQ(c.w->Find("ChestButton"), nullptr) << "the map is gone";
  ASSERT_TRUE(c.w->prefs().HasKey(StoreKeys::LastChestOpen)) << "the opening is on record with its coins";
  const double sinceTap =
      static_cast<double>(std::stoll(c.w->prefs().GetString(StoreKeys::LastChestOpen)) - tapped) / engine::kTicksPerSecond;
  EXPECT_GE(sinceTap, 0);
  EXPECT_LT(sinceTap, 0.2);
}

TEST(Chest, AClockSetBackCountsAsNoTimePassed) {
  // Opened "an hour from now": the clock was set back after the opening.
  ChestWorld c(-3600.0);
  EXPECT_FALSE(c.Interactable()) << "an unsigned difference would wrap and open it at once";
  EXPECT_EQ(c.TimerText(), "0h 00m 05s ") << "never longer than msToWait from now";
  c.Run(5.1);
  EXPECT_TRUE(c.Interactable());
}

TEST(Chest, AStoredTimeThatIsNotACountReadsAsNeverOpened) {
  RewardsWorld r;
  r.w->prefs().SetString(StoreKeys::LastChestOpen, "yesterday");
  r.BuildMap();
  r.Frame();
  EXPECT_TRUE(r.w->FindObjectOfType<Chest>()->chestBtn->interactable);
}

}  // namespace
