#pragma once
// Cage: holds the piece of a cell in place until it is broken.
#include "core/vocabulary.h"
#include "engine/behaviour.h"

class Node;

class Cage : public engine::Behaviour {
 public:
  CAGE_TYPE type = CAGE_TYPE::NONE;
  Node* node = nullptr;
};
