#pragma once
// Popup: the behaviour on every dialog template. Opening puts a dimming layer ("PopupBackground")
// directly behind the dialog on the canvas and fades it in; closing plays the "Close" animation,
// fades the layer out and removes both after 0.5 s.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Popup : public engine::Behaviour {
 public:
  engine::Color backgroundColor{10 / 255.f, 10 / 255.f, 10 / 255.f, 0.6f};
  engine::Handle<engine::GameObject> m_background;

  // Adds the dimming layer (and fits a sprite popup to the screen).
  void Open();
  // Plays "Close" when the animator is in "Open", fades the layer out, removes both after 0.5 s.
  void Close();
};

// Closes the open popup whose object has this name ("TargetPopup(Clone)", ...); false when none is open.
bool ClosePopupNamed(engine::World& world, const std::string& objectName);

// Scales an object with a sprite so that the sprite covers the camera view.
void FitSpriteToScreen(engine::GameObject& object);

// The default look of a popup's animation: "Open" grows it from nothing with a small overshoot,
// "Close" shrinks it away. Template builders call it on the popup's root.
void AddDefaultPopupAnimation(engine::GameObject& popup);
