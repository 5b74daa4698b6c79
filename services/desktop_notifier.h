#pragma once
// Shows a notification on the desktop. The local notification service hands each due one here;
// false means nobody could show it (no session bus, no notification server).
#include <string>

struct DesktopNotice {
  std::string title;
  std::string text;
  std::string iconPath;  // a picture file of ours, empty when none
  bool urgent = false;    // from a high-importance channel
};

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  virtual bool Show(const DesktopNotice& notice) = 0;
};
