// Ice: one layer goes each time a cookie, breaker or rainbow standing on it is destroyed. Other
// pieces (blockers, collectibles) leave the ice as it is.
#include "board/ice.h"

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "ui/audio_manager.h"

namespace {

void TakeSpriteOf(engine::GameObject& object, const std::string& templatePath) {
  const engine::Template* t = object.world().resources().LoadTemplate(templatePath);
  auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  if (t && sprite) sprite->sprite = t->root.sprite;
}

}  // namespace

void Node::IceExplode() {
  Ice* layer = ice.get();
  Item* piece = item.get();
  if (!layer || !piece) return;
  if (!piece->IsCookie() && !Item::IsBreaker(piece->type) && piece->type != ITEM_TYPE::COOKIE_RAINBOW) return;
  if (AudioManager::instance) AudioManager::instance->IceExplodeAudio();
  board->CollectIce(layer);
  switch (layer->type) {
    case ICE_TYPE::ICE_3:
      layer->type = ICE_TYPE::ICE_2;
      TakeSpriteOf(*layer->gameObject, Configure::Ice2());
      break;
    case ICE_TYPE::ICE_2:
      layer->type = ICE_TYPE::ICE_1;
      TakeSpriteOf(*layer->gameObject, Configure::Ice1());
      break;
    default:
      layer->gameObject->Destroy();
      ice.reset();
      break;
  }
}
