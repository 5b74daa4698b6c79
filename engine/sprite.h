#pragma once
// Drawing data of a board object: which picture, on which sorting layer, in which order and tint.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

enum class MaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Behaviour {
 public:
  std::string sprite;                  // picture path under content/, without ".svg"; empty draws nothing
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Color color = Color::White();
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Drawn size in world units; zero means the picture's own size (100 picture units per world unit).
  Vec2 drawSize;
  void AddVisibleState(StateHash& hash) const override;
  Reach reach() const override { return Reach::Anywhere; }
};

// Where a sprite mask stands, sprites with VisibleInsideMask show; elsewhere they are hidden.
class SpriteMask : public Behaviour {
 public:
  Vec2 size{0.96f, 0.96f};  // world units, centred on the object
  void AddVisibleState(StateHash& hash) const override;
  Reach reach() const override { return Reach::Anywhere; }
};

class Collider2D : public Behaviour {
 public:
  Vec2 offset;
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 boxSize{1, 1};
  bool OverlapPoint(Vec2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace engine
