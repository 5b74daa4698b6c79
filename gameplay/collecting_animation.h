#pragma once
// One coin of the collecting effect. It spreads from where it pops out, slowing down, then
// travels to the coin counter in a straight line, on the engine's fixed ticks. A finished coin
// hides and waits in its controller's pool for the next emission.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "gameplay/collecting_effect_controller.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class CoinCounter;

class CollectingAnimation : public engine::Behaviour {
 public:
  float _moveUpFactor = 8;           // vertical size of the spread
  float _moveHorizontalFactor = 3;   // horizontal size of the spread
  float _expansionDuration = 1;      // length of the spread in animation time
  float _animationSpeed = 2;         // animation time per second
  engine::Image* _image = nullptr;   // shown only while the coin animates
  bool _animationRunning = false;
  engine::GameObject* _itemDisplayerTransform = nullptr;
  CoinCounter* _itemDisplayer = nullptr;
  CollectingEffectController* _collectinEffectController = nullptr;
  PLAY_SOUND_MODE _playSoundMode = PLAY_SOUND_MODE::NONE;
  EXPANSION_MODE _expansionMode = EXPANSION_MODE::UPWARD;

  void Initialize(engine::GameObject* destination, engine::GameObject* parent, engine::Vec3 localPosition,
                  engine::Vec3 localScale, PLAY_SOUND_MODE playSoundMode, EXPANSION_MODE expansionMode,
                  CollectingEffectController* collectingEffectController);
  void StartAnimation();
  engine::Routine CollectAnimation();
};
