#pragma once
// The settings button: opens its settings popup (once; a second tap while it is open does nothing).
// The popup itself is built at the top (scenes/ui_settings.h); the button, and the back key that
// presses it, know only its template.
#include "engine/behaviour.h"

class PopupOpener;

class UISettings : public engine::Behaviour {
 public:
  PopupOpener* settingsPopup = nullptr;
  void SettingsClick();
};
