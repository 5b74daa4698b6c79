// Item: what a special piece clears when its destruction starts, and how it shows it. An explosion
// only starts destructions; a special piece caught in the area explodes when its own destruction
// starts, so waves spread from piece to piece on their own.
#include <vector>

#include "board/board.h"
#include "board/effect_paths.h"
#include "board/item.h"
#include "board/node.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"

namespace {

AudioManager* Audio() { return AudioManager::instance; }

// Stripes and explosions are drawn in front of the board.
constexpr float kEffectDepth = -12.f;

void Effect(engine::World& world, const std::string& path, engine::Vec3 at) {
  if (!path.empty()) world.particles().Spawn(path, at);
}

// A stripe across the swept line, turned in the board plane, gone a second later.
void Stripe(engine::World& world, const std::string& path, engine::Vec3 at, float degrees) {
  if (path.empty()) return;
  engine::GameObject* stripe = world.Instantiate(path);
  if (!stripe) return;
  stripe->transform.localEulerAngles = {0, 0, degrees};
  stripe->SetPosition({at.x, at.y, kEffectDepth});
  stripe->Destroy(1.f);
}

// Every piece of the area starts its destruction now; Destroy refuses what must stay (collectibles,
// pieces already going, the exploding piece itself) and only breaks the cage of a caged piece.
void DestroyArea(const std::vector<Item*>& area) {
  for (Item* piece : area) {
    if (!piece) continue;
    // Tested before Destroy: a rainbow caught twice starts two clearings.
    if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && LevelLoader::instance)
      piece->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
    piece->Destroy(false);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Areas

void Item::ColumnDestroy(int col) {
  if (col == -1) {
    if (!node) return;
    col = node->j;
  }
  DestroyArea(board->ColumnItems(col));
}

void Item::RowDestroy(int row) {
  if (row == -1) {
    if (!node) return;
    row = node->i;
  }
  DestroyArea(board->RowItems(row));
}

void Item::BombBreakerDestroy() {
  if (node) DestroyArea(board->ItemAround(node));
}

void Item::XBreakerDestroy() {
  if (node) DestroyArea(board->XCrossItems(node));
}

void Item::DestroyItemsSameColor(int color) {
  // By colour alone: breakers, gingerbreads and rock candies of the colour go too; collectibles of
  // that kind are listed but refuse the unforced destruction.
  for (Item* piece : board->GetListItems())
    if (piece && piece->color == color) board->sameColorList.emplace_back(piece);
  board->DestroySameColorList();
}

// ---------------------------------------------------------------------------------------------
// Explosions

void Item::ColumnBreakerExplosion() {
  if (Audio()) Audio()->ColRowBreakerExplodeAudio();
  ColumnDestroy(-1);
  if (!IsColumnBreaker(type)) return;
  const int n = item_rules::FamilyColor(type);
  const engine::Vec3 at = gameObject->position();
  Effect(world(), effect_paths::Striped(n), at);
  Stripe(world(), effect_paths::Stripe(n), at, 0);
}

void Item::RowBreakerExplosion() {
  if (Audio()) Audio()->ColRowBreakerExplodeAudio();
  RowDestroy(-1);
  if (!IsRowBreaker(type)) return;
  const int n = item_rules::FamilyColor(type);
  const engine::Vec3 at = gameObject->position();
  Effect(world(), effect_paths::Striped(n), at);
  Stripe(world(), effect_paths::Stripe(n), at, 90);
}

void Item::BigColumnBreakerExplosion() {
  if (Audio()) Audio()->ColRowBreakerExplodeAudio();
  // Gathered directly: a column off the board is empty, where ColumnDestroy(-1) would mean our own.
  if (node)
    for (int col = node->j - 1; col <= node->j + 1; ++col) DestroyArea(board->ColumnItems(col));
  if (!IsColumnBreaker(type)) return;
  const int n = item_rules::FamilyColor(type);
  const engine::Vec3 at = gameObject->position();
  Effect(world(), effect_paths::Striped(n), at);
  Stripe(world(), effect_paths::BigStripe(n), at, 0);
}

void Item::BigRowBreakerExplosion() {
  if (Audio()) Audio()->ColRowBreakerExplodeAudio();
  if (node)
    for (int row = node->i - 1; row <= node->i + 1; ++row) DestroyArea(board->RowItems(row));
  if (!IsRowBreaker(type)) return;
  const int n = item_rules::FamilyColor(type);
  const engine::Vec3 at = gameObject->position();
  Effect(world(), effect_paths::Striped(n), at);
  Stripe(world(), effect_paths::BigStripe(n), at, 90);
}

void Item::CrossBreakerExplosion() {
  if (Audio()) Audio()->ColRowBreakerExplodeAudio();
  ColumnDestroy(-1);
  RowDestroy(-1);
  const int n = item_rules::FamilyColor(type);
  if (!n) return;
  const engine::Vec3 at = gameObject->position();
  Effect(world(), effect_paths::Striped(n), at);
  Stripe(world(), effect_paths::Stripe(n), at, 0);
  Stripe(world(), effect_paths::Stripe(n), at, 90);
}

void Item::XBreakerExplosion() {
  if (Audio()) Audio()->ColRowBreakerExplodeAudio();
  XBreakerDestroy();
  const int n = item_rules::FamilyColor(type);
  if (!n) return;
  const engine::Vec3 at = gameObject->position();
  Effect(world(), effect_paths::Striped(n), at);
  Stripe(world(), effect_paths::Stripe(n), at, 45);
  Stripe(world(), effect_paths::Stripe(n), at, -45);
}

void Item::BombBreakerExplosion() {
  if (Audio()) Audio()->BombExplodeAudio();
  BombBreakerDestroy();
  if (!IsBombBreaker(type)) return;
  const engine::Vec3 at = gameObject->position();
  if (engine::ParticleSystem* blast =
          world().particles().Spawn(effect_paths::BombExplosion(item_rules::FamilyColor(type)), at))
    blast->gameObject->SetPosition({at.x, at.y, kEffectDepth});
}

void Item::BombXBreakerExplosion() {
  BombBreakerExplosion();
  XBreakerExplosion();
}

void Item::CrossXBreakerExplosion() {
  CrossBreakerExplosion();
  XBreakerExplosion();
}
