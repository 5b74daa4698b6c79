#pragma once
// The settings controls: the settings button of the play scene and its popup, the quit
// confirmation and the privacy button.
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

class PopupOpener;
class SceneTransition;

// The settings button: opens its settings popup (once; a second tap while it is open does nothing).
class UISettings : public engine::Behaviour {
 public:
  PopupOpener* settingsPopup = nullptr;
  void SettingsClick();
};

// The play scene's settings popup.
class UISettingsPopup : public engine::Behaviour {
 public:
  SceneTransition* toMap = nullptr;
  std::string privacyUrl;

  void Awake() override;
  void GoToMap();           // back to the map
  void Replay();            // back to the map, which reopens this level's popup
  void QuitGame();          // one life taken (never below 0), then the application quits
  void CloseButtonClick();  // the board takes swipes again
  void LeaveGame();         // quits after 1 s
  void PrivacyBtnClick();

 private:
  engine::Routine LeaveLater();
};

// The quit confirmation: writes the lives state, then quits.
class AreYouSure : public engine::Behaviour {
 public:
  void QuitApp();
};

class InfoBtn : public engine::Behaviour {
 public:
  std::string privacyUrl;
  void Awake() override;
  void PrivacyBtnClick();
};
