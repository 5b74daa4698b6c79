#include "services/notifications_button.h"

#include "core/store_keys.h"
#include "engine/world.h"
#include "services/android_notifications.h"
#include "services/local_notification_service.h"
#include "ui/audio_switches.h"

void NotificationsButton::Start() {
  if (!m_spriteSwapper) m_spriteSwapper = gameObject->GetComponent<SpriteSwapper>();
  // Written on the first run; a store without it has never been told to keep quiet.
  m_on = world().prefs().GetInt(StoreKeys::notifications_on, 1) == 1;
  if (!m_on && m_spriteSwapper) m_spriteSwapper->SwapSprite();
}

void NotificationsButton::Toggle() {
  m_on = !m_on;
  world().prefs().SaveSwitch(StoreKeys::notifications_on, m_on);
  if (androidNotifications::instance)
    if (LocalNotificationService* local = androidNotifications::instance->local()) local->SetDeliveryEnabled(m_on);
}
