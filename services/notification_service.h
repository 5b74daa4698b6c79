#pragma once
// The device's local notification service as the game sees it: channels, notifications sent for a
// later time, their status by id, replacing, cancelling, and the ones received while the game runs.
#include <functional>
#include <optional>
#include <string>

#include "engine/date_time.h"

enum class NotificationImportance { Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

enum class NotificationStyle { None, BigTextStyle };

struct GameNotification {
  std::string title;
  std::string text;
  std::string largeIcon;  // an icon of the game's own ("choco_icon", ...)
  engine::Ticks fireTime = 0;  // local date-time
  std::string color = "red";
  NotificationStyle style = NotificationStyle::BigTextStyle;
};

// Scheduled, delivered, or neither (the service holds no notification of that id).
enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct ReceivedNotification {
  int id = 0;
  std::string channel;
  GameNotification notification;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  // Returns the new notification's id.
  virtual int SendNotification(const GameNotification& notification, const std::string& channel) = 0;
  // Sends it under an id the caller chose, in place of whatever the service holds under that id
  // (scheduled or delivered): a reminder sent again replaces the earlier one instead of adding to it.
  virtual void SendNotificationWithExplicitID(const GameNotification& notification, const std::string& channel,
                                              int id) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
  virtual void UpdateScheduledNotification(int id, const GameNotification& notification,
                                           const std::string& channel) = 0;
  virtual void CancelNotification(int id) = 0;
  // Called for every notification delivered while the game runs.
  virtual void OnNotificationReceived(std::function<void(const ReceivedNotification&)> handler) = 0;
  // The notification the player opened the application with, if any.
  virtual std::optional<ReceivedNotification> GetLastNotificationIntent() const = 0;
};
