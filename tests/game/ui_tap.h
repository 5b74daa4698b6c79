#pragma once
// Taps on screen objects the way a finger does: press and release over the object's centre.
#include "engine/world.h"

namespace ui_tap {

inline engine::Vec2 ScreenPoint(engine::World& world, engine::GameObject* object) {
  return world.camera().WorldToScreen(object->position());
}

// Presses and releases over the object, one frame each.
inline void Tap(engine::World& world, engine::GameObject* object, double frame = 1.0 / 60) {
  const engine::Vec2 at = ScreenPoint(world, object);
  world.input().Press(at);
  world.Step(frame);
  world.input().Release(at);
  world.Step(frame);
}

// The first object of that name under a root (depth first), or nullptr.
inline engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name == name) return root;
  for (engine::GameObject* c : root->children())
    if (engine::GameObject* found = FindUnder(c, name)) return found;
  return nullptr;
}

}  // namespace ui_tap
