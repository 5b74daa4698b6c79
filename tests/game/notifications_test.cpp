// Local notifications: the reminders the game schedules, the rolling reminder's cycle over pauses
// and resumes, and the local service's store and delivery, with the clock under the test's hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "core/store_keys.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "scenes/install_game.h"
#include "services/android_notifications.h"
#include "services/local_notification_service.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup.h"
#include "ui/popup_opener.h"

using testing_support::TempDir;
using testing_support::TestWorld;
using Status = NotificationStatus;

namespace {

const engine::Ticks kStart = engine::ToTicks({2026, 5, 2, 18, 30, 0});
constexpr engine::Ticks kMinute = 60 * engine::kTicksPerSecond;

// Stands in for the desktop for as long as it lives, so a test stopped by a failed assertion
// leaves no notifier of its own installed for the next test.
struct RecordingNotifier : DesktopNotifier {
  std::vector<DesktopNotice> shown;
  RecordingNotifier() { androidNotifications::InstallDesktopNotifier(this); }
  ~RecordingNotifier() override { androidNotifications::InstallDesktopNotifier(nullptr); }
  bool answer = true;
  bool Show(const DesktopNotice& n) override {
    shown.push_back(n);
    return answer;
  }
};

// A run of the game on a data folder that outlives it, with the clock held still between steps.
struct GameRun {
  std::unique_ptr<engine::World> world;
  androidNotifications* notifier = nullptr;

