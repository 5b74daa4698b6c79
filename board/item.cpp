// Item: creation support, type changes and destruction.
#include "board/item.h"

#include "board/board.h"
#include "board/cage.h"
#include "board/effect_paths.h"
#include "board/node.h"
#include "core/configure.h"
#include "core/item_names.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"

namespace {

AudioManager* Audio() { return AudioManager::instance; }

// An empty path means the piece has no effect to show, so callers can pass a lookup's result
// straight in.
void Effect(engine::World& world, const std::string& path, engine::Vec3 at) {
  if (!path.empty()) world.particles().Spawn(path, at);
}

}  // namespace

std::string ItemTemplatePath(ITEM_TYPE type) {
  using namespace item_rules;
  const int v = Value(type);
  // Cookies, chocolate and collectibles are pictured under their names in level files.
  if (FamilyColor(type)) return "Prefabs/Cookies/" + item_names::ItemName(type);
  if (type == ITEM_TYPE::COOKIE_RAINBOW) return Configure::CookieRainbow();
  if (type == ITEM_TYPE::MARSHMALLOW) return Configure::Marshmallow();
  if (IsChocolate(type) || IsCollectible(type)) return "Prefabs/Items/" + item_names::ItemName(type);
  // The picture number is derived from the enum value, here and for rock candy below, so shifting
  // those ITEM_TYPE values would point at other templates.
  if (IsGingerbread(type)) return "Prefabs/Items/gingerbread_" + std::to_string(v - 28);
  if (IsRockCandy(type)) return "Prefabs/Items/rock_candy_" + std::to_string(v - 41);
  return {};
}

bool Item::Movable() const {
  if (!item_rules::MovableType(type)) return false;
  // A piece without a cell counts as uncaged.
  const Cage* cage = node ? node->cage.get() : nullptr;
  return !(cage && cage->type == CAGE_TYPE::CAGE_1);
}

ITEM_TYPE Item::OriginCookieType() const {
  if (!node || !LevelLoader::instance) return ITEM_TYPE::NONE;
  // The item layer is indexed by the cell's order on the board; an index past its end gives NONE.
  const auto& layer = LevelLoader::instance->itemLayerData;
  const size_t index = static_cast<size_t>(node->OrderOnBoard());
  return index < layer.size() ? layer[index] : ITEM_TYPE::NONE;
}

void Item::TakeSpriteOf(const std::string& templatePath) {
  const engine::Template* t = world().resources().LoadTemplate(templatePath);
  auto* sr = gameObject->GetComponent<engine::SpriteRenderer>();
  // If the template or the renderer is absent the old picture stays, while the type set by the
  // caller remains changed.
  if (t && sr) sr->sprite = t->root.sprite;
}

