#pragma once
// The game's local notifications: a reminder at start, a rolling reminder moved on at every pause
// and resume, the daily-reward reminder (asked for by the chest) and the lucky-spin reminder
// (asked for by the wheel), at most one of each kind. It talks to the platform's notification
// service; the only state of its own is the id of the rolling reminder, in memory.
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "services/notification_service.h"

class LocalNotificationService;
class DesktopNotifier;

class androidNotifications : public engine::Behaviour {
 public:
  static inline androidNotifications* instance = nullptr;

  int identifier = 0;
  // Each kind of reminder has an id of its own, the same in every run: sending one again replaces
  // whatever the service still holds of that kind, so reminders never pile up over launches or
  // openings of the wheel. The start reminder and the rolling reminder are one kind.
  static constexpr int dailyRewardId = 1;
  static constexpr int cakeReminderId = 2;
  static constexpr int luckySpinId = 3;
  // Kept for the channels' settings; nothing reads them yet.
  bool EnableLights = false;
  bool EnableVibration = false;
  int LockScreenVisibility = 0;

  // The service to use; when none is set, the first use opens the local one on the data folder.
  NotificationService* service = nullptr;

  androidNotifications();
  ~androidNotifications() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void RegisterDailyNotification();
  void TurnWheelNotification();

  NotificationService& Service();
  // The local service when that is the one in use (null for another service).
  LocalNotificationService* local() const { return local_; }

  // The desktop's notifier that local services of later runs show through (the window sets it).
  static void InstallDesktopNotifier(DesktopNotifier* notifier);
  // Shows what falls due while the game is away and its world stands still (a minimised window):
  // a phone's service delivers on its own time, not at the game's next frame, so the rolling
  // reminder reaches a player who left and the next resume finds it delivered. Not handed to the
  // game, which is not running. The window calls it while it waits.
  static void DeliverWhileAway();

  // The store of the local service in the data folder.
  static inline const std::string storeFileName = "notifications.json";

 private:
  GameNotification Make(const char* title, const char* text, const char* icon, double secondsAhead);
  std::unique_ptr<LocalNotificationService> ownService_;
  LocalNotificationService* local_ = nullptr;
};
