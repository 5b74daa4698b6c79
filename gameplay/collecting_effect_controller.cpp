/*
 * Emits coins at a fixed interval from a pool that grows on demand. Both entry points start
 * PopItems, which takes a landed coin or makes a new one, sets it up and starts it; the coin then
 * animates by itself and calls back only for the sound.
 */
#include "gameplay/collecting_effect_controller.h"

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/collecting_animation.h"

void CollectingEffectController::Awake() { _instance = this; }

void CollectingEffectController::OnDestroy() {
  // A later controller may already have taken over `_instance`, and that one must stay.
  if (_instance == this) _instance = nullptr;
}

void CollectingEffectController::CollectItem(int quantity) { StartRoutine(PopItems(quantity)); }

void CollectingEffectController::CollectItemAtPosition(int quantity, engine::Vec3 position) {
  if (_popPosition) _popPosition->SetPosition(position);
  StartRoutine(PopItems(quantity));
}

engine::Routine CollectingEffectController::PopItems(int quantity) {
  for (int i = 0; i < quantity; ++i) {
    CollectingAnimation* coin = nullptr;
    // Entry i is reused only when it has landed; a coin still flying is never handed out twice.
    if (i < static_cast<int>(_itemList.size()) && !_itemList[i]->_animationRunning) {
      coin = _itemList[i];
    } else if (engine::GameObject* made = world().Instantiate(_itemPrefab)) {
      coin = made->GetComponent<CollectingAnimation>();
      // The new coin goes to the end of the list, not to entry i: if entry 0 of three is still
      // flying, a request for one coin makes a fourth.
      if (coin) _itemList.push_back(coin);
    }
    if (coin) {
      coin->Initialize(_itemDisplayer, _popPosition, {0, 0, 0}, {1, 1, 1}, _playSoundMode, _expansionMode, this);
      coin->StartAnimation();
    }
    co_await engine::Wait(_emissionRate);
  }
}

void CollectingEffectController::PlayCollectingSound() {
  if (_audioSource) _audioSource->Play();
}

void RegisterCollectingCoinTemplate(engine::World& world) {
  world.resources().RegisterTemplate(kCollectingCoinPrefab, [](engine::GameObject& root) {
    root.size = {56, 56};
    auto* image = root.AddComponent<engine::Image>();
    image->sprite = "UI/icon_coin";
    image->raycastTarget = false;
    // Hidden until StartAnimation enables it.
    image->enabled = false;
    auto* coin = root.AddComponent<CollectingAnimation>();
    coin->_image = image;
  });
}
