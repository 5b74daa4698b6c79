#pragma once
// The title screen: touch to start, quit, and after a while a white fade on to the consent scene.
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Animator;
}

class SplashScene : public engine::Behaviour {
 public:
  void TouchStartClick();   // the scene change named by the SceneTransition on this object
  void QuitGame();          // an interstitial, then quits 1 s after the press
  void ButtonClickAudio1();

 private:
  engine::Routine QuitLater();
};

// Counts time on the title screen; past `delayBeforeLoading` it plays "Fade_out", and when that
// animation ends it loads `privacyScene`.
class WhiteFade : public engine::Behaviour {
 public:
  engine::Animator* animator = nullptr;
  float delayBeforeLoading = 5.f;
  std::string privacyScene = "Privacy";
  std::string currentScene;
  float timeElapsed = 0;

  void Start() override;
  void Update() override;

 private:
  bool loading_ = false;
};

// The default "Fade_out": the object's image goes from clear to opaque in 1 s.
void AddDefaultWhiteFadeAnimation(engine::GameObject& fade);
