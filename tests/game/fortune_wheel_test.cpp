// The lucky spin wheel: the free spin every 24 hours, paid spins only from a balance that covers
// them, the 4 s spin curve, the stop angles and their awards, and the countdown texts; through
// the map's spin button and the popup's own buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "core/store_keys.h"
#include "engine/ui.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/lucky_spin_popup.h"
#include "tests/game/rewards_fixture.h"
#include "ui/animated_button.h"
#include "ui/popup.h"

using engine::GameObject;
using rewards_test::RewardsWorld;
using rewards_test::SecondsToTicks;

namespace {

constexpr double kDay = 86400;

// Both pointers stay null until Open has run, so a test calls Open before it touches wheel. They
// point into objects the world owns and go stale once the popup is destroyed.
struct WheelWorld : RewardsWorld {
  GameObject* popup = nullptr;
  FortuneWheelManager* wheel = nullptr;
  // The last free spin `lastFreeAgo` seconds before the start; none for a fresh install.
  explicit WheelWorld(int coins = 100, std::optional<double> lastFreeAgo = std::nullopt, uint64_t seed = 1)
      : RewardsWorld(coins, seed) {
    // Stored as decimal ticks and before the map is built, so the game meets it as left by an
    // earlier run. A negative lastFreeAgo puts the moment in the future.
    if (lastFreeAgo)
      w->prefs().SetString(StoreKeys::LastFreeTurnTimeTicks, std::to_string(w->Now() - SecondsToTicks(*lastFreeAgo)));
    BuildMap();
    Frame();
  }
  // Returns void because ASSERT_NE needs that. The first run gives the button's delayed click time
  // to create the popup, the second lets the opening animation end, so the buttons can be tapped
  // afterwards.
  void Open() {
    Tap("LuckySpinButton");
    Run(0.15);
    popup = w->Find("LuckySpinPopup(Clone)");
    ASSERT_NE(popup, nullptr);
    wheel = popup->GetComponent<FortuneWheelManager>();
    Run(0.5);  // the opening animation
  }
  bool Shown(GameObject* o) const { return o->activeSelf(); }
  std::string TimerText() const { return wheel->NextFreeTurnTimerText->text; }
};

TEST(FortuneWheel, TheSpinCurveStartsAndStopsSmoothly) {
  // The expected values fit 6u^5 - 15u^4 + 10u^3: at 0.25 that is 0.005859 - 0.058594 + 0.15625 =
  // 0.103516, and 0.75 mirrors it. Inputs beyond 0 and 1 are held at the ends, so a frame that
  // overshoots the spin's time cannot turn the wheel past its stop.
  struct Case {
    float u, f;
  } cases[] = {{0, 0}, {0.25f, 0.103516f}, {0.5f, 0.5f}, {0.75f, 0.896484f}, {1, 1}, {1.2f, 1}, {-0.1f, 0}};
  for (const auto& c : cases) EXPECT_NEAR(FortuneWheelManager::SpinCurve(c.u), c.f, 1e-5) << c.u;
}

TEST(FortuneWheel, EveryStopAngleAwardsTheSectorOfTheTable) {
  FortuneWheelManager wheel;
  // Stop i pays sector 12 - i. The 1800 in the angle is five full turns, which fmod takes off
  // while keeping the sign: stop 0 gives -1830, then -30, sector 12; stop 11 gives -2160, six
  // whole turns, then 0, sector 1.
  const int expected[12] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int i = 0; i < 12; ++i) {
    const float final = wheel.FinalAngleOf(i);
    EXPECT_FLOAT_EQ(final, -(30.f * (i + 1) + 1800));
    EXPECT_EQ(FortuneWheelManager::SectorAtAngle(std::fmod(final, 360.f)), expected[i]) << i;
  }
  // Halfway between two stops no sector matches, and the answer is 0, which is no valid sector
  // number.
  EXPECT_EQ(FortuneWheelManager::SectorAtAngle(-15), 0);
}

