/*
 * Queues the game's reminders with a notification service and keeps them current while the game
 * runs. One instance claims the static pointer in Awake; Start, Update and the pause handler do
 * nothing on another one. Work on the queue goes through Service(), which opens the local store on
 * first use, shows what fell due earlier and only then lets new reminders in. After that Update
 * drives delivery each frame, while each pause or resume looks at the rolling reminder's status
 * and moves, clears or requeues it.
 */
#include "services/android_notifications.h"

#include "core/store_keys.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/local_notification_service.h"

namespace {

// Not owned here, and read only when Service() builds the local service, so installing a notifier
// after that does not reach the service already open.
DesktopNotifier* desktopNotifier = nullptr;

const NotificationChannel kDefaultChannel{"default_channel", "Default Channel", "For Generic notifications",
                                          NotificationImportance::Default};
const NotificationChannel kDailyRewardChannel{"1", "DailyReward", "Generic notifications",
                                              NotificationImportance::High};
const NotificationChannel kTurnWheelChannel{"2", "Turn Wheel", "Generic notifications", NotificationImportance::High};

constexpr double kMinute = 60;

}  // namespace

androidNotifications::androidNotifications() = default;
androidNotifications::~androidNotifications() = default;

void androidNotifications::InstallDesktopNotifier(DesktopNotifier* notifier) { desktopNotifier = notifier; }

void androidNotifications::DeliverWhileAway() {
  // Both pointers can be null: there may be no live instance, or the service in use may not be the
  // local one.
  if (instance && instance->local_) instance->local_->DeliverMissed();
}

void androidNotifications::Awake() {
  if (instance == nullptr) {
    instance = this;
  } else {
    gameObject->Destroy();
  }
  world().DontDestroyOnLoad(gameObject);
}

void androidNotifications::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here; without the test it would clear the pointer
  // to the instance that stays.
  if (instance == this) instance = nullptr;
}

NotificationService& androidNotifications::Service() {
  // A service set from outside is used as it is; if it was set before the first call, local_ stays
  // null and Update leaves delivery to that service.
  if (service) return *service;
  if (!ownService_) {
    engine::World* w = &world();
    ownService_ = std::make_unique<LocalNotificationService>(w->dataDir() / storeFileName, [w] { return w->Now(); });
    ownService_->SetIconFolder(w->resources().contentDir() / "Notifications");
    ownService_->SetNotifier(desktopNotifier);
    // The icon folder, notifier and on/off switch must be set before DeliverMissed, which shows
    // through them. Delivering here also comes before any caller can send: a reminder sent again
    // under its fixed id would otherwise erase the missed one unshown.
    ownService_->SetDeliveryEnabled(w->prefs().GetInt(StoreKeys::notifications_on, 1) != 0);
    // What fell due while the game was closed was shown then, as a phone would.
    ownService_->DeliverMissed();
  }
  service = ownService_.get();
  local_ = ownService_.get();
  return *service;
}

GameNotification androidNotifications::Make(const char* title, const char* text, const char* icon,
                                            double secondsAhead) {
  GameNotification n;
  n.title = title;
  n.text = text;
  n.largeIcon = icon;
  // Fire times are absolute ticks on the world's clock: 5 * kMinute is 300 seconds, so the
  // reminder falls due 300 * kTicksPerSecond ticks from now.
  n.fireTime = world().Now() + static_cast<engine::Ticks>(secondsAhead * engine::kTicksPerSecond);
  n.color = "red";
  n.style = NotificationStyle::BigTextStyle;
  return n;
}

void androidNotifications::Start() {
  if (instance != this) return;  // a duplicate on its way out
  RegisterDailyNotification();
  NotificationService& s = Service();
  s.RegisterNotificationChannel(kDefaultChannel);
  identifier = cakeReminderId;
  // Replaces any rolling reminder left from an earlier run and restarts its wait: 1600 minutes, or
  // 26 hours 40 minutes from this start.
  s.SendNotificationWithExplicitID(
      Make("Fancy something delicious?", "Bake this amazing chocolate cake !", "choco_icon", 1600 * kMinute),
      kDefaultChannel.id, identifier);
  s.OnNotificationReceived([](const ReceivedNotification& r) {
    engine::Log::Info("Notification received : " + std::to_string(r.id) + "\n" + "\n Notification received: " +
                      "\n .Title: " + r.notification.title + "\n .Body: " + r.notification.text +
                      "\n .Channel: " + r.channel);
  });
  if (s.GetLastNotificationIntent()) engine::Log::Info("App was opened with notification!");
}

void androidNotifications::Update() {
  if (instance != this || !local_) return;
  // Read again each frame, so a change of the setting applies before this frame's delivery.
  local_->SetDeliveryEnabled(world().prefs().GetInt(StoreKeys::notifications_on, 1) != 0);
  local_->DeliverDue();
}

// Runs the same way for pause and resume, as the argument is ignored. A reminder still waiting is
// pushed to five minutes from now; one already delivered is dropped, so the next call finds
// Unknown and queues a fresh one six hours ahead.
void androidNotifications::OnApplicationPause(bool /*paused*/) {
  if (instance != this) return;
  NotificationService& s = Service();
  switch (s.CheckScheduledNotificationStatus(identifier)) {
    case NotificationStatus::Scheduled:
      s.UpdateScheduledNotification(
          identifier, Make("WE MISS YOU !", "Start baking delicious cakes NOW !", "cake_icon", 5 * kMinute),
          kDefaultChannel.id);
      break;
    case NotificationStatus::Delivered:
      s.CancelNotification(identifier);
      break;
    case NotificationStatus::Unknown:
      identifier = cakeReminderId;
      s.SendNotificationWithExplicitID(Make("Hi there", "Tap to bake delicious cakes !", "choco_icon", 360 * kMinute),
                                       kDefaultChannel.id, identifier);
      break;
  }
}

void androidNotifications::RegisterDailyNotification() {
  NotificationService& s = Service();
  s.RegisterNotificationChannel(kDailyRewardChannel);
  s.SendNotificationWithExplicitID(
      Make("Daily Reward", "Your Daily Reward Is Ready To Claim!", "gift_icon", 24 * 60 * kMinute),
      kDailyRewardChannel.id, dailyRewardId);
}

void androidNotifications::TurnWheelNotification() {
  NotificationService& s = Service();
  s.RegisterNotificationChannel(kTurnWheelChannel);
  s.SendNotificationWithExplicitID(Make("Claim FREE Rewards !", "Try your luck !", "wheel_icon", 24 * 60 * kMinute),
                                   kTurnWheelChannel.id, luckySpinId);
}
