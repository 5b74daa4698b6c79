#pragma once
// The notification service of this platform. It keeps what it was given in a store file of the
// data folder (id, channel, title, text, icon, fire time, status), so notifications outlive the
// run as a phone's do, and delivers the due ones: shown on the desktop through a notifier, or
// logged when there is none. Those that fell due while the game was closed are delivered at the
// next start. The clock is given, so tests move it.
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "services/desktop_notifier.h"
#include "services/notification_service.h"

class LocalNotificationService : public NotificationService {
 public:
  using Clock = std::function<engine::Ticks()>;
  struct Entry {
    int id = 0;
    std::string channel;
    GameNotification notification;
    NotificationStatus status = NotificationStatus::Scheduled;
  };
  // A delivered notification is forgotten this long after it fired, so the store stays small.
  static constexpr engine::Ticks kForgetDeliveredAfter = 7LL * 24 * 3600 * engine::kTicksPerSecond;

  // What a notification shows of a title and a text at most (a longer one ends in an ellipsis).
  static constexpr size_t kMaxTitleBytes = 120, kMaxTextBytes = 1000;

  // Reads the store; a damaged one is set aside with a log line and the service starts empty.
  LocalNotificationService(std::filesystem::path storeFile, Clock now);

  // Where icons are found: "<iconDir>/<largeIcon>.svg", for a large icon named by letters, digits,
  // '_' and '-' only; any other name shows no icon.
  void SetIconFolder(std::filesystem::path dir) { iconDir_ = std::move(dir); }
  // Null: delivery is logged only.
  void SetNotifier(DesktopNotifier* notifier) { notifier_ = notifier; }
  // Off: due notifications are still marked delivered, but nothing is shown.
  void SetDeliveryEnabled(bool enabled) { deliveryEnabled_ = enabled; }
  bool deliveryEnabled() const { return deliveryEnabled_; }

  // Delivers what fell due while the game was closed or away (shown, not handed to the game): at
  // start, and while a minimised game stands still.
  void DeliverMissed();
  // Delivers what is due now and hands each one to the received handlers.
  void DeliverDue();

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const GameNotification& notification, const std::string& channel) override;
  void SendNotificationWithExplicitID(const GameNotification& notification, const std::string& channel,
                                      int id) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) const override;
  void UpdateScheduledNotification(int id, const GameNotification& notification, const std::string& channel) override;
  void CancelNotification(int id) override;
  void OnNotificationReceived(std::function<void(const ReceivedNotification&)> handler) override;
  std::optional<ReceivedNotification> GetLastNotificationIntent() const override;

  const std::vector<Entry>& notifications() const { return entries_; }
  const Entry* Get(int id) const;
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
  const std::filesystem::path& storeFile() const { return file_; }

 private:
  void Load();
  void Save() const;
  void Deliver(bool running);
  void Show(const Entry& entry);
  std::filesystem::path IconFile(const std::string& name) const;
  static std::string Shortened(const std::string& text, size_t maxBytes);

  std::filesystem::path file_;
  std::filesystem::path iconDir_;
  Clock now_;
  DesktopNotifier* notifier_ = nullptr;
  bool deliveryEnabled_ = true;
  bool saveBlocked_ = false;
  int nextId_ = 1;
  std::vector<Entry> entries_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<std::function<void(const ReceivedNotification&)>> handlers_;
};
