/*
 * Bobs a marker in whole-pixel steps. Each position is worked out from the time since Bob was
 * called, so late wake-ups do not add up, and the routine sleeps while the picture would not
 * change.
 */
#include "progress/map_marker.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"

namespace {
constexpr double kSecondsEachWay = 1.0;
constexpr double kSearchStep = 0.001;  // finer than any pixel's time at any window size
}  // namespace

void MapMarker::Bob(engine::Vec3 base, float height) {
  base_ = base;
  height_ = height;
  start_ = world().time();
  gameObject->transform.localPosition = base;
  // Ends an earlier bob first, or two routines would move the same marker.
  StopRoutine("Bob");
  StartRoutine(Bobbing(), "Bob");
}

// A triangle wave: at 1.5 seconds the phase is 1.5, so the marker is at half its height, coming
// down.
float MapMarker::RiseAt(double t) const {
  const double phase = std::fmod(std::max(t, 0.0) / kSecondsEachWay, 2.0);
  return height_ * static_cast<float>(phase < 1 ? phase : 2 - phase);
}

float MapMarker::PixelsPerUnit() const {
  const engine::GameObject* parent = gameObject->parent();
  const float scale = parent ? std::abs(parent->lossyScale().y) : 1.f;
  return scale * world().camera().pixelsPerUnit();
}

engine::Routine MapMarker::Bobbing() {
  for (;;) {
    const double t = world().time() - start_;
    // Read again on each pass, so a changed scale or window counts from the next wake-up.
    const float ppu = PixelsPerUnit();
    const auto pixel = [&](double at) { return std::lround(RiseAt(at) * ppu); };
    const long now = pixel(t);
    // At zero scale there is nothing to divide by; the marker keeps its place and the search below
    // runs to its two-second end.
    if (ppu > 0) {
      engine::Vec3 p = base_;
      p.y += static_cast<float>(now) / ppu;
      gameObject->transform.localPosition = p;
    }
    // Asleep until the next pixel (or a whole bob, for a marker too small to move one).
    double next = kSearchStep;
    while (next < 2 * kSecondsEachWay && pixel(t + next) == now) next += kSearchStep;
    co_await engine::QuietWait(next);
  }
}