void Item::SetSortingOrder(int order) {
  if (auto* sr = gameObject->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
}

// ---------------------------------------------------------------------------------------------
// Type changes

void Item::GenerateColor(int except) {
  // Picks a colour other than except that also differs from the top, left and right neighbours.
  // With colours 1 to 4, except 1, left 2, right 3 and nothing above, only 4 remains. Needs a cell
  // and a loaded level; an empty colour list leaves the piece as it is.
  const std::vector<int>& colors = LevelLoader::instance->usingColors;
  if (colors.empty()) return;
  // A cell that is absent or holds no piece cannot clash.
  auto differs = [](const Node* n, int c) {
    const Item* p = n ? n->item.get() : nullptr;
    return !p || p->color != c;
  };
  std::vector<int> candidates;
  for (int c : colors)
    if (c != except && differs(node->TopNeighbor(), c) && differs(node->LeftNeighbor(), c) &&
        differs(node->RightNeighbor(), c))
      candidates.push_back(c);
  engine::Random& random = world().random();
  // Range excludes its upper bound, so the index stays valid. This pick stands only when except is
  // the sole colour in use, yet it draws from the world's random sequence each time, so moving it
  // would shift later draws.
  int chosen = colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
  if (!candidates.empty()) {
    chosen = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  } else {
    // Every colour clashes with a neighbour: at least leave the colour that had to go.
    std::vector<int> others;
    for (int c : colors)
      if (c != except) others.push_back(c);
    if (!others.empty()) chosen = others[static_cast<size_t>(random.Range(0, static_cast<int>(others.size())))];
  }
  color = chosen;
  ChangeSpriteAndType(color);
}

void Item::ChangeSpriteAndType(int itemColor) {
  if (itemColor < 1 || itemColor > 6) return;
  // Plain cookies lie four values apart in ITEM_TYPE: colour 1 is 3, colour 2 is 7, colour 6 is
  // 23.
  type = item_rules::Type(4 * itemColor - 1);
  TakeSpriteOf(ItemTemplatePath(type));
}

void Item::ChangeToRainbow() {
  // Colour 0 lies outside the cookie colours 1 to 6.
  color = 0;
  type = ITEM_TYPE::COOKIE_RAINBOW;
  TakeSpriteOf(Configure::CookieRainbow());
}

void Item::ChangeToBombBreaker() {
  // Only a plain cookie can be upgraded. Its color field is kept, so the breaker still belongs to
  // the same colour.
  if (!IsCookie()) return;
  type = item_rules::GetBombBreaker(type);
  TakeSpriteOf(ItemTemplatePath(type));
}

void Item::ChangeToXBreaker() {
  if (!IsCookie()) return;
  type = item_rules::GetXBreaker(type);
  TakeSpriteOf(ItemTemplatePath(type));
}

void Item::ChangeToColRowBreaker() {
  // Drawn before the cookie check, so a call on another piece also advances the random sequence.
  const int pick = world().random().Range(0, 2);
  if (!IsCookie()) return;
  type = pick == 0 ? item_rules::GetColumnBreaker(type) : item_rules::GetRowBreaker(type);
  TakeSpriteOf(ItemTemplatePath(type));
}

void Item::ChangeToGingerbread(ITEM_TYPE check) {
  // Gingerbread is not placed into a cell that already holds one or directly beneath another.
  // Without a cell, the piece itself is checked.
  Item* inCell = node ? node->item.get() : this;
  if (inCell && inCell->IsGingerbread()) return;
  if (node)
    if (Item* upper = board->GetUpperItem(node); upper && upper->IsGingerbread()) return;
  if (Audio()) Audio()->GingerbreadAudio();
  // The burst shows the colour of the cookie being replaced, so it has to come before color is
  // overwritten below.
  if (inCell && inCell->IsCookie()) Effect(world(), effect_paths::CookieExplosion(inCell->color), gameObject->position());
  if (!item_rules::IsGingerbread(check)) return;
  color = item_rules::ColorOf(check);
  // A leftover breaker effect would make OnStartDestroy fire that explosion in place of the
  // gingerbread one.
  effect = BREAKER_EFFECT::NORMAL;
  type = check;
  TakeSpriteOf(ItemTemplatePath(check));
}

// Leaves the piece itself unchanged: next is the piece OnCompleteDestroy creates in the cell once
// this one has shrunk away. Column, row and bomb breaker are each one of three draws.
void Item::SetRandomNextType() {
  if (!IsCookie()) return;
  switch (world().random().Range(0, 3)) {
    case 0: next = item_rules::GetColumnBreaker(type); break;
    case 1: next = item_rules::GetRowBreaker(type); break;
    default: next = item_rules::GetBombBreaker(type); break;
  }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Item::Destroy(bool forced) {
  // Destruction runs in two halves around the shrinking tween: OnStartDestroy collects the piece
  // and fires its explosion, OnCompleteDestroy scores it and settles what the cell holds next.
  // Collectibles take part only when forced.
  if (IsCollectible() && !forced) return;
  if (destroying) return;
  // Set before anything else happens, so a second hit in the same wave returns above and the piece
  // is neither counted nor scored twice.
  destroying = true;
  if (node && node->cage) {
    // The cage takes the hit; the piece may be hit again one destroy time later.
    node->CageExplode();
    StartRoutine(ResetDestroying(), "ResetDestroying");
    return;
  }
  // Counted only after the cage branch has returned, because ResetDestroying does not count down.
  // OnCompleteDestroy takes this one back.
  ++board->destroyingItems;
  engine::TweenOptions options;
  options.time = Configure::instance->destroyTime;
  options.ease = engine::Ease::Linear;
  options.onStart = [this](const engine::TweenArgs&) { OnStartDestroy(); };
  options.onComplete = [this](const engine::TweenArgs&) { OnCompleteDestroy(); };
  world().tweens().ScaleTo(gameObject, engine::Vec3::Zero(), std::move(options));
}

void Item::OnStartDestroy() {
  // IceExplode looks at the piece in the cell to decide whether a layer goes, so it runs while the
  // piece is still there.
  if (node) node->IceExplode();
  board->CollectItem(this);
  board->DestroyNeighborItems(this);
  // A special effect replaces the explosion that belongs to the type: a piece marked CROSS fires
  // only the cross, and NONE fires nothing. Only NORMAL goes on to the chain below.
  switch (effect) {
    case BREAKER_EFFECT::NORMAL: break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER: BigRowBreakerExplosion(); return;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER: BigColumnBreakerExplosion(); return;
    case BREAKER_EFFECT::CROSS: CrossBreakerExplosion(); return;
    case BREAKER_EFFECT::CROSS_X_BREAKER: CrossXBreakerExplosion(); return;
    case BREAKER_EFFECT::BOMB_X_BREAKER: BombXBreakerExplosion(); return;
    case BREAKER_EFFECT::NONE: return;
  }
  if (IsCookie()) CookieExplosion();
  else if (IsGingerbread()) GingerbreadExplosion();
  else if (IsMarshmallow()) MarshmallowExplosion();
  else if (IsChocolate()) ChocolateExplosion();
  else if (IsRockCandy()) RockCandyExplosion();
  else if (IsCollectible()) CollectibleExplosion();
  else if (IsBombBreaker(type)) BombBreakerExplosion();
  else if (IsXBreaker(type)) XBreakerExplosion();
  else if (type == ITEM_TYPE::COOKIE_RAINBOW) RainbowExplosion();
  else if (IsColumnBreaker(type)) ColumnBreakerExplosion();
  else if (IsRowBreaker(type)) RowBreakerExplosion();
}

void Item::OnCompleteDestroy() {
  const Configure& cfg = *Configure::instance;
  // The closing auto-play pays its own rate, also while a rainbow there clears its colour one by one.
  const bool closing = board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING ||
                       (board->state == GAME_STATE::DESTROYING_ITEMS && board->destroyingRoutines > 0 &&
                        board->stateBeforeDestroying == GAME_STATE::PRE_WIN_AUTO_PLAYING);
  const int perPiece = closing ? cfg.finishedScoreItem : cfg.scoreItem;
  // dropTime multiplies the rate: at a rate of 10, a piece destroyed while dropTime is 3 adds 30,
  // and at 0 it adds nothing.
  board->score += board->dropTime * perPiece;
  board->ShowScore();

  // What the cell holds next is decided in order: a follow-up piece first, then a chocolate with
  // one layer fewer, otherwise nothing.
  if (next != ITEM_TYPE::NONE) {
    if (nextSound && Audio()) {
      if (IsBombBreaker(next) || IsXBreaker(next)) Audio()->BombBreakerAudio();
      else if (IsColumnBreaker(next) || IsRowBreaker(next)) Audio()->ColRowBreakerAudio();
      else if (next == ITEM_TYPE::COOKIE_RAINBOW) Audio()->RainbowAudio();
    }
    if (node) node->GenerateItem(next);
  } else if (item_rules::Value(type) >= item_rules::Value(ITEM_TYPE::CHOCOLATE_2_LAYER) &&
             item_rules::Value(type) <= item_rules::Value(ITEM_TYPE::CHOCOLATE_6_LAYER)) {
    // One layer fewer; the new piece is created at the cell's centre.
    if (node) node->GenerateItem(item_rules::Type(item_rules::Value(type) - 1));
  } else if (node && node->item.get() == this) {
    // Reached only while the cell still holds this very piece, so another one that has taken the
    // cell is not wiped out. Chocolate down to its last layer ends here too.
    node->item.reset();
  }

  if (destroying) {
    // Balances the increment in Destroy; without it the board would go on counting a piece that is
    // gone.
    --board->destroyingItems;
    if (dropping) {
      --board->droppingItems;
      dropping = false;  // its fall ends with it; the fall's own completion must not count it again
    }
    gameObject->Destroy();
  }
}

engine::Routine Item::ResetDestroying() {
  // Waits as long as the shrinking tween of an uncaged piece lasts. The piece keeps its object and
  // cell, and with the cage gone the next hit destroys it.
  co_await engine::Wait(Configure::instance->destroyTime);
  destroying = false;
}

// ---------------------------------------------------------------------------------------------
// Effects of the pieces that clear nothing else

void Item::CookieExplosion() {
  if (Audio()) Audio()->CookieCrushAudio();
  Effect(world(), effect_paths::CookieExplosion(color), gameObject->position());
}

void Item::GingerbreadExplosion() {
  if (Audio()) Audio()->GingerbreadExplodeAudio();
  // Gingerbread and rock candy borrow the cookie burst of their own colour.
  Effect(world(), effect_paths::CookieExplosion(color), gameObject->position());
}

void Item::MarshmallowExplosion() {
  if (Audio()) Audio()->MarshmallowExplodeAudio();
  Effect(world(), Configure::MarshmallowExplosion(), gameObject->position());
}

void Item::ChocolateExplosion() {
  if (Audio()) Audio()->ChocolateExplodeAudio();
  Effect(world(), Configure::ChocolateExplosion(), gameObject->position());
}

void Item::RockCandyExplosion() {
  if (Audio()) Audio()->RockCandyExplodeAudio();
  Effect(world(), effect_paths::CookieExplosion(color), gameObject->position());
}

void Item::CollectibleExplosion() {
  // Sound only; no particles are spawned for a collectible.
  if (Audio()) Audio()->CollectibleExplodeAudio();
}

void Item::RainbowExplosion() {
  // Only sound and particles: this step clears no other pieces.
  if (Audio()) Audio()->RainbowExplodeAudio();
  Effect(world(), Configure::RainbowExplosion(), gameObject->position());
}
