#pragma once
// The coin-collecting effect: a handful of coin pictures pop out at a point, spread for a moment
// and fly one after another to the coin counter. It only animates; whoever pays the coins changes
// the balance. One controller per scene; the last one created is `_instance`.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class AudioSource;
class GameObject;
class World;
}  // namespace engine
class CollectingAnimation;

// When each coin plays the collecting sound.
enum class PLAY_SOUND_MODE { NONE = 0, AT_BEGINNING = 1, AT_THE_END = 2 };
// How the coins spread before they fly: all upward, or every way at once.
enum class EXPANSION_MODE { UPWARD = 0, EXPLOSION = 1 };

class CollectingEffectController : public engine::Behaviour {
 public:
  static inline CollectingEffectController* _instance = nullptr;

  PLAY_SOUND_MODE _playSoundMode = PLAY_SOUND_MODE::NONE;
  EXPANSION_MODE _expansionMode = EXPANSION_MODE::UPWARD;
  float _emissionRate = 0.2f;                    // seconds between two coins
  engine::GameObject* _itemDisplayer = nullptr;  // where the coin counter is
  engine::GameObject* _popPosition = nullptr;    // where the coins start; they are placed under it
  std::string _itemPrefab;                       // the coin's template path
  std::vector<CollectingAnimation*> _itemList;   // every coin made so far
  engine::AudioSource* _audioSource = nullptr;   // the collecting sound

  void Awake() override;
  void OnDestroy() override;

  void CollectItem(int quantity);
  // `position` is a world point on the pop position's canvas.
  void CollectItemAtPosition(int quantity, engine::Vec3 position);
  engine::Routine PopItems(int quantity);
  void PlayCollectingSound();
};

// The coin template of the collecting effect: a coin picture with its CollectingAnimation.
inline const std::string kCollectingCoinPrefab = "Prefabs/Rewards/CollectingCoin";
void RegisterCollectingCoinTemplate(engine::World& world);
