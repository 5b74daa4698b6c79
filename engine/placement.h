#pragma once
// An object's placement in the world as one map of its local plane: x' = a x + b y + tx,
// y' = c x + d y + ty. Handed down from parent to child while walking a tree, so that no object
// walks its parents again.
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct Placement {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // This placement followed, inside, by a child's own transform (scaled, then turned, then moved).
  Placement Then(const Transform& t) const {
    float cs = 1, sn = 0;
    if (t.localEulerAngles.z != 0.f) {
      const float r = t.localEulerAngles.z * 3.14159265358979f / 180.f;
      cs = std::cos(r), sn = std::sin(r);
    }
    const float sx = t.localScale.x, sy = t.localScale.y;
    const float ma = cs * sx, mb = -sn * sy, mc = sn * sx, md = cs * sy;
    const Vec2 at = Apply(t.localPosition);
    return {a * ma + b * mc, a * mb + b * md, c * ma + d * mc, c * mb + d * md, at.x, at.y};
  }
  // The placement of an object itself (its own transform included), from the top of its tree.
  static Placement Of(const GameObject& o) {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = &o; p; p = p->parent()) chain.push_back(p);
    Placement placement;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = placement.Then((*it)->transform);
    return placement;
  }
};

// Whether a rectangle of an object's own plane (its `size`), centred on the object placed by `p`,
// comes within a screen's width or height of the screen. The margin keeps what reaches a little
// out of its rectangle (a star over a button, a text's outline, a line that wraps long) and costs
// only the few objects just beyond the edge.
inline bool NearTheScreen(const Placement& p, Vec2 size, const Camera& camera) {
  const Vec2 centre = camera.WorldToScreen({p.tx, p.ty, 0});
  const float ppu = camera.pixelsPerUnit();
  const float w = static_cast<float>(camera.screenWidth), h = static_cast<float>(camera.screenHeight);
  const float reachX = (std::abs(p.a) * size.x + std::abs(p.b) * size.y) * 0.5f * ppu;
  const float reachY = (std::abs(p.c) * size.x + std::abs(p.d) * size.y) * 0.5f * ppu;
  return centre.x + reachX >= -w && centre.x - reachX <= 2 * w && centre.y + reachY >= -h &&
         centre.y - reachY <= 2 * h;
}

}  // namespace engine
