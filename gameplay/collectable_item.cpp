#include "gameplay/collectable_item.h"

#include "engine/object.h"
#include "gameplay/collecting_effect_controller.h"

void CollectableItem::OnTriggerEnter2D() {
  if (CollectingEffectController* effect = CollectingEffectController::_instance) {
    // Canvases stand in front of the camera, so the pickup's world point is also where the coins
    // show on screen.
    effect->CollectItemAtPosition(_quantity, gameObject->position());
  }
  gameObject->Destroy();
}