  GameRun(const std::filesystem::path& data, engine::Ticks now) {
    engine::WorldConfig config;
    config.contentDir = testing_support::ContentDir();
    config.dataDir = data;
    world = std::make_unique<engine::World>(std::move(config));
    world->clock().UseFixed(now);
    notifier = world->CreateObject("androidNotifications")->AddComponent<androidNotifications>();
    Frame();
  }
  void Frame() { world->Step(1.0 / 60); }
  void Advance(double minutes) {
    world->clock().Advance(minutes * 60);
    Frame();
  }
  LocalNotificationService& service() { return *notifier->local(); }
  const LocalNotificationService::Entry& Rolling() {
    const auto* e = service().Get(notifier->identifier);
    EXPECT_NE(e, nullptr);
    static LocalNotificationService::Entry none;
    return e ? *e : none;
  }
  engine::Ticks Now() { return world->Now(); }
};

TEST(Notifications, FirstStartHoldsTheStartReminderAndTheDailyReward) {
  TempDir data;
  GameRun run(data.path(), kStart);
  const auto& all = run.service().notifications();
  ASSERT_EQ(all.size(), 2u);
  const auto& daily = all[0];
  EXPECT_EQ(daily.channel, "1");
  EXPECT_EQ(daily.notification.title, "Daily Reward");
  EXPECT_EQ(daily.notification.text, "Your Daily Reward Is Ready To Claim!");
  EXPECT_EQ(daily.notification.largeIcon, "gift_icon");
  EXPECT_EQ(daily.notification.fireTime, kStart + 24 * 60 * kMinute);
  const auto& start = all[1];
  EXPECT_EQ(start.id, run.notifier->identifier);
  EXPECT_EQ(start.channel, "default_channel");
  EXPECT_EQ(start.notification.title, "Fancy something delicious?");
  EXPECT_EQ(start.notification.text, "Bake this amazing chocolate cake !");
  EXPECT_EQ(start.notification.largeIcon, "choco_icon");
  EXPECT_EQ(start.notification.fireTime, kStart + 1600 * kMinute);  // about 26.7 hours
  EXPECT_EQ(start.notification.color, "red");
  EXPECT_EQ(start.notification.style, NotificationStyle::BigTextStyle);
  for (const auto& e : all) EXPECT_EQ(e.status, Status::Scheduled);

  const auto& ch = run.service().channels();
  ASSERT_EQ(ch.size(), 2u);
  EXPECT_EQ(ch.at("default_channel").name, "Default Channel");
  EXPECT_EQ(ch.at("default_channel").description, "For Generic notifications");
  EXPECT_EQ(ch.at("default_channel").importance, NotificationImportance::Default);
  EXPECT_EQ(ch.at("1").name, "DailyReward");
  EXPECT_EQ(ch.at("1").description, "Generic notifications");
  EXPECT_EQ(ch.at("1").importance, NotificationImportance::High);
}

TEST(Notifications, TheRollingReminderCyclesOverPausesAndResumes) {
  TempDir data;
  GameRun run(data.path(), kStart);
  engine::LogCapture log;
  const int startId = run.notifier->identifier;

  // Scheduled: each pause or resume turns it into the five-minute form, under the same id.
  run.world->SetApplicationPaused(true);
  EXPECT_EQ(run.notifier->identifier, startId);
  EXPECT_EQ(run.Rolling().notification.title, "WE MISS YOU !");
  EXPECT_EQ(run.Rolling().notification.text, "Start baking delicious cakes NOW !");
  EXPECT_EQ(run.Rolling().notification.largeIcon, "cake_icon");
  EXPECT_EQ(run.Rolling().notification.fireTime, run.Now() + 5 * kMinute);
  run.Advance(3);
  run.world->SetApplicationPaused(false);
  EXPECT_EQ(run.Rolling().notification.fireTime, run.Now() + 5 * kMinute);  // moved on again
  EXPECT_EQ(run.service().CheckScheduledNotificationStatus(startId), Status::Scheduled);

  // Five minutes later it is delivered while the game runs, and the log shows it once.
  run.Advance(5);
  EXPECT_EQ(run.service().CheckScheduledNotificationStatus(startId), Status::Delivered);
  EXPECT_TRUE(log.Contains("Notification received : " + std::to_string(startId) +
                           "\n\n Notification received: \n .Title: WE MISS YOU !\n .Body: Start baking delicious "
                           "cakes NOW !\n .Channel: default_channel"));
  run.Frame();
  int received = 0;
  for (const auto& l : log.lines()) received += l.find("Notification received : ") != std::string::npos;
  EXPECT_EQ(received, 1);

  // Delivered: the next pause or resume removes it from the list.
  run.world->SetApplicationPaused(true);
  EXPECT_EQ(run.service().CheckScheduledNotificationStatus(startId), Status::Unknown);
  EXPECT_EQ(run.service().Get(startId), nullptr);

  // Neither: the one after sends the six-hour form, under the id of its kind.
  run.world->SetApplicationPaused(false);
  const int sixHour = run.notifier->identifier;
  EXPECT_EQ(run.service().CheckScheduledNotificationStatus(sixHour), Status::Scheduled);
  EXPECT_EQ(run.Rolling().notification.title, "Hi there");
  EXPECT_EQ(run.Rolling().notification.text, "Tap to bake delicious cakes !");
  EXPECT_EQ(run.Rolling().notification.largeIcon, "choco_icon");
  EXPECT_EQ(run.Rolling().notification.fireTime, run.Now() + 360 * kMinute);

  // ...which the following pause turns back into the five-minute form.
  run.world->SetApplicationPaused(true);
  EXPECT_EQ(run.notifier->identifier, sixHour);
  EXPECT_EQ(run.Rolling().notification.title, "WE MISS YOU !");
  EXPECT_EQ(run.Rolling().notification.fireTime, run.Now() + 5 * kMinute);
}

TEST(Notifications, TheRollingReminderReachesAPlayerAwayWhileTheGameStandsStill) {
  TempDir data;
  RecordingNotifier desktop;
  {
    GameRun run(data.path(), kStart);
    const int rolling = run.notifier->identifier;
    engine::LogCapture log;
    run.world->SetApplicationPaused(true);  // minimised: no frame runs until the player is back

    run.world->clock().Advance(4 * 60);
    androidNotifications::DeliverWhileAway();
    EXPECT_TRUE(desktop.shown.empty());
    run.world->clock().Advance(2 * 60);
    androidNotifications::DeliverWhileAway();
    androidNotifications::DeliverWhileAway();
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title, "WE MISS YOU !");
    EXPECT_FALSE(log.Contains("Notification received : ")) << "the game was not running to receive it";

    // Back an hour later: the resume finds it delivered and removes it, as on a phone.
    run.world->clock().Advance(60 * 60);
    run.world->SetApplicationPaused(false);
    EXPECT_EQ(run.service().CheckScheduledNotificationStatus(rolling), Status::Unknown);
    run.world->SetApplicationPaused(true);
    EXPECT_EQ(run.Rolling().notification.title, "Hi there");
  }
}

