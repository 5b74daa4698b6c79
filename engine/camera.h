#pragma once
// The main camera: orthographic, centred on its position, looking down the z axis.
#include "engine/math.h"

namespace engine {

class Camera {
 public:
  float orthographicSize = 8.5f;  // half the visible height in world units
  Vec3 position{0, 0, -10};
  int screenWidth = 405;
  int screenHeight = 720;

  float aspect() const { return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.f; }
  float pixelsPerUnit() const { return screenHeight / (2.f * orthographicSize); }
  // Screen pixels (origin top-left, y down) to world units (y up).
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
};

}  // namespace engine
