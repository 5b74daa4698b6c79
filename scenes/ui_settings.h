#pragma once
// The settings popup of the play scene (its button is ui/settings_button.h), the quit
// confirmation and the privacy button.
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

class SceneTransition;

// The play scene's settings popup. While it is open the board under it takes no swipe
// (`Configure.touchIsSwallowed`): the board reads the pointer itself, through any dialog.
class UISettingsPopup : public engine::Behaviour {
 public:
  SceneTransition* toMap = nullptr;
  std::string privacyUrl;

  void Awake() override;
  void OnDestroy() override;
  void GoToMap();           // back to the map
  void Replay();            // back to the map, which reopens this level's popup
  void QuitGame();          // one life taken (never below 0), an interstitial, the application quits 1 s later
  // The board takes swipes again. A state the level has moved on to by itself meanwhile (the
  // closing auto-play, an end popup, a reshuffle) is its own and stays.
  void CloseButtonClick();
  void LeaveGame();         // an interstitial, then quits 1 s after the press
  void PrivacyBtnClick();

 private:
  engine::Routine LeaveLater();
  bool leaving_ = false;  // a second press while leaving takes no second life
};

// The quit confirmation: writes the lives state, shows an interstitial and quits 1 s later.
class AreYouSure : public engine::Behaviour {
 public:
  void QuitApp();

 private:
  engine::Routine QuitLater();
  bool leaving_ = false;
};

class InfoBtn : public engine::Behaviour {
 public:
  std::string privacyUrl;
  void Awake() override;
  void PrivacyBtnClick();
};
