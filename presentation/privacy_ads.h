#pragma once
// The buttons of the "Privacy" scene: the player's advertising consent, asked at every start.
// Agreeing goes on to `nextScene` after 1 s; declining quits.
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

class AdvertService;

class PrivacyAds : public engine::Behaviour {
 public:
  // The map, once it exists; until then the window app points this at the play scene.
  std::string nextScene = "Map";
  std::string privacyPolicyUrl;
  AdvertService* adService = nullptr;  // the current service when empty

  void Awake() override;
  void AgreeWithPolicy();
  void DoNotAgreeWithPolicy();
  void OpenPrivacyPolicy();

 private:
  AdvertService& Service();
  engine::Routine LoadNextScene();
  bool answered_ = false;
};
