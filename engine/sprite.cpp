/*
 * Feeds what sprites and masks show into the frame hash, and tests whether a world point lies on a
 * box or circle collider, whose offset and size follow the object's transform.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/state_hash.h"

namespace engine {

void SpriteRenderer::AddVisibleState(StateHash& hash) const {
  hash.Add(sprite), hash.Add(sortingLayer), hash.Add(sortingOrder), hash.Add(color);
  hash.Add(static_cast<int>(maskInteraction)), hash.Add(drawSize);
}

void SpriteMask::AddVisibleState(StateHash& hash) const { hash.Add(size); }

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  const Vec3 centre = gameObject->LocalToWorld({offset.x, offset.y, 0});
  const Vec3 scale = gameObject->lossyScale();
  // abs keeps a mirrored object hittable: a width of 2 at scale -0.5 still reaches 0.5 either
  // side.
  const float hw = std::abs(boxSize.x * scale.x) * 0.5f, hh = std::abs(boxSize.y * scale.y) * 0.5f;
  return std::abs(p.x - centre.x) <= hw && std::abs(p.y - centre.y) <= hh && hw > 0 && hh > 0;
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  const Vec3 centre = gameObject->LocalToWorld({offset.x, offset.y, 0});
  const Vec3 scale = gameObject->lossyScale();
  // The larger axis scale counts, so a stretched circle stays round.
  const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return r > 0 && dx * dx + dy * dy <= r * r;
}

}  // namespace engine