TEST(Notifications, TheLuckySpinReminderIsSentOnChannelTwoForTheNextDay) {
  TempDir data;
  GameRun run(data.path(), kStart);
  run.notifier->TurnWheelNotification();
  const auto& last = run.service().notifications().back();
  EXPECT_EQ(last.channel, "2");
  EXPECT_EQ(last.notification.title, "Claim FREE Rewards !");
  EXPECT_EQ(last.notification.text, "Try your luck !");
  EXPECT_EQ(last.notification.largeIcon, "wheel_icon");
  EXPECT_EQ(last.notification.fireTime, kStart + 24 * 60 * kMinute);
  EXPECT_EQ(run.service().channels().at("2").name, "Turn Wheel");
  EXPECT_EQ(run.service().channels().at("2").importance, NotificationImportance::High);
}

TEST(Notifications, OneDueWhileTheGameWasClosedIsDeliveredAtTheNextStart) {
  TempDir data;
  RecordingNotifier desktop;
  int dailyId = 0;
  {
    GameRun first(data.path(), kStart);
    dailyId = first.service().notifications()[0].id;
    first.world->SetApplicationPaused(true);
    first.world->Quit();
  }
  EXPECT_TRUE(desktop.shown.empty());
  {
    // A day and a bit later: the daily reward (24 h) and the rolling reminder (5 min) fell due.
    engine::LogCapture log;
    GameRun second(data.path(), kStart + (24 * 60 + 10) * kMinute);
    ASSERT_EQ(desktop.shown.size(), 2u);
    EXPECT_EQ(desktop.shown[0].title, "Daily Reward");
    EXPECT_EQ(desktop.shown[0].text, "Your Daily Reward Is Ready To Claim!");
    EXPECT_TRUE(desktop.shown[0].urgent);  // a high-importance channel
    EXPECT_NE(desktop.shown[0].iconPath.find("gift_icon"), std::string::npos);
    EXPECT_EQ(desktop.shown[1].title, "WE MISS YOU !");
    EXPECT_FALSE(desktop.shown[1].urgent);
    // Shown while the game was closed: not handed to the running game.
    EXPECT_FALSE(log.Contains("Notification received : "));
    // This run's own daily reward and start reminder take the places of the delivered ones.
    ASSERT_EQ(second.service().notifications().size(), 2u);
    for (const auto& e : second.service().notifications()) EXPECT_EQ(e.status, Status::Scheduled) << e.id;
    EXPECT_EQ(second.service().Get(dailyId)->notification.fireTime, second.Now() + 24 * 60 * kMinute);
  }
}

TEST(Notifications, TheSwitchSilencesDeliveryButNotScheduling) {
  TempDir data;
  RecordingNotifier desktop;
  GameRun run(data.path(), kStart);
  run.world->prefs().SetInt(StoreKeys::notifications_on, 0);
  run.world->SetApplicationPaused(true);
  EXPECT_EQ(run.Rolling().notification.title, "WE MISS YOU !");  // still scheduled
  engine::LogCapture log;
  run.Advance(6);
  EXPECT_EQ(run.Rolling().status, Status::Delivered);
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_TRUE(log.Contains("notifications are switched off"));

  run.world->prefs().SetInt(StoreKeys::notifications_on, 1);
  run.notifier->TurnWheelNotification();
  run.Advance(24 * 60);
  ASSERT_FALSE(desktop.shown.empty());
  EXPECT_EQ(desktop.shown.back().title, "Claim FREE Rewards !");
}

TEST(Notifications, NoDesktopServiceLogsTheDeliveryAndTheGameGoesOn) {
  TempDir data;
  RecordingNotifier desktop;
  desktop.answer = false;  // no session bus or no server
  GameRun run(data.path(), kStart);
  run.world->SetApplicationPaused(true);
  engine::LogCapture log;
  run.Advance(6);
  EXPECT_EQ(desktop.shown.size(), 1u);
  EXPECT_TRUE(log.Contains("\"WE MISS YOU !\""));
  EXPECT_TRUE(log.Contains("no desktop notification service"));
  EXPECT_EQ(run.Rolling().status, Status::Delivered);
}

