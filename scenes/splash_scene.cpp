/*
 * Runs the title screen's ways out. A touch performs the SceneTransition on the same object;
 * without one, WhiteFade counts the time, triggers the fade and loads the next scene when the
 * animation reports its end. WhiteFade holds still while a Transition runs, so the two do not
 * compete.
 */
#include "scenes/splash_scene.h"

#include "engine/animator.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "services/ad_service.h"
#include "ui/audio_manager.h"
#include "ui/transition.h"

void SplashScene::TouchStartClick() {
  if (auto* transition = gameObject->GetComponent<SceneTransition>()) transition->PerformTransition();
}

void SplashScene::QuitGame() {
  // The routine's name is the guard: a second press during the 1 s wait shows no second
  // interstitial.
  if (IsRoutineRunning("QuitGame")) return;
  ShowInterstitialBeforeLeaving();
  StartRoutine(QuitLater(), "QuitGame");
}

engine::Routine SplashScene::QuitLater() {
  co_await engine::Wait(1.0);
  world().Quit();
}

void SplashScene::ButtonClickAudio1() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void WhiteFade::Start() {
  currentScene = world().activeScene();
  if (!animator) animator = gameObject->GetComponent<engine::Animator>();
  if (animator)
    animator->onStateEnd = [this](const std::string& state) {
      // A touch to start may already be taking the player on.
      if (state != "Fade_out" || loading_ || Transition::IsRunning()) return;
      // Set before the load, so another end report cannot load the scene twice.
      loading_ = true;
      world().LoadScene(privacyScene);
    };
}

void WhiteFade::Update() {
  if (currentScene != "Splash" || Transition::IsRunning()) return;
  // Time stands still during a transition. With a delay of 5, a count of exactly 5 still waits;
  // the next frame triggers.
  timeElapsed += world().deltaTime();
  if (timeElapsed <= delayBeforeLoading || !animator) return;
  // Triggered on every frame from here on; a trigger into the state already playing must not
  // restart it, or the fade would never end.
  if (!animator->IsInState("Fade_out")) animator->SetTrigger("Fade_out");
}

// An animator already on the object is reused. The state's time serves directly as the alpha, so
// 0.25 shows a quarter of the white.
void AddDefaultWhiteFadeAnimation(engine::GameObject& fade) {
  auto* animator = fade.GetComponent<engine::Animator>();
  if (!animator) animator = fade.AddComponent<engine::Animator>();
  auto alpha = [](engine::GameObject& o, float a) {
    if (auto* image = o.GetComponent<engine::Image>()) image->color.a = a;
  };
  animator->AddState({"Idle", 0.f, false, "", [alpha](engine::GameObject& o, float) { alpha(o, 0); }});
  animator->AddState({"Fade_out", 1.f, false, "", [alpha](engine::GameObject& o, float t) { alpha(o, t); }});
  animator->AddTrigger("Fade_out", "Fade_out");
  animator->Play("Idle");
}
