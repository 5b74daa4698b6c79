// Goals: what each cleared piece counts for, the order of the slots, the flying icons and their
// flight times, the goal panel lagging the board, collection at marked cells, completion.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine/ui.h"
#include "gameplay/ui_target.h"
#include "tests/game/explosion_fixture.h"

using namespace special_test;
using T = ITEM_TYPE;
using G = TARGET_TYPE;

namespace {

// Skips objects already marked for destruction, so an icon that has landed but is still in the
// world is not counted. The pointers are good only until the next frame. Callers take back() as
// the newest icon, which relies on the world visiting objects in creation order.
std::vector<engine::GameObject*> Named(engine::World& w, const std::string& name) {
  std::vector<engine::GameObject*> found;
  w.ForEachObject([&](engine::GameObject& o) {
    if (o.name == name && !o.destroyRequested()) found.push_back(&o);
  });
  return found;
}

std::string SpriteOf(engine::GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->sprite; }

// A goal is split in two: kind and colour live in the loader, the remaining amount on the board.
// Both are written together so that a slot never pairs a new kind with an old count. An order
// outside 1 to 3 falls to slot 4.
void SetGoal(LevelLoader& l, Board& b, int order, G type, int left, int color = 0) {
  switch (order) {
    case 1: l.target1Type = type, l.target1Color = color, b.target1Left = left; break;
    case 2: l.target2Type = type, l.target2Color = color, b.target2Left = left; break;
    case 3: l.target3Type = type, l.target3Color = color, b.target3Left = left; break;
    default: l.target4Type = type, l.target4Color = color, b.target4Left = left; break;
  }
}

// Every kind of piece counts for the first test that holds, with its own icon and picture.
TEST(Goals, EachPieceCountsForItsKindWithItsOwnIcon) {
  struct Case {
    T piece;
    G goal;
    // Only the cookie goal gives this a value, 3 for COOKIE_3; the other goals leave it at 0.
    int color;
    const char* icon;
    const char* picture;
  } cases[] = {
      {T::COOKIE_3, G::COOKIE, 3, "Flying Cookie", "Prefabs/Cookies/orange"},
      {T::GINGERBREAD_2, G::GINGERBREAD, 0, "Flying Gingerbread", "Prefabs/Items/gingerbread_generic"},
      {T::MARSHMALLOW, G::MARSHMALLOW, 0, "Flying Marshmallow", "Prefabs/Items/marshmallow"},
      {T::CHOCOLATE_4_LAYER, G::CHOCOLATE, 0, "Flying Chocolate", "Prefabs/Items/chocolate_1"},
      {T::COOKIE_5_ROW_BREAKER, G::COLUMN_ROW_BREAKER, 0, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker"},
      {T::COOKIE_1_COLUMN_BREAKER, G::COLUMN_ROW_BREAKER, 0, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker"},
      {T::COOKIE_2_BOMB_BREAKER, G::BOMB_BREAKER, 0, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker"},
      {T::COOKIE_6_X_BREAKER, G::X_BREAKER, 0, "Flying X Breaker", "Prefabs/Items/generic_x_breaker"},
      {T::COOKIE_RAINBOW, G::RAINBOW, 0, "Flying Rainbow", "Prefabs/Cookies/rainbow"},
      {T::ROCK_CANDY_3, G::ROCK_CANDY, 0, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic"},
  };
  Level lv = Patterned(3, 3);
  Play play(lv, 1, false);
  Board& b = *play.board;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    Item* piece = play.node(1, 1)->InstantiateItem(c.piece);
    ASSERT_NE(piece, nullptr);
    // Every other kind in the other slots, full: only the matching slot may move.
    SetGoal(play.loader(), b, 1, c.goal == G::COOKIE ? G::RAINBOW : G::COOKIE, 5, c.color);
    // The matching goal sits in slot 2, behind a full slot of another kind, so a wrong match in
    // slot 1 would take the piece first. Starting from 2, one piece must leave exactly 1.
    SetGoal(play.loader(), b, 2, c.goal, 2, c.color);
    SetGoal(play.loader(), b, 3, G::NONE, 0);
    SetGoal(play.loader(), b, 4, G::SCORE, 5);
    // No frame runs between the cases, so earlier icons are still there. The row breaker and the
    // column breaker share one icon name, hence the comparison with the count before rather than
    // with 1.
    const size_t before = Named(play.world(), c.icon).size();
    b.CollectItem(piece);
    EXPECT_EQ(b.target1Left, 5);
    EXPECT_EQ(b.target2Left, 1);
    EXPECT_EQ(b.target4Left, 5);
    const auto icons = Named(play.world(), c.icon);
    ASSERT_EQ(icons.size(), before + 1);
    engine::GameObject* icon = icons.back();
    EXPECT_EQ(icon->parent(), nullptr);
    EXPECT_EQ(icon->position(), piece->gameObject->position());
    EXPECT_EQ(icon->transform.localScale, engine::Vec3::One());
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sortingLayer, "On Top UI");
    EXPECT_EQ(SpriteOf(icon), c.picture);
  }
  // A collectible counts for nothing here (only its collection does).
  SetGoal(play.loader(), b, 1, G::COLLECTIBLE, 3, 4);
  // Slot 1 asks for exactly this kind, 4, and still keeps its 3: CollectItem itself passes
  // collectibles over.
  b.CollectItem(play.node(1, 1)->InstantiateItem(T::COLLECTIBLE_4));
  EXPECT_EQ(b.target1Left, 3);
}

TEST(Goals, ACookieGoalIgnoresBreakersOfItsColourAndSlotsFillInOrder) {
  Level lv = Patterned(5, 5);
  for (auto [i, j] : {std::pair{0, 0}, {1, 3}, {3, 1}, {4, 4}}) lv.items[i][j] = 'r';
  Place(lv, 2, 2, "red_row_breaker");
  Place(lv, 0, 4, "rainbow");
  // Each string reads kind, amount, colour. Slot 1 wants two cookies of colour 5 and slot 3 one
  // more of the same, so three of the four red cookies can count. Slot 2 holds another kind and
  // must stay at 4.
  lv.props = {{"target_1", "2,2,5"}, {"target_2", "3,4"}, {"target_3", "2,1,5"}};
  Play play(lv);
  Board& b = *play.board;
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  Item* breaker = play.at(2, 2);
  // Destroy only starts the work; the counting happens in the frames that follow, so they must run
  // before a counter is read.
  auto destroy = [&](int i, int j) {
    play.at(i, j)->Destroy(false);
    play.Frame();
    play.Frame();
  };
  destroy(2, 2);
  EXPECT_EQ(b.target1Left, 2) << "a red row breaker is no red cookie";
  // Shows that the breaker really was being destroyed, so the unchanged counter is not merely a
  // piece left alone.
  EXPECT_TRUE(breaker->destroying);
  destroy(0, 0);
  EXPECT_EQ(b.target1Left, 1);
  destroy(1, 3);
  EXPECT_EQ(b.target1Left, 0);
  EXPECT_EQ(b.target3Left, 1) << "slot 3 waits for slot 1";
  destroy(3, 1);
  EXPECT_EQ(b.target3Left, 0);
  EXPECT_EQ(b.target2Left, 4);
  const size_t icons = Named(play.world(), "Flying Cookie").size();
  // One icon for each counted cookie: two for slot 1, one for slot 3. The breaker made none, and
  // the few frames run so far are too short for a landing.
  EXPECT_EQ(icons, 3u);
  destroy(4, 4);
  EXPECT_EQ(Named(play.world(), "Flying Cookie").size(), icons) << "every fitting slot is full: no icon";
}

// A goal panel of four slots: image, amount and tick of each under a parent standing for the slot.
struct Panel {
  // Runs no frame itself. UITarget builds the panel on its first run, so all these pointers must
  // be set before the caller steps the world.
  explicit Panel(Play& play) {
    engine::World& w = play.world();
    engine::GameObject* holder = w.CreateObject("Target Panel");
    ui = holder->AddComponent<UITarget>();
    for (int k = 0; k < 4; ++k) {
      slots[k] = w.CreateObject("Target " + std::to_string(k + 1), holder);
      engine::GameObject* image = w.CreateObject("Image", slots[k]);
      // The images stand at x = -2, -0.5, 1 and 2.5, far enough apart for the end of a flight to
      // tell which slot it went to.
      image->transform.localPosition = {-2.f + 1.5f * k, 6.f, 0};
      // Differs from the scales the panel writes, (1, 1, 0) and (0.75, 0.75, 0), so a test can
      // tell a scale that was set from one that was kept.
      image->transform.localScale = {0.5f, 0.5f, 1};
      images[k] = image->AddComponent<engine::Image>();
      amounts[k] = w.CreateObject("Amount", slots[k])->AddComponent<engine::Text>();
      ticks[k] = w.CreateObject("Tick", slots[k])->AddComponent<engine::Image>();
    }
    ui->target1 = images[0], ui->target2 = images[1], ui->target3 = images[2], ui->target4 = images[3];
    ui->target1Amount = amounts[0], ui->target2Amount = amounts[1], ui->target3Amount = amounts[2],
    ui->target4Amount = amounts[3];
    ui->target1Tick = ticks[0], ui->target2Tick = ticks[1], ui->target3Tick = ticks[2], ui->target4Tick = ticks[3];
    Board& b = *play.board;
    // The board needs both: the panel component, and the image objects as the points its flying
    // icons head for.
    b.UITarget = ui;
    b.target1 = images[0]->gameObject, b.target2 = images[1]->gameObject;
    b.target3 = images[2]->gameObject, b.target4 = images[3]->gameObject;
  }
  // Everything below belongs to the world of the Play passed in, so a Panel must not be used after
  // that Play is gone.
  UITarget* ui;
  engine::GameObject* slots[4];
  engine::Image* images[4];
  engine::Text* amounts[4];
  engine::Image* ticks[4];
};

TEST(GoalPanel, IsBuiltFromTheGoalsAndCountsIconsAsTheyLand) {
  Level lv = Patterned(5, 5);
  Place(lv, 0, 4, "rainbow");
  lv.props = {{"target_1", "2,2,2"}, {"target_2", "4,3"}, {"target_3", "1,500"}, {"target_4", "8,1"}};
  Play play(lv);
  Panel panel(play);
  Board& b = *play.board;
  play.Frame();  // the panel's first run builds it

  EXPECT_EQ(panel.images[0]->sprite, "Prefabs/Cookies/green");
  EXPECT_EQ(panel.images[0]->gameObject->transform.localScale, (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(panel.amounts[0]->text, "2");
  EXPECT_FALSE(panel.ticks[0]->gameObject->activeSelf());
  EXPECT_EQ(panel.images[1]->sprite, "Prefabs/Items/ice_1");
  EXPECT_EQ(panel.images[1]->gameObject->transform.localScale, (engine::Vec3{0.75f, 0.75f, 0}));
  EXPECT_FALSE(panel.slots[2]->activeSelf()) << "a score slot is not shown";
  EXPECT_EQ(panel.images[3]->sprite, "Prefabs/Items/generic_x_breaker");
  EXPECT_EQ(panel.images[3]->gameObject->transform.localScale, (engine::Vec3{0.5f, 0.5f, 1})) << "kept";
  EXPECT_EQ(panel.amounts[3]->text, "1");

  // Two greens go: the board's counter drops at once, the panel's as each icon lands.
  std::vector<Item*> greens;
  for (Item* p : b.GetListItems())
    if (p && p->type == T::COOKIE_2 && greens.size() < 2) greens.push_back(p);
  ASSERT_EQ(greens.size(), 2u);
  greens[0]->Destroy(false);
  // The gap keeps the landings apart. The first icon flies 0.9 s; the second starts 0.2 s later
  // with two in the air and flies 0.4 x 2.5 = 1.0 s, landing about 0.3 s after the first. In
  // between the panel must read 1.
  play.Run(0.2);
  greens[1]->Destroy(false);
  play.Frame();
  play.Frame();
  EXPECT_EQ(b.target1Left, 0);
  EXPECT_EQ(panel.amounts[0]->text, "2");
  ASSERT_TRUE(play.RunUntil([&] { return panel.amounts[0]->text != "2"; }, 2));
  EXPECT_EQ(panel.amounts[0]->text, "1");
  EXPECT_FALSE(panel.ticks[0]->gameObject->activeSelf());
  EXPECT_EQ(b.flyingItems, 1) << "the second is still in the air";
  ASSERT_TRUE(play.RunUntil([&] { return b.flyingItems == 0; }, 2));
  EXPECT_EQ(panel.amounts[0]->text, "0");
  // At zero the number is hidden and the tick takes its place.
  EXPECT_FALSE(panel.amounts[0]->gameObject->activeSelf());
  EXPECT_TRUE(panel.ticks[0]->gameObject->activeSelf());
  EXPECT_TRUE(Named(play.world(), "Flying Cookie").empty());
}

// An icon flies 0.4 x (2 + 0.25 x the icons in the air, itself included) seconds, after waiting one
// fixed tick: 0.9 s alone; three launched together take 0.9, 1.0 and 1.1 s, and a fourth launched
// while they fly 1.2 s. One 0.02 s frame per tick keeps the count exact.
TEST(GoalPanel, FlightsTakeLongerTheMoreIconsAreInTheAir) {
  Level lv = Patterned(5, 5);
  Place(lv, 0, 4, "rainbow");
  lv.props = {{"target_1", "2,9,1"}};
  Play play(lv);
  Panel panel(play);
  Board& b = *play.board;
  std::vector<Item*> blues;
  for (Item* p : b.GetListItems())
    if (p && p->type == T::COOKIE_1) blues.push_back(p);
  // One piece flies alone, three go together and one follows them, which uses five.
  ASSERT_GE(blues.size(), 5u);
  auto step = [&] { play.world().Step(0.02); };

  struct Flight {
    // A handle turns false once its object is destroyed, which is how a landing is noticed; a
    // plain pointer would dangle.
    engine::Handle<engine::GameObject> icon;
    // The time is taken after the step that made the icon. A landed value of -1 means it is still
    // in the air.
    double made = 0, landed = -1;
  };
  std::vector<Flight> flights;
  // Steps once, then records every icon not seen before. Pieces destroyed just before the call
  // start in that same step, so their icons are recorded together with one common start time.
  auto launch = [&](Item* p) {
    p->Destroy(false);
    step();  // the destruction starts: counted, icon made
    for (engine::GameObject* o : Named(play.world(), "Flying Cookie")) {
      bool known = false;
      for (const Flight& f : flights) known |= f.icon == o;
      if (!known) flights.push_back({o, play.world().time()});
    }
  };
  launch(blues[0]);
  ASSERT_EQ(flights.size(), 1u);
  engine::Vec3 last;
  // Remembers the position before each step, because after the landing there is no icon left to
  // ask. The limit of 80 steps, 1.6 s, ends the loop even if the icon never lands.
  for (int k = 0; k < 80 && flights[0].icon; ++k) {
    last = flights[0].icon->position();
    step();
  }
  flights[0].landed = play.world().time();
  // One fixed tick of waiting plus 0.9 s of flight makes 0.92 s; the tolerance is just over one
  // 0.02 s frame.
  EXPECT_NEAR(flights[0].landed - flights[0].made, 0.02 + 0.9, 0.021);
  // It ends on its slot's image.
  const engine::Vec3 slot = panel.images[0]->gameObject->position();
  EXPECT_NEAR(last.x, slot.x, 0.05);
  EXPECT_NEAR(last.y, slot.y, 0.05);

  // Three at once, then a fourth while they fly.
  flights.clear();
  // No step between these calls: the one inside launch starts all three, so they find one, two and
  // three icons in the air.
  blues[1]->Destroy(false);
  blues[2]->Destroy(false);
  launch(blues[3]);
  ASSERT_EQ(flights.size(), 3u);
  // Five steps are only 0.1 s, so the first three are still flying and the fourth counts itself as
  // the fourth: 0.4 x (2 + 1) = 1.2 s.
  for (int k = 0; k < 5; ++k) step();
  launch(blues[4]);
  ASSERT_EQ(flights.size(), 4u);
  // 2.4 s in all, twice the longest flight.
  for (int k = 0; k < 120; ++k) {
    step();
    for (Flight& f : flights)
      if (f.landed < 0 && !f.icon) f.landed = play.world().time();
  }
  // Matched by index, so the flights must have been recorded in the order they were launched.
  const double expected[] = {0.9, 1.0, 1.1, 1.2};
  for (size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(flights[k].landed - flights[k].made, 0.02 + expected[k], 0.021) << "icon " << k + 1;
  EXPECT_EQ(b.flyingItems, 0);
  // The goal started at 9 and five icons have landed.
  EXPECT_EQ(panel.amounts[0]->text, "4");
}

// A scene without the goal panel gives the icon nowhere to go: its flight ends where it was made,
// and it lands after the flight's 0.9 s, not at once, so the flying count waits as with a panel.
TEST(GoalPanel, AnIconWithNowhereToGoLandsAfterTheFlightTime) {
  Level lv = Patterned(5, 5);
  Place(lv, 0, 4, "rainbow");
  lv.props = {{"target_1", "2,9,1"}};
  Play play(lv);
  Board& b = *play.board;
  // No Panel is made in this test, so the board has no image to send the icon to.
  ASSERT_EQ(b.target1, nullptr);
  Item* blue = nullptr;
  for (Item* p : b.GetListItems())
    if (p && p->type == T::COOKIE_1) blue = p;
  ASSERT_NE(blue, nullptr);
  blue->Destroy(false);
  play.world().Step(0.02);
  const auto icons = Named(play.world(), "Flying Cookie");
  ASSERT_EQ(icons.size(), 1u);
  const engine::Handle<engine::GameObject> icon(icons[0]);
  const engine::Vec3 made = icon->position();
  const double start = play.world().time();
  engine::Vec3 last = made;
  // The 2 s limit turns an icon that never lands into a failed check instead of an endless loop.
  while (icon && play.world().time() - start < 2) {
    last = icon->position();
    play.world().Step(0.02);
    if (icon) {
      EXPECT_EQ(b.flyingItems, 1);
    }
  }
  EXPECT_FALSE(icon);
  EXPECT_NEAR((last - made).Magnitude(), 0, 0.01);
  EXPECT_NEAR(play.world().time() - start, 0.02 + 0.9, 0.021);
  EXPECT_EQ(b.flyingItems, 0);
  // The sound is played once even though no panel is there to update.
  EXPECT_EQ(play.Played("collectTarget"), 1);
}

TEST(Goals, CollectiblesAreCollectedOneACallOnMarkedCellsInBoardOrder) {
  //  K . . . K     K = COLLECTIBLE_3; (0, 4) is a marked cell by index
  //  . . . . .
  //  F K K K .     F = COLLECTIBLE_5 (no slot for it); columns 0, 1 and 3 are marked
  Level lv = Patterned(3, 5);
  for (auto [i, j] : {std::pair{0, 0}, {0, 4}, {2, 1}, {2, 2}, {2, 3}}) Place(lv, i, j, "collectible_3");
  Place(lv, 2, 0, "collectible_5");
  Place(lv, 1, 2, "rainbow");
  // Node marker 4 is row 0, column 4, as 0 x 5 + 4 = 4. A marked column counts only in the last
  // row: the K at (0, 0) stays although column 0 is marked.
  lv.props = {{"target_1", "5,9,3"}, {"collectible_collect_marker", "0,1,3"}, {"collectible_collect_node_marker", "4"}};
  Play play(lv);
  Board& b = *play.board;
  Item* first = play.at(0, 4);
  Item* second = play.at(2, 1);
  Item* third = play.at(2, 3);
  // The search goes row by row, so (0, 4) comes before (2, 1) and (2, 3). No frame runs between
  // the calls: a piece already being destroyed must be passed over, or the second call would take
  // the first one again.
  EXPECT_TRUE(b.CollectCollectible());
  EXPECT_TRUE(first->destroying);
  EXPECT_EQ(b.target1Left, 8);
  EXPECT_TRUE(b.CollectCollectible()) << "the next call takes the next one";
  EXPECT_TRUE(second->destroying);
  EXPECT_FALSE(third->destroying);
  EXPECT_TRUE(b.CollectCollectible());
  EXPECT_TRUE(third->destroying);
  EXPECT_FALSE(b.CollectCollectible()) << "(0, 0) and (2, 2) are not marked, the kind 5 has no slot";
  // 9 less the three collected; the failed call took nothing off.
  EXPECT_EQ(b.target1Left, 6);
  EXPECT_FALSE(play.at(2, 0)->destroying);
  // The icons exist although no frame has run, so collecting makes them within the call itself.
  EXPECT_EQ(Named(play.world(), "Flying Collectible").size(), 3u);

  // Every kind flies with its own picture.
  for (int kind = 1; kind <= 20; ++kind) {
    // An amount of 1 is refilled for each kind, so every round allows one collection.
    SetGoal(play.loader(), b, 1, G::COLLECTIBLE, 1, kind);
    // In round 5 the untouched COLLECTIBLE_5 at (2, 0) also fits and comes first in board order.
    // The check still holds, as both pieces give the same picture.
    play.node(2, 3)->InstantiateItem(Board::ColorToCollectible(kind));
    ASSERT_TRUE(b.CollectCollectible()) << kind;
    EXPECT_EQ(SpriteOf(Named(play.world(), "Flying Collectible").back()), "Prefabs/Items/collectible_" + std::to_string(kind));
  }
  // Without a collectible goal nothing is collected.
  SetGoal(play.loader(), b, 1, G::COOKIE, 9, 1);
  // The same kind on the same marked cell was collected above, so only the changed goal can
  // explain the refusal.
  play.node(2, 3)->InstantiateItem(T::COLLECTIBLE_3);
  EXPECT_FALSE(b.CollectCollectible());
}

TEST(Goals, CompletionNeedsEveryCounterAtZero) {
  Level lv = Patterned(3, 3);
  {
    Play empty(lv, 1, false);
    EXPECT_TRUE(empty.board->IsLevelCompleted()) << "four NONE slots of amount 0";
  }
  lv.props = {{"target_1", "1,100"}};
  Play score(lv, 1, false);
  // Clearing every piece on the board leaves the 100 alone, so the counters never report
  // completion here.
  for (Item* p : score.board->GetListItems()) score.board->CollectItem(p);
  EXPECT_EQ(score.board->target1Left, 100) << "a score slot is never counted down";
  EXPECT_FALSE(score.board->IsLevelCompleted());
}

}  // namespace
