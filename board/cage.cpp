// Cage: a hit breaks it instead of destroying the piece inside, which is free from then on.
#include "board/cage.h"

#include "board/board.h"
#include "board/effect_paths.h"
#include "board/item.h"
#include "board/node.h"
#include "engine/object.h"
#include "engine/world.h"
#include "ui/audio_manager.h"

void Node::CageExplode() {
  Cage* held = cage.get();
  if (!held) return;
  if (Item* piece = item.get())
    if (const std::string effect = effect_paths::CookieExplosion(item_rules::FamilyColor(piece->type)); !effect.empty())
      world().particles().Spawn(effect, piece->gameObject->position());
  board->CollectCage(held);
  if (AudioManager::instance) AudioManager::instance->CageExplodeAudio();
  held->gameObject->Destroy();
  cage.reset();
  // Item::Destroy, which broke the cage, keeps the piece marked for one destroy time
  // (ResetDestroying), so the rest of this wave passes it by.
}