TEST(Notifications, TheSwitchOfTheSettingsPopupIsSavedAndSilencesTheDesktop) {
  TempDir data;
  RecordingNotifier desktop;
  GameRun run(data.path(), kStart);
  engine::World& w = *run.world;
  engine::GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  RegisterGameDialogs(w);
  PopupOpener* opener = AddPopupOpener(*w.CreateObject("Opener"), PopupPrefabs::SettingsPopup);
  engine::GameObject* popup = opener->OpenPopup();
  for (int i = 0; i < 30; ++i) run.Frame();
  engine::GameObject* button = ui_tap::FindUnder(popup, "NotificationsButton");
  ASSERT_NE(button, nullptr);
  auto* icon = ui_tap::FindUnder(button, "Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite, "UI/icon_bell_on");
  ui_tap::Tap(w, button);
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(icon->sprite, "UI/icon_bell_off");
  EXPECT_FALSE(run.service().deliveryEnabled());
  // Saved at once: a store read from the file says off.
  EXPECT_EQ(engine::KeyValueStore(w.prefs().file()).GetInt(StoreKeys::notifications_on, -1), 0);

  run.world->SetApplicationPaused(true);
  run.Advance(6);
  EXPECT_TRUE(desktop.shown.empty());

  // Opened again, it shows off; a tap turns delivery back on.
  ClosePopupNamed(w, "SettingsPopup(Clone)");
  for (int i = 0; i < 40; ++i) run.Frame();
  popup = opener->OpenPopup();
  for (int i = 0; i < 30; ++i) run.Frame();
  button = ui_tap::FindUnder(popup, "NotificationsButton");
  icon = ui_tap::FindUnder(button, "Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite, "UI/icon_bell_off");
  ui_tap::Tap(w, button);
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(w.prefs().GetInt(StoreKeys::notifications_on, -1), 1);
  run.notifier->TurnWheelNotification();
  run.Advance(24 * 60 + 1);
  // The daily reward and the lucky spin; the reminder delivered while silenced stays unshown.
  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(desktop.shown[0].title, "Daily Reward");
  EXPECT_EQ(desktop.shown[1].title, "Claim FREE Rewards !");
}

TEST(Notifications, ASecondReminderOfAKindReplacesThePendingOne) {
  TempDir data;
  RecordingNotifier desktop;
  // Three launches an hour apart, the wheel's free spin found due at three openings of the last.
  for (int launch = 0; launch < 3; ++launch) {
    GameRun run(data.path(), kStart + launch * 60 * kMinute);
    if (launch == 2)
      for (int opening = 0; opening < 3; ++opening) run.notifier->TurnWheelNotification();
    run.world->Quit();
  }
  const engine::Ticks last = kStart + 120 * kMinute;
  {
    GameRun run(data.path(), last);
    std::map<std::string, std::vector<engine::Ticks>> pending;
    for (const auto& e : run.service().notifications()) pending[e.channel].push_back(e.notification.fireTime);
    // The daily reward and the start reminder of this launch, the lucky spin of the last opening.
    EXPECT_EQ(pending["1"], std::vector<engine::Ticks>{last + 24 * 60 * kMinute});
    EXPECT_EQ(pending["default_channel"], std::vector<engine::Ticks>{last + 1600 * kMinute});
    EXPECT_EQ(pending["2"], std::vector<engine::Ticks>{last + 24 * 60 * kMinute});
  }
  // Two days later each kind arrives once.
  GameRun later(data.path(), last + 48 * 60 * kMinute);
  std::vector<std::string> titles;
  for (const auto& n : desktop.shown) titles.push_back(n.title);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Claim FREE Rewards !", "Daily Reward", "Fancy something delicious?"}));
}

TEST(Notifications, AThousandStartsLeaveTheStoreSmall) {
  TempDir data;
  RecordingNotifier desktop;
  // Starts 17 minutes apart over twelve days, each one paused and resumed once and quit, every
  // third opening the wheel with its free spin due: the rolling reminder goes through all its forms.
  for (int start = 0; start < 1000; ++start) {
    GameRun run(data.path(), kStart + start * 17 * kMinute);
    if (start % 3 == 0) run.notifier->TurnWheelNotification();
    run.world->SetApplicationPaused(true);
    run.world->SetApplicationPaused(false);
    run.world->Quit();
  }
  GameRun run(data.path(), kStart + 1000 * 17 * kMinute);
  EXPECT_LE(run.service().notifications().size(), 3u);
  EXPECT_LT(std::filesystem::file_size(run.service().storeFile()), 4096u);
}

TEST(LocalNotificationService, TheStoreIsReplacedWholeAndADamagedOneIsSetAside) {
  TempDir data;
  const auto file = data.path() / "notifications.json";
  engine::Ticks now = kStart;
  {
    LocalNotificationService s(file, [&] { return now; });
    s.RegisterNotificationChannel({"c", "C", "d", NotificationImportance::High});
    GameNotification n;
    n.title = "T";
    n.text = "x";
    n.fireTime = kStart + kMinute;
    EXPECT_EQ(s.SendNotification(n, "c"), 1);
    EXPECT_EQ(s.SendNotification(n, "c"), 2);
    s.CancelNotification(2);
  }
  // Written through a temporary file and a rename: nothing but the store is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename(), "notifications.json");
  {
    LocalNotificationService s(file, [&] { return now; });
    ASSERT_EQ(s.notifications().size(), 1u);
    EXPECT_EQ(s.notifications()[0].notification.title, "T");
    EXPECT_EQ(s.channels().at("c").importance, NotificationImportance::High);
    GameNotification n;
    EXPECT_EQ(s.SendNotification(n, "c"), 3);  // the cancelled id is not given again
    // Replacing a delivered one does nothing; an unknown id is neither.
    now += 2 * kMinute;
    s.DeliverDue();
    s.UpdateScheduledNotification(1, n, "c");
    EXPECT_EQ(s.Get(1)->notification.title, "T");
    EXPECT_EQ(s.CheckScheduledNotificationStatus(99), Status::Unknown);
  }
  std::ofstream(file) << "{\"nextId\": 4, \"channels\": [";
  engine::LogCapture log;
  LocalNotificationService s(file, [&] { return now; });
  EXPECT_TRUE(s.notifications().empty());
  EXPECT_TRUE(log.Contains("Damaged notification store"));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "notifications.json.damaged-1"));
}

