#pragma once
// StartBoosterGuide: on the level popup of the level where the first start booster opens, the hand
// on that booster's slot, the rest of the screen dimmed and a caption. One is given the first time
// when the player has none, so the tap chooses it instead of offering it for sale. Only a tap on
// the slot is taken (it chooses the booster, as a tap on the slot does); a tap anywhere else skips
// the guide. Shown once per player, never on a level won before.
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "gameplay/guides.h"

class GuideOverlay;
class UILevelPopup;

class StartBoosterGuide : public engine::Behaviour {
 public:
  UILevelPopup* popup = nullptr;
  // Stands in for the game's own list.
  const GuideBook* book = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The guide showing, or nullptr.
  const Guide* showing() const { return overlay_ ? &guide_ : nullptr; }
  GuideOverlay* overlay() const { return overlay_; }

 private:
  engine::Routine Show();
  void End();
  Guide guide_;
  int slot_ = 0;
  GuideOverlay* overlay_ = nullptr;
};
