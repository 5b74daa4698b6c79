#pragma once
// The back key (Escape on a desktop, Android's back) in the play scene: it closes the top popup
// that has a close button, as a tap on that button would; with no popup open it opens the
// settings popup, as the settings button would. A popup without a close button (the win and
// lose popups, the goal popup) keeps the key from doing anything while it is up.
#include "engine/behaviour.h"

class UISettings;

class PlaySceneBackKey : public engine::Behaviour {
 public:
  UISettings* settings = nullptr;
  void Update() override;
};