TEST(FortuneWheel, TheFirstOpeningAfterInstallOffersAFreeSpinAndAsksForOneReminder) {
  WheelWorld r;
  r.Open();
  EXPECT_FALSE(r.w->prefs().GetString(StoreKeys::LastFreeTurnTimeTicks).empty());
  EXPECT_TRUE(r.Shown(r.wheel->FreeTurnButton));
  EXPECT_FALSE(r.Shown(r.wheel->PaidTurnButton));
  EXPECT_EQ(r.TimerText(), "  Ready!");
  EXPECT_EQ(RewardReminders::wheelRequests, 1) << "once, not once per frame";
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(r.wheel->SectorText(n)->text, std::to_string(r.wheel->SectorValue(n))) << n;
  EXPECT_EQ(r.wheel->Sector1, 50);
  EXPECT_EQ(r.wheel->Sector12, 5);
}

// Plays a free spin through the button, with the world's generator seeded so that the wheel picks
// stop i.
void ExpectFreeSpinOnto(int stop, float finalAngle, int sector, int award) {
  WheelWorld r(100);
  r.Open();
  uint64_t seed = 1;
  // Looks for the first seed whose first draw from 0 to 11 is the wanted stop. This works only
  // while the spin's draw is the first one after seeding, so the world is seeded after the popup
  // has opened and right before the tap.
  for (;; ++seed) {
    engine::Random probe(seed);
    if (probe.Range(0, 12) == stop) break;
  }
  r.w->random().Seed(seed);
  r.Tap(r.wheel->FreeTurnButton);
  r.Run(0.15);
  {
    ASSERT_EQ(r.wheel->_finalAngle, finalAngle);
    EXPECT_TRUE(r.wheel->_isStarted);
    EXPECT_EQ(r.Played("wheelSpin"), 1);
    EXPECT_FALSE(r.Shown(r.wheel->FreeTurnButton));
    EXPECT_FALSE(r.Shown(r.wheel->PaidTurnButton)) << "hidden while the wheel turns";
    EXPECT_EQ(r.SavedCoins(), 100 + award) << "the sector is drawn at the start and saved with the spin";
    const float start = r.wheel->_startAngle;
    // Halfway through the 4 s the curve is at one half.
    r.Run(2.0 - r.wheel->_currentLerpRotationTime);
    // The tolerance allows for whole frames. At its middle the curve has slope 1.875, so a turn of
    // 1830 degrees in 4 s moves about 858 degrees a second there, some 14 degrees in a sixtieth of
    // a second.
    EXPECT_NEAR(r.wheel->Circle->transform.localEulerAngles.z, start + (finalAngle - start) * 0.5f, 25);
    // This reaches about 3.9 s, just short of the stop, so the labels must still show the old
    // balance although the award is already saved. The next 0.2 s crosses the 4 s mark.
    r.Run(1.9);
    EXPECT_EQ(r.wheel->CurrentCoinsText->text, "100") << "shown when the wheel stops";
    EXPECT_EQ(r.coinLabel->text, "100");
    r.Run(0.2);
    EXPECT_FALSE(r.wheel->_isStarted);
    // The full turns are dropped at the stop: -1830 becomes -30 and -2160 becomes 0, so the next
    // spin starts from a small angle.
    EXPECT_FLOAT_EQ(r.wheel->_startAngle, std::fmod(finalAngle, 360.f));
    EXPECT_EQ(r.SavedCoins(), 100 + award);
    EXPECT_EQ(r.coinLabel->text, std::to_string(100 + award));
    EXPECT_EQ(r.wheel->DeltaCoinsText->text, "+" + std::to_string(award));
    EXPECT_TRUE(r.Shown(r.wheel->DeltaCoinsText->gameObject));
    EXPECT_EQ(r.Played("coinAdd"), 1);
    EXPECT_EQ(r.Played("wheelStop"), 1);
    // The label under the pointer is the sector paid.
    int top = 0;
    // Finds the label highest in world space, where the pointer is; top is 0 until the first label
    // has been taken.
    for (int n = 1; n <= 12; ++n)
      if (!top || r.wheel->SectorText(n)->gameObject->position().y > r.wheel->SectorText(top)->gameObject->position().y)
        top = n;
    EXPECT_EQ(top, sector);
    r.Run(0.6);
    EXPECT_EQ(r.wheel->CurrentCoinsText->text, std::to_string(100 + award));
    r.Run(0.5);
    EXPECT_FALSE(r.Shown(r.wheel->DeltaCoinsText->gameObject)) << "hidden a second after the award";
  }
}

