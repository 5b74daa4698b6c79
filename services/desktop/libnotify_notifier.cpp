/*
 * Shows desktop notices through libnotify. The library is set up at the first notice that finds a
 * session bus, not in the constructor, and failures share one flag so that the log is not filled
 * with repeats.
 */
#include "services/desktop/libnotify_notifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/log.h"

LibnotifyNotifier::LibnotifyNotifier(std::string appName) : appName_(std::move(appName)) {}

LibnotifyNotifier::~LibnotifyNotifier() {
  // Matches a successful notify_init only.
  if (initialised_) notify_uninit();
}

bool LibnotifyNotifier::Show(const DesktopNotice& notice) {
  // No bus address: do not let the bus library try to start one of its own.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) {
    if (!reportedFailure_) engine::Log::Info("Desktop notifications: no session bus");
    reportedFailure_ = true;
    return false;
  }
  // After a failed set-up the flag stays false, so the next notice tries again.
  if (!initialised_) initialised_ = notify_init(appName_.c_str());
  if (!initialised_) return false;
  NotifyNotification* n = notify_notification_new(notice.title.c_str(), notice.text.c_str(),
                                                  notice.iconPath.empty() ? nullptr : notice.iconPath.c_str());
  // Urgent notices get normal urgency and the others low; critical is not used.
  notify_notification_set_urgency(n, notice.urgent ? NOTIFY_URGENCY_NORMAL : NOTIFY_URGENCY_LOW);
  notify_notification_set_app_name(n, appName_.c_str());
  GError* error = nullptr;
  const bool ok = notify_notification_show(n, &error);
  if (!ok && !reportedFailure_) {
    engine::Log::Info(std::string("Desktop notifications: ") + (error ? error->message : "not shown"));
    reportedFailure_ = true;
  }
  // GLib allocates the error only on failure, and the caller has to free it.
  if (error) g_error_free(error);
  // Drops our reference to the notification, on success and failure alike.
  g_object_unref(G_OBJECT(n));
  return ok;
}
