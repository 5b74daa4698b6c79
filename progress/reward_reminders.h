#pragma once
// The reminders the rewards ask the notification service for: the daily-reward reminder (the
// chest, when it becomes ready) and the lucky-spin reminder (the wheel, when its free spin becomes
// due). The service installs its handlers here; every request is also counted, so a world without
// the service still records what was asked.
#include <functional>

struct RewardReminders {
  static inline std::function<void()> registerDailyNotification;
  static inline std::function<void()> turnWheelNotification;
  static inline int dailyRequests = 0;
  static inline int wheelRequests = 0;

  static void RequestDaily() {
    ++dailyRequests;
    if (registerDailyNotification) registerDailyNotification();
  }
  static void RequestWheel() {
    ++wheelRequests;
    if (turnWheelNotification) turnWheelNotification();
  }
};
