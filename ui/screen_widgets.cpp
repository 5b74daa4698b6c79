/*
 * Drives small screen effects: an alpha fade, a filling bar with particles, and a sprite fitted to
 * the view. The fades go through one named tween, and the bar moves each frame towards a target
 * that callers can raise.
 */
#include "ui/screen_widgets.h"

#include "engine/particles.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/popup.h"

void ScreenFader::Start() {
  if (!graphic) graphic = gameObject->GetComponent<engine::Graphic>();
  StartRoutine(FadeAfterDelay(), "FadeAfterDelay");
}

engine::Routine ScreenFader::FadeAfterDelay() {
  co_await engine::Wait(delay);
  FadeTo(clearAlpha);
}

void ScreenFader::FadeOn() { FadeTo(solidAlpha); }
void ScreenFader::FadeOff() { FadeTo(clearAlpha); }

void ScreenFader::FadeTo(float alpha) {
  if (!graphic) return;
  engine::Handle<engine::Graphic> target(graphic);
  // Only one fade may write the alpha; the new one goes on from the value the old one reached.
  world().tweens().StopByName(gameObject, "ScreenFader");
  world().tweens().ValueTo(gameObject, graphic->color.a, alpha,
                           [target](float a) {
                             if (auto* g = target.get()) g->color.a = a;
                           },
                           {.time = timeToFade, .name = "ScreenFader"});
}

void LoadingBar::Start() {
  if (!slider) slider = gameObject->GetComponent<engine::Slider>();
  if (!ps)
    if (engine::GameObject* o = world().Find("PS")) ps = o->GetComponent<engine::ParticleSystem>();
  // Replaces whatever the target was, so progress added before Start() is lost when there is a
  // slider.
  if (slider) targetProgress = slider->value() + 1;
}

void LoadingBar::Update() {
  if (!slider) return;
  // A full slider cannot move on, whatever the target says.
  const bool filling = slider->value() < targetProgress && slider->value() < slider->maxValue;
  if (filling) {
    // FillSpeed is in slider units per second: at 0.5 a bar from 0 to 1 takes 2 s.
    slider->SetValue(slider->value() + FillSpeed * world().deltaTime());
    if (ps && !ps->isPlaying()) ps->Play();
  } else if (ps && ps->isPlaying()) {
    ps->Stop();
  }
}

void LoadingBar::IncrementProgress(float progress) { targetProgress += progress; }

// Fits once; a later change of the camera or screen size is not followed.
void ScaleToScreenSize::Start() { FitSpriteToScreen(*gameObject); }
