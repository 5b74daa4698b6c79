/*
 * Runs one pooled coin from its pop point to the counter. The controller calls Initialize and then
 * StartAnimation for each emission, and the routine does the rest: a spread in local units, then a
 * flight in world units. `_animationRunning` is shared with the controller, which reuses a coin
 * only while the flag is off.
 */
#include "gameplay/collecting_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/coin_counter.h"

void CollectingAnimation::Initialize(engine::GameObject* destination, engine::GameObject* parent,
                                     engine::Vec3 localPosition, engine::Vec3 localScale, PLAY_SOUND_MODE playSoundMode,
                                     EXPANSION_MODE expansionMode,
                                     CollectingEffectController* collectingEffectController) {
  _itemDisplayerTransform = destination;
  _itemDisplayer = destination ? destination->GetComponent<CoinCounter>() : nullptr;
  // Parent first, because the local position and scale set next are relative to it; they also
  // bring a reused coin back from where it landed.
  gameObject->SetParent(parent, false);
  gameObject->transform.localPosition = localPosition;
  gameObject->transform.localScale = localScale;
  _playSoundMode = playSoundMode;
  _expansionMode = expansionMode;
  _collectinEffectController = collectingEffectController;
}

void CollectingAnimation::StartAnimation() {
  if (_image) _image->enabled = true;
  _animationRunning = true;
  StartRoutine(CollectAnimation(), "CollectAnimation");
}

engine::Routine CollectingAnimation::CollectAnimation() {
  engine::World& w = world();
  const float tick = static_cast<float>(engine::World::kFixedDeltaTime);
  float t = 0, s = 1;
  if (_playSoundMode == PLAY_SOUND_MODE::AT_BEGINNING && _collectinEffectController)
    _collectinEffectController->PlayCollectingSound();
  const float r1 = w.random().Value(), r2 = w.random().Value();
  const float dx = (r1 - 0.5f) * _moveHorizontalFactor;
  const float dy = _expansionMode == EXPANSION_MODE::UPWARD ? _moveUpFactor : (r2 - 0.5f) * _moveUpFactor;

  // The spread, in the units of the pop position: upward coins keep their sideways drift, an
  // explosion slows down both ways at once.
  while (t < _expansionDuration) {
    // With the default duration 1 and speed 2 the spread covers half a second of ticks.
    t += tick * _animationSpeed;
    engine::Vec3& p = gameObject->transform.localPosition;
    if (_expansionMode == EXPANSION_MODE::UPWARD) p = p + engine::Vec3{dx, dy * s, 0};
    else p = p + engine::Vec3{dx * s, dy * s, 0};
    // The damping follows progress, not tick count: s is 1 on the first step and about 0.14
    // halfway through.
    s = std::exp(-4 * t / _expansionDuration);
    co_await engine::FixedTick();
  }

  // The flight, in world units, toward wherever the counter is now.
  const engine::Vec3 p0 = gameObject->position();
  t = 0;
  while (t < 1) {
    t += tick * _animationSpeed;
    // Read again each tick so a moving counter is still hit. With no destination the coin stays at
    // p0, but the routine still runs out and frees it.
    const engine::Vec3 d = _itemDisplayerTransform ? _itemDisplayerTransform->position() : p0;
    // The last tick can carry t past 1; the clamp makes the coin land exactly on the counter.
    gameObject->SetPosition(p0 + (d - p0) * std::clamp(t, 0.f, 1.f));
    co_await engine::FixedTick();
  }

  if (_playSoundMode == PLAY_SOUND_MODE::AT_THE_END && _collectinEffectController)
    _collectinEffectController->PlayCollectingSound();
  _animationRunning = false;
  if (_image) _image->enabled = false;
}