TEST(FortuneWheel, StopZeroEndsAtMinus1830AndPaysSector12) { ExpectFreeSpinOnto(0, -1830, 12, 5); }
TEST(FortuneWheel, StopElevenEndsAtMinus2160AndPaysSector1) { ExpectFreeSpinOnto(11, -2160, 1, 50); }

TEST(FortuneWheel, AFreeSpinMakesTheNextOneDueADayLater) {
  WheelWorld r;
  r.Open();
  // Called directly rather than tapped, so no frame passes and the stored moment can be compared
  // with Now exactly.
  r.wheel->TurnWheelButtonClick();
  const engine::Ticks stored = std::stoll(r.w->prefs().GetString(StoreKeys::LastFreeTurnTimeTicks));
  EXPECT_EQ(stored, r.w->Now());
  r.Frame();
  EXPECT_FALSE(r.wheel->_isFreeTurnAvailable);
  EXPECT_EQ(r.TimerText(), "  23:59:59");
  r.Run(4.2);
  EXPECT_TRUE(r.Shown(r.wheel->PaidTurnButton)) << "100 coins and more cover a paid spin";
  // The 4.2 s already run come on top of this day, so the free spin is surely due. The button is
  // checked one frame after the text.
  r.w->clock().Advance(kDay);
  r.Frame();
  EXPECT_EQ(r.TimerText(), "  Ready!");
  r.Frame();
  EXPECT_TRUE(r.Shown(r.wheel->FreeTurnButton));
  EXPECT_EQ(RewardReminders::wheelRequests, 2);
}

TEST(FortuneWheel, CountdownOneHourAndFiveSecondsBeforeTheFreeSpin) {
  // Leaves 3605.5 s to wait at the start. After the opening the clock is set exactly 3605 s before
  // the due moment, so the text does not depend on how long the opening took: 3600 + 5 gives
  // 01:00:05.
  WheelWorld r(100, kDay - 3605 - 0.5);
  r.Open();
  r.w->clock().UseFixed(r.wheel->_nextFreeTurnTime - SecondsToTicks(3605));
  r.Frame();
  EXPECT_EQ(r.TimerText(), "  01:00:05");
  EXPECT_EQ(FortuneWheelManager::CountdownText(0, 0, 7), "  00:00:07");
}

TEST(FortuneWheel, ThePaidButtonShowsOnlyWhileTheSavedBalanceCoversThePrice) {
  // The price is 25, so 24 and 25 are the two sides of the limit. A free spin taken an hour ago
  // keeps the free button out of the way.
  struct Case {
    int coins;
    bool shown;
  } cases[] = {{24, false}, {25, true}, {200, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    WheelWorld r(c.coins, 3600);
    r.Open();
    EXPECT_FALSE(r.Shown(r.wheel->FreeTurnButton));
    EXPECT_EQ(r.Shown(r.wheel->PaidTurnButton), c.shown);
  }
}

TEST(FortuneWheel, APaidSpinSavesItsPriceAndItsAwardTogetherAndShowsThePriceFirst) {
  WheelWorld r(100, 3600);
  r.Open();
  r.Tap(r.wheel->PaidTurnButton);
  r.Run(0.15);
  ASSERT_TRUE(r.wheel->_isStarted);
  // The stop is random here, so the award is worked out from the angle the wheel has drawn. The
  // saved balance is then 100 - 25 + award.
  const int award = r.wheel->SectorValue(FortuneWheelManager::SectorAtAngle(std::fmod(r.wheel->_finalAngle, 360.f)));
  EXPECT_EQ(r.SavedCoins(), 75 + award) << "one save: a kill never keeps the price without the award";
  EXPECT_EQ(r.wheel->DeltaCoinsText->text, "-25");
  EXPECT_TRUE(r.Shown(r.wheel->DeltaCoinsText->gameObject));
  EXPECT_EQ(r.Played("coinPay"), 1);
  EXPECT_EQ(r.coinLabel->text, "75") << "the map's counter too";
  r.Run(0.6);
  EXPECT_EQ(r.wheel->CurrentCoinsText->text, "75");
  r.Run(0.5);
  EXPECT_FALSE(r.Shown(r.wheel->DeltaCoinsText->gameObject));

  // A second tap while it turns starts nothing and takes nothing.
  r.wheel->TurnWheelButtonClick();
  // Direct calls get past the hidden buttons, so the handlers themselves must refuse while a spin
  // runs.
  r.wheel->TurnWheelForCoins();
  EXPECT_EQ(r.SavedCoins(), 75 + award);
  // Nor does the close button end the spin before its award is shown.
  r.Tap(r.Find("CloseButton"));
  r.Run(3.5);
  EXPECT_NE(r.w->Find("LuckySpinPopup(Clone)"), nullptr);
  EXPECT_EQ(r.wheel->CurrentCoinsText->text, std::to_string(75 + award));
  EXPECT_EQ(r.coinLabel->text, std::to_string(75 + award));
  EXPECT_EQ(r.SavedCoins(), 75 + award);
}

TEST(FortuneWheel, LeavingInTheMiddleOfASpinStillPaysItsSector) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "scene change");
    WheelWorld r(100, 3600);
    r.Open();
    r.wheel->TurnWheelForCoins();
    r.Run(1);
    ASSERT_TRUE(r.wheel->_isStarted);
    // Read before leaving, because the scene change destroys the wheel. Only the saved balance is
    // looked at afterwards.
    const int award = r.wheel->SectorValue(FortuneWheelManager::SectorAtAngle(std::fmod(r.wheel->_finalAngle, 360.f)));
    if (quit) {
      r.w->Quit();
    } else {
      r.w->RegisterScene("Play", [](engine::World&) {});
      r.w->LoadScene("Play");
      r.Run(0.1);
      ASSERT_EQ(r.w->Find("LuckySpinPopup(Clone)"), nullptr);
    }
    EXPECT_EQ(r.SavedCoins(), 75 + award);
  }
}