// The store is a file anyone can edit: a fire time at either end of the numbers is delivered or
// waits like any other, and one delivered long ago is forgotten.
TEST(LocalNotificationService, FireTimesAtTheEndsOfTheNumbersAreDeliveredAndForgottenInOrder) {
  TempDir data;
  const auto file = data.path() / "notifications.json";
  std::ofstream(file) << R"({"nextId": 3, "channels": [{"id": "c", "name": "C", "description": "d", "importance": 4}],
    "notifications": [
      {"id": 1, "channel": "c", "title": "T", "text": "x", "icon": "", "fireTime": -9223372036854775808, "status": "scheduled"},
      {"id": 2, "channel": "c", "title": "T", "text": "x", "icon": "", "fireTime": 9223372036854775807, "status": "scheduled"}]})";
  LocalNotificationService s(file, [] { return kStart; });
  ASSERT_EQ(s.notifications().size(), 2u);
  s.DeliverDue();
  EXPECT_EQ(s.CheckScheduledNotificationStatus(1), Status::Unknown) << "delivered, and long past: forgotten";
  EXPECT_EQ(s.CheckScheduledNotificationStatus(2), Status::Scheduled);
}

// A store that can be neither read nor moved aside is left as it is: nothing is saved over it.
TEST(LocalNotificationService, AStoreItCanNeitherReadNorSetAsideIsNeverSavedOver) {
  TempDir data;
  const auto file = data.path() / "notifications.json";
  std::ofstream(file) << "{\"nextId\": 4, \"channels\": [";
  for (int n = 1; n < 1000; ++n) std::ofstream(file.string() + ".damaged-" + std::to_string(n));
  engine::LogCapture log;
  LocalNotificationService s(file, [] { return kStart; });
  EXPECT_TRUE(log.Contains("could not be set aside"));
  s.RegisterNotificationChannel({"c", "C", "d", NotificationImportance::High});
  GameNotification n;
  n.fireTime = kStart + kMinute;
  EXPECT_EQ(s.SendNotification(n, "c"), 1);  // scheduled for this run all the same
  EXPECT_EQ(engine::ReadFile(file), "{\"nextId\": 4, \"channels\": [");
}

}  // namespace
