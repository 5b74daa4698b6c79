#pragma once
// What the turn cycle tells the display around the board: the top bar (moves left, score), the
// goal panel (a counted thing has landed in its slot) and the booster bar (the armed booster has
// acted). The play scene's display builds them; the board knows only these calls, never how they
// are drawn.
#include <optional>

#include "core/vocabulary.h"
#include "engine/behaviour.h"
#include "engine/math.h"

class BoardTopBar : public engine::Behaviour {
 public:
  // The moves the bar shows; the board counts down its own, the bar follows.
  int moves = 0;

  // One move fewer on the bar (`effect`: with the closing auto-play's ring).
  virtual void DecreaseMoves(bool effect) = 0;
  virtual void UpdateProgressBar(int score) = 0;
  virtual void UpdateScoreAmount(int score) = 0;
  // Where the moves counter stands in the world, if the bar has one.
  virtual std::optional<engine::Vec3> MovesPosition() const = 0;
};

class BoardGoalPanel : public engine::Behaviour {
 public:
  // One counted thing of slot `order` (1 to 4) has arrived.
  virtual void UpdateTargetAmount(int order) = 0;
};

class BoardBoosterBar : public engine::Behaviour {
 public:
  // The scene's bar, while there is one (the bar sets it).
  static inline BoardBoosterBar* current = nullptr;

  // The armed booster has acted: the bar disarms it and spends one.
  virtual void BoosterComplete() = 0;
  // Disarms `check` without spending it.
  virtual void CancelBooster(BOOSTER_TYPE check) = 0;
};
