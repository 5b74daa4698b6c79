#pragma once
// Desktop notifications through the freedesktop notification interface on the session bus,
// sent with libnotify. Without a session bus, or with no notification server on it, Show says
// false and the local service logs the delivery instead.
#include <string>

#include "services/desktop_notifier.h"

class LibnotifyNotifier : public DesktopNotifier {
 public:
  explicit LibnotifyNotifier(std::string appName = "Cookie Cascade");
  ~LibnotifyNotifier() override;
  LibnotifyNotifier(const LibnotifyNotifier&) = delete;
  LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

  bool Show(const DesktopNotice& notice) override;

 private:
  std::string appName_;
  bool initialised_ = false;
  bool reportedFailure_ = false;
};
