#pragma once
// LifeCountdown: what Configure needs of the lives bar on the map (the object "LifeBar") when it
// saves or reloads the lives: whether its countdown runs, and counting it up to now. The bar
// itself lives with the map, above; Configure finds it by name and knows only this much.
#include "engine/behaviour.h"

class LifeCountdown : public engine::Behaviour {
 public:
  bool runTimer = false;

  // While the countdown runs: counts the time the clock says passed since it was last counted.
  virtual void CountTimePassed() = 0;
};
