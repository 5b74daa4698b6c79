#include "services/desktop/libnotify_notifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace {

// Text for the notification server: valid UTF-8 (the bus refuses anything else), with markup
// escaped (a server that reads markup in the body would otherwise follow a link or load a picture
// that the text names), and the title on one line.
std::string ServerText(const std::string& text, bool oneLine) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  if (oneLine)
    for (gchar* c = valid; *c; ++c)
      if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) *c = ' ';
  gchar* escaped = g_markup_escape_text(valid, -1);
  std::string out = escaped;
  g_free(escaped);
  g_free(valid);
  return out;
}

}  // namespace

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
  if (!initialised_) initialised_ = notify_init(appName_.c_str());
  if (!initialised_) return false;
  const std::string title = ServerText(notice.title, true), text = ServerText(notice.text, false);
  NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(),
                                                  notice.iconPath.empty() ? nullptr : notice.iconPath.c_str());
  notify_notification_set_urgency(n, notice.urgent ? NOTIFY_URGENCY_NORMAL : NOTIFY_URGENCY_LOW);
  notify_notification_set_app_name(n, appName_.c_str());
  GError* error = nullptr;
  const bool ok = notify_notification_show(n, &error);
  if (!ok && !reportedFailure_) {
    engine::Log::Info(std::string("Desktop notifications: ") + (error ? error->message : "not shown"));
    reportedFailure_ = true;
  }
  if (error) g_error_free(error);
  g_object_unref(G_OBJECT(n));
  return ok;
}
