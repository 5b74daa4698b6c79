#pragma once
// A button that shows its press: a press with the pointer sets the animator's "Pressed" trigger,
// and the click event follows 0.1 s later, so the press is seen before the screen changes.
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace engine {
class Animator;
}

class AnimatedButton : public engine::Behaviour, public engine::PointerHandler {
 public:
  bool interactable = true;
  // Buttons on a scroll view click when the finger lifts, so that a drag begun on them can
  // scroll instead (the view cancels the press); the press still shows at once.
  bool clickOnRelease = false;
  engine::Event m_OnClick;
  engine::Animator* m_animator = nullptr;

  engine::Event& onClick() { return m_OnClick; }

  void Awake() override;
  void OnPointerDown() override;
  void OnPointerClick() override;
  void Press();

 private:
  engine::Routine InvokeOnClickAction();
};

// The default press animation: "Normal", and "Pressed" that dips the scale and springs back.
void AddDefaultButtonAnimation(engine::GameObject& button);
