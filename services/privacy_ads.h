#pragma once
// The buttons of the "Privacy" scene: the player's advertising consent, asked at every start.
// Agreeing goes on to `nextScene` after 1 s; declining quits.
//
// The title screen moves on by itself while the player may be about to tap it, and "No, thanks"
// sits where "Touch to start" was: so the buttons take no press until the screen has fully faded
// in (its own fade from white and any scene fade) and `inputGuard` seconds more. They act on a
// press that starts after that; a finger held down from the title screen is no new press.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

class AdvertService;
class AnimatedButton;
namespace engine {
class Graphic;
}

class PrivacyAds : public engine::Behaviour {
 public:
  // The map, once it exists; until then the window app points this at the play scene.
  std::string nextScene = "Map";
  std::string privacyPolicyUrl;
  AdvertService* adService = nullptr;  // the current service when empty
  engine::Graphic* fadeIn = nullptr;  // the layer that fades the screen in, when it has one
  float inputGuard = 0.5f;

  void Awake() override;
  void Start() override;
  // The scene's buttons: closed from now until the screen is ready.
  void HoldBack(std::vector<AnimatedButton*> held);
  bool TakesInput() const { return takesInput_; }
  void AgreeWithPolicy();
  void DoNotAgreeWithPolicy();
  void OpenPrivacyPolicy();

 private:
  AdvertService& Service();
  engine::Routine LoadNextScene();
  engine::Routine OpenInputWhenShown();
  void SetButtonsInteractable(bool on);
  std::vector<AnimatedButton*> buttons_;
  bool answered_ = false;
  bool takesInput_ = false;
};
