#pragma once
// A pickup that pays coins through the collecting effect: when a body enters its trigger area,
// the coins pop out where it stands and the pickup goes.
#include "engine/behaviour.h"

class CollectableItem : public engine::Behaviour {
 public:
  int _quantity = 1;

  // A body entered the trigger area.
  void OnTriggerEnter2D();
};
