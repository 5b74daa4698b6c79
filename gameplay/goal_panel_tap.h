#pragma once
// A tap on the goal panel shows the goal popup the level opened with, so the goal text can be
// read again: until the next tap, or `showTime` seconds at most. Only while the board waits for a
// swipe (it takes no swipe while the popup is up); nothing is spent.
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "engine/ui.h"

class Board;

class GoalPanelTap : public engine::Behaviour, public engine::PointerHandler {
 public:
  Board* board = nullptr;
  float showTime = 3.f;

  void OnPointerDown() override;

 private:
  engine::Routine ShowGoals();
};
