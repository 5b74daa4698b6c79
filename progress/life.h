#pragma once
// The lives bar of the map: advances the countdown to the next life and shows it.
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Text;
}

class Life : public engine::Behaviour {
 public:
  float oneLifeRecoveryTime = 0;  // seconds
  bool runTimer = false;
  engine::Text* lifeText = nullptr;
  engine::Text* timerText = nullptr;
};
