#pragma once
// The "Notifications" switch of the settings popups: kept in the store as "notifications_on"
// (1 on, 0 off). Off silences the delivery of reminders; they are still scheduled.
#include "engine/behaviour.h"

class SpriteSwapper;

class NotificationsButton : public engine::Behaviour {
 public:
  SpriteSwapper* m_spriteSwapper = nullptr;
  bool m_on = true;

  void Start() override;
  void Toggle();
};
