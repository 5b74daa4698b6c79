#pragma once
// Small screen behaviours: a graphic that fades in or out, a loading bar that fills with a
// sparkle, and a sprite stretched over the camera view.
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Graphic;
class ParticleSystem;
class Slider;
}  // namespace engine

class ScreenFader : public engine::Behaviour {
 public:
  float solidAlpha = 1.f;
  float clearAlpha = 0.f;
  float delay = 0.f;
  float timeToFade = 1.f;
  engine::Graphic* graphic = nullptr;

  void Start() override;  // after `delay`, fades to clear
  void FadeOn();          // to `solidAlpha` over `timeToFade`
  void FadeOff();         // to `clearAlpha` over `timeToFade`

 private:
  engine::Routine FadeAfterDelay();
  void FadeTo(float alpha);
};

class LoadingBar : public engine::Behaviour {
 public:
  engine::Slider* slider = nullptr;
  engine::ParticleSystem* ps = nullptr;  // the particle effect of the object "PS"
  float FillSpeed = 0.5f;
  float targetProgress = 0;

  void Start() override;
  void Update() override;
  void IncrementProgress(float progress);
};

class ScaleToScreenSize : public engine::Behaviour {
 public:
  void Start() override;
};