TEST(FortuneWheel, CoinsSpentElsewhereWhileThePopupIsOpenBuyNoSpin) {
  WheelWorld r(30, 3600);
  r.Open();
  ASSERT_TRUE(r.Shown(r.wheel->PaidTurnButton));
  r.data->SavePlayerCoin(10);  // a booster bought meanwhile
  r.Frame();
  EXPECT_FALSE(r.Shown(r.wheel->PaidTurnButton));
  r.wheel->TurnWheelForCoins();
  r.wheel->TurnWheelButtonClick();
  r.Frame();
  EXPECT_FALSE(r.wheel->_isStarted);
  EXPECT_EQ(r.SavedCoins(), 10) << "never below zero, never spent twice";
}

TEST(FortuneWheel, AClockSetBackNeverMakesTheWaitLongerThanADay) {
  // The minus sign places the stored moment ahead of the clock. Unlimited, the wait would be four
  // days; only the start of the text is compared, as the opening uses up part of a second.
  WheelWorld r(100, -3 * kDay);  // the last free spin "three days from now"
  r.Open();
  EXPECT_FALSE(r.wheel->_isFreeTurnAvailable);
  EXPECT_EQ(r.TimerText().substr(0, 6), "  23:5");
}

TEST(FortuneWheel, AStoredFreeSpinMomentThatCannotBeOneIsReadAsNow) {
  // Damaged or edited: the wait is a day from now, as for any unreadable moment.
  for (const char* stored : {"-1", "-9223372036854775808", "12/31/9999 23:59:59"}) {
    SCOPED_TRACE(stored);
    WheelWorld r;
    // Set after the map is built but before the popup opens, which is when the wheel reads it. The
    // second value is the lowest 64-bit number, where careless arithmetic would overflow.
    r.w->prefs().SetString(StoreKeys::LastFreeTurnTimeTicks, stored);
    r.Open();
    EXPECT_FALSE(r.wheel->_isFreeTurnAvailable);
    EXPECT_EQ(r.TimerText(), "  23:59:59");
  }
}

TEST(FortuneWheel, TheSpinButtonOpensOnePopupAtATime) {
  WheelWorld r;
  r.Open();
  r.Tap("LuckySpinButton");  // under the popup: the dimming layer takes the tap
  // Invokes the handler itself, since the tap above never reaches the button; the handler too must
  // open no second popup.
  r.Find("LuckySpinButton")->GetComponent<AnimatedButton>()->onClick().Invoke();
  r.Run(0.2);
  int popups = 0;
  r.w->ForEachObject([&](const GameObject& o) { popups += o.name == "LuckySpinPopup(Clone)" ? 1 : 0; });
  EXPECT_EQ(popups, 1);
}

}  // namespace
