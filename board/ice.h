#pragma once
// Ice: one to three layers under the piece of a cell.
#include "core/vocabulary.h"
#include "engine/behaviour.h"

class Node;

class Ice : public engine::Behaviour {
 public:
  ICE_TYPE type = ICE_TYPE::NONE;
  Node* node = nullptr;
};
