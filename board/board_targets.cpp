// Board: counting cleared things against the level's four goals, and the goal icon that flies
// from the board to its slot in the panel. The counter drops at once; the panel when the icon lands.
#include <algorithm>

#include "board/board.h"
#include "board/board_display.h"
#include "board/cage.h"
#include "board/goals.h"
#include "board/ice.h"
#include "board/item.h"
#include "board/node.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "ui/audio_manager.h"

namespace {

// The first slot that counts this kind (and, for cookies and collectibles, this colour) and still
// needs some; 0 when there is none.
int ChooseSlot(Board& board, TARGET_TYPE type, int color) {
  if (!LevelLoader::instance) return 0;
  for (int order = 1; order <= 4; ++order) {
    const goals::Goal goal = goals::GoalOf(*LevelLoader::instance, order);
    if (goal.type != type) continue;
    if ((type == TARGET_TYPE::COOKIE || type == TARGET_TYPE::COLLECTIBLE) && goal.color != color) continue;
    if (*board.TargetLeft(order) > 0) return order;
  }
  return 0;
}

// A free-standing icon drawn above the board with the goal's picture (none when the picture is
// missing: it flies all the same).
engine::GameObject* MakeFlyingIcon(engine::World& world, TARGET_TYPE type, int color, engine::Vec3 at) {
  engine::GameObject* icon = world.CreateObject(goals::FlyingIconName(type));
  icon->transform.localPosition = at;
  if (const float s = goals::IconScale(type); s != 1.f) icon->transform.localScale = {s, s, 0};
  auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
  sprite->sortingLayer = "On Top UI";
  const std::string path = goals::PictureTemplate(type, color);
  if (const engine::Template* t = path.empty() ? nullptr : world.resources().LoadTemplate(path))
    sprite->sprite = t->root.sprite;
  return icon;
}

void Count(Board& board, TARGET_TYPE type, int color, engine::Vec3 at) {
  const int order = ChooseSlot(board, type, color);
  if (!order) return;
  --*board.TargetLeft(order);
  engine::GameObject* icon = MakeFlyingIcon(board.world(), type, color, at);
  board.StartRoutine(board.CollectItemAnim(icon, order), "CollectItemAnim");
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

int* Board::TargetLeft(int order) {
  switch (order) {
    case 1: return &target1Left;
    case 2: return &target2Left;
    case 3: return &target3Left;
    case 4: return &target4Left;
    default: return nullptr;
  }
}

void Board::CollectItem(Item* item) {
  if (!item) return;
  // The first test that holds decides: a breaker never counts for its colour's cookie goal.
  TARGET_TYPE type;
  if (item->IsCookie()) type = TARGET_TYPE::COOKIE;
  else if (item->IsGingerbread()) type = TARGET_TYPE::GINGERBREAD;
  else if (item->IsMarshmallow()) type = TARGET_TYPE::MARSHMALLOW;
  else if (item->IsChocolate()) type = TARGET_TYPE::CHOCOLATE;
  else if (Item::IsColumnBreaker(item->type) || Item::IsRowBreaker(item->type)) type = TARGET_TYPE::COLUMN_ROW_BREAKER;
  else if (Item::IsBombBreaker(item->type)) type = TARGET_TYPE::BOMB_BREAKER;
  else if (Item::IsXBreaker(item->type)) type = TARGET_TYPE::X_BREAKER;
  else if (item->type == ITEM_TYPE::COOKIE_RAINBOW) type = TARGET_TYPE::RAINBOW;
  else if (item->IsRockCandy()) type = TARGET_TYPE::ROCK_CANDY;
  else return;
  Count(*this, type, item->color, item->gameObject->position());
}

void Board::CollectIce(Ice* ice) {
  if (ice) Count(*this, TARGET_TYPE::ICE, 0, ice->gameObject->position());
}

void Board::CollectCage(Cage* cage) {
  if (cage) Count(*this, TARGET_TYPE::CAGE, 0, cage->gameObject->position());
}

bool Board::CollectCollectible() {
  const LevelLoader& l = level();
  bool goal = false;
  for (TARGET_TYPE t : {l.target1Type, l.target2Type, l.target3Type, l.target4Type}) goal |= t == TARGET_TYPE::COLLECTIBLE;
  if (!goal) return false;
  for (Item* piece : GetListItems()) {
    // One already on its way out was counted when it was collected.
    if (!piece || !piece->IsCollectible() || !piece->node || piece->destroying) continue;
    const Node& cell = *piece->node;
    const bool marked = (cell.i == l.row - 1 && Contains(l.collectibleCollectColumnMarkers, cell.j)) ||
                        Contains(l.collectibleCollectNodeMarkers, NodeOrder(cell.i, cell.j));
    if (!marked) continue;
    const int order = ChooseSlot(*this, TARGET_TYPE::COLLECTIBLE, piece->color);
    if (!order) continue;
    --*TargetLeft(order);
    engine::GameObject* icon = MakeFlyingIcon(world(), TARGET_TYPE::COLLECTIBLE, piece->color, piece->gameObject->position());
    StartRoutine(CollectItemAnim(icon, order), "CollectItemAnim");
    piece->Destroy(true);
    return true;
  }
  return false;
}

engine::Routine Board::CollectItemAnim(engine::GameObject* item, int order) {
  engine::Handle<engine::GameObject> icon(item);
  co_await engine::FixedTick();
  engine::GameObject* destination = order == 1 ? target1 : order == 2 ? target2 : order == 3 ? target3 : target4;
  ++flyingItems;
  const engine::Vec3 start = icon ? icon->position() : engine::Vec3::Zero();
  // Without a destination in the scene the flight ends where it began (still out through its
  // waypoint and back), and the icon lands when the flight's time is up, as it would on a panel.
  const engine::Vec3 end = destination ? destination->position() : start;
  engine::Random& random = world().random();
  const float wayX = start.x + random.Range(-2.f, 2.f);
  const float wayY = start.y + random.Range(-1.f, 0.f);
  const goals::HermiteCurve xCurve({{0.f, start.x}, {0.2f, wayX}, {0.4f, end.x}});
  const goals::HermiteCurve yCurve({{0.f, start.y}, {0.2f, wayY}, {0.4f, end.y}});
  // Each icon already in the air slows this one down a little: 0.9 s alone, 0.1 s more for each.
  const double startTime = world().time();
  const double divisor = 2.0 + 0.25 * flyingItems;
  for (;;) {
    const float t = static_cast<float>((world().time() - startTime) / divisor);
    if (icon) icon->SetPosition({xCurve.Evaluate(t), yCurve.Evaluate(t), 0});
    if (t >= 0.4f - 1e-5f) break;  // the tolerance keeps float steps from adding a tick
    co_await engine::FixedTick();
  }
  if (AudioManager::instance) AudioManager::instance->CollectTargetAudio();
  if (UITarget) UITarget->UpdateTargetAmount(order);
  if (icon) icon->Destroy();
  --flyingItems;
}
