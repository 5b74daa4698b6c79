/*
 * Plays a button's press animation and raises its click event. A press runs either at once,
 * through Press and a delayed routine, or in two halves, with the trigger on pointer down and the
 * event on pointer click. Both paths share the cached animator, fetched again whenever it is null.
 */
#include "ui/animated_button.h"

#include <cmath>

#include "engine/animator.h"
#include "engine/world.h"

void AnimatedButton::Awake() { m_animator = gameObject->GetComponent<engine::Animator>(); }

void AnimatedButton::OnPointerDown() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (clickOnRelease) {
    // Without an animator the press goes unseen, but the click still fires.
    if (!m_animator) m_animator = gameObject->GetComponent<engine::Animator>();
    if (m_animator) m_animator->SetTrigger("Pressed");
    return;
  }
  Press();
}

void AnimatedButton::OnPointerClick() {
  // Skipped for press-style buttons, whose routine already raises the event; otherwise one tap
  // would invoke it twice.
  if (clickOnRelease && interactable && isActiveAndEnabled()) m_OnClick.Invoke();
}

void AnimatedButton::Press() {
  if (!m_animator) m_animator = gameObject->GetComponent<engine::Animator>();
  if (m_animator) m_animator->SetTrigger("Pressed");
  StartRoutine(InvokeOnClickAction(), "InvokeOnClickAction");
}

engine::Routine AnimatedButton::InvokeOnClickAction() {
  co_await engine::Wait(0.1);
  m_OnClick.Invoke();
}

void AddDefaultButtonAnimation(engine::GameObject& button) {
  auto* animator = button.GetComponent<engine::Animator>();
  if (!animator) animator = button.AddComponent<engine::Animator>();
  const engine::Vec3 rest = button.transform.localScale;
  animator->AddState({"Normal", 0.f, false, "", [rest](engine::GameObject& o, float) { o.transform.localScale = rest; }});
  animator->AddState({"Pressed", 0.2f, false, "Normal", [rest](engine::GameObject& o, float t) {
                        // Half a sine wave: t = 0 and t = 1 give rest, t = 0.5 gives 0.88 of it.
                        const float dip = 1.f - 0.12f * std::sin(t * 3.14159265f);
                        o.transform.localScale = rest * dip;
                      }});
  animator->AddTrigger("Pressed", "Pressed");
  animator->Play("Normal");
  if (auto* b = button.GetComponent<AnimatedButton>()) b->m_animator = animator;
}
