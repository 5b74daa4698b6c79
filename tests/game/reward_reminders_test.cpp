// The chest's and the wheel's reminder requests reach the game's notifier once it runs.
#include <gtest/gtest.h>

#include "progress/chest.h"
#include "services/android_notifications.h"
#include "services/local_notification_service.h"
#include "tests/game/rewards_fixture.h"

using rewards_test::RewardsWorld;

namespace {

int OnChannel(androidNotifications& n, const std::string& channel) {
  int count = 0;
  for (const auto& e : n.local()->notifications()) count += e.channel == channel ? 1 : 0;
  return count;
}

TEST(RewardReminders, TheChestAndTheWheelAskTheRunningNotifier) {
  RewardsWorld r;
  r.BuildMap();  // the game's long-lived objects come with it, the notifier among them
  r.w->FindObjectOfType<Chest>()->msToWait = 5000;
  r.Frame();
  ASSERT_NE(androidNotifications::instance, nullptr);
  androidNotifications& notifier = *androidNotifications::instance;
  const int dailyAtStart = OnChannel(notifier, "1");  // the notifier's own one at start

  const int askedAtStart = RewardReminders::dailyRequests;
  // The chest opens and closes, then becomes ready again five seconds later: the daily reminder is
  // asked for again, and the one of the start makes way for it.
  r.Tap("ChestButton");
  r.Run(6);
  EXPECT_EQ(RewardReminders::dailyRequests, askedAtStart);
  r.Run(5.5);
  EXPECT_EQ(RewardReminders::dailyRequests, askedAtStart + 1);
  EXPECT_EQ(OnChannel(notifier, "1"), dailyAtStart);
  // The chest's own, due a day after it became ready (the one of the start was due 11 s earlier).
  for (const auto& e : notifier.local()->notifications()) {
    if (e.channel != "1") continue;
    EXPECT_NEAR(engine::SecondsBetween(r.w->Now(), e.notification.fireTime), 24 * 3600, 3);
  }

  // The wheel's free spin is due at the first opening.
  r.Tap("LuckySpinButton");
  r.Run(0.5);
  EXPECT_EQ(OnChannel(notifier, "2"), 1);
  r.Run(1);
  EXPECT_EQ(OnChannel(notifier, "2"), 1) << "one reminder, not one per frame";
  EXPECT_EQ(RewardReminders::wheelRequests, 1);
}

}  // namespace
