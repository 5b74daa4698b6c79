#pragma once
// The back key (Escape on a desktop, Android's back, the browser's back button) goes to the top
// dialog on screen, whatever it is: it presses that dialog's close button, as a tap on it would.
// A dialog without one (the win and lose popups, the goal popup, a notice) keeps the key from
// doing anything while it is up, and so does a close button that refuses (a wheel still turning):
// one press never reaches what lies under the top dialog. With no dialog up the scene decides:
// the map quits, the play scene opens its settings.
#include <functional>

#include "engine/behaviour.h"

namespace engine {
class World;
}  // namespace engine

class UISettings;

// Marks a dialog that is not a popup (a panel shown and hidden in place, an advert's screen) so
// that the back key counts it while it is active; put it on the dialog's object under its
// canvas. `back`, when set, is what the key does instead of pressing the "CloseButton" under it.
class BackKeyDialog : public engine::Behaviour {
 public:
  std::function<void()> back;
};

// Gives one back press to the top dialog of the top canvas. False when no dialog is up.
bool BackToTopDialog(engine::World& world);

// The play scene's back key.
class PlaySceneBackKey : public engine::Behaviour {
 public:
  UISettings* settings = nullptr;
  void Update() override;
};
