/*
 * Opens the settings popup unless an object with its clone name already exists.
 */
#include "ui/settings_button.h"

#include "engine/world.h"
#include "ui/popup_opener.h"

void UISettings::SettingsClick() {
  if (!settingsPopup) return;
  if (world().Find(PopupCloneName(settingsPopup->popupPrefab))) return;
  settingsPopup->OpenPopup();
}
