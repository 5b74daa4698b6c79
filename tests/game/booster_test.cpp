// The booster bar and what each booster does on the board: arming and disarming, the single, row,
// column and rainbow breakers, the oven's two picks, the shop behind an empty stock, spending and
// saving the stock, and the start boosters placed when the level is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "board/play_scene.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "gameplay/booster.h"
#include "level/level_loader.h"
#include "progress/ui_booster_popup.h"
#include "tests/game/explosion_fixture.h"
#include "tests/game/ui_tap.h"
#include "ui/animated_button.h"
#include "ui/popup.h"
#include "ui/ui_kit.h"

using namespace special_test;
using B = BOOSTER_TYPE;
using T = ITEM_TYPE;

namespace {

constexpr B kBar[] = {B::SINGLE_BREAKER, B::COLUMN_BREAKER, B::ROW_BREAKER, B::RAINBOW_BREAKER, B::OVEN_BREAKER};

// Three reds at (0, 0), (0, 1) and (1, 2): swiping (1, 2) up lines them up, so the board always
// has a move and never starts re-colouring. Red is not among the pattern's colours. A goal far
// from met keeps the level going.
Level WithAMove(Level lv) {
  lv.items[0][0] = lv.items[0][1] = lv.items[1][2] = 'r';
  lv.props["target_1"] = "2,200,1";
  return lv;
}

int32_t& StockOf(GameData& data, B b) {
  switch (b) {
    case B::SINGLE_BREAKER: return data.singleBreaker;
    case B::COLUMN_BREAKER: return data.columnBreaker;
    case B::ROW_BREAKER: return data.rowBreaker;
    case B::RAINBOW_BREAKER: return data.rainbowBreaker;
    default: return data.ovenBreaker;
  }
}

// A play scene on an inline level with the booster bar as level `level` shows it and the player
// holding `stock` of every bar booster.
struct BarPlay {
  Play play;
  GameData* data = nullptr;
  Booster* bar = nullptr;

  explicit BarPlay(const Level& lv, int level = 25, int stock = 1) : play(lv) {
    data = play.world().CreateObject("GameData")->AddComponent<GameData>();
    for (B b : kBar) StockOf(*data, b) = stock;
    data->SaveGameData(data->PrepareGameData());
    play.loader().level = level;
    RegisterBoosterPopupTemplates(play.world());  // the shops the bar opens
    bar = BuildBoosterBar(ui_kit::MakeCanvas(play.world()), *play.board);
    play.Frame();  // the bar's first frame shows its buttons
  }

  Board& board() { return *play.board; }
  engine::World& world() { return play.world(); }

  // A tap on the booster's button; its click follows 0.1 s after the press.
  void Press(B b) {
    ui_tap::Tap(world(), bar->Button(b));
    play.Run(0.15);
  }
  // A press and release on a cell, sampled by `watch` when given.
  void TapCell(int i, int j, Watch* watch = nullptr) {
    const engine::Vec2 at = play.ScreenOf(i, j);
    world().input().Press(at);
    watch ? watch->Step() : play.Frame();
    world().input().Release(at);
    watch ? watch->Step() : play.Frame();
  }
  bool Interactable(B b) { return bar->Button(b)->GetComponent<AnimatedButton>()->interactable; }
  bool Highlighted(B b) { return bar->Highlight(b)->activeSelf(); }
  std::string Label(B b) { return bar->AmountText(b)->text; }
  // The stock as the data file holds it.
  int Saved(B b) {
    StockOf(*data, b) = -99;
    data->LoadGameData();
    return StockOf(*data, b);
  }
};

// Steps until the booster's routine has gone through its line and the last destruction has ended,
// before anything falls.
bool RunUntilSweepEnds(Play& play, Watch& watch, const std::string& routine, double limit = 5) {
  for (double t = 0; t < limit; t += 1.0 / 60) {
    if (!play.board->IsRoutineRunning(routine) && play.board->destroyingItems == 0) return true;
    watch.Step();
  }
  return false;
}

std::set<std::pair<int, int>> RowCells(int row, int columns) {
  return Cells(row + 1, columns, [row](int i, int) { return i == row; });
}

// ---------------------------------------------------------------------------------------------
// The bar

TEST(BoosterBar, ButtonsComeWithTheirLevelsShowingTheStock) {
  struct Case {
    int level;
    std::set<B> shown;
  };
  const Case cases[] = {
      {6, {}},
      {7, {B::SINGLE_BREAKER}},
      {12, {B::SINGLE_BREAKER, B::ROW_BREAKER}},
      {15, {B::SINGLE_BREAKER, B::ROW_BREAKER, B::COLUMN_BREAKER}},
      {24, {B::SINGLE_BREAKER, B::ROW_BREAKER, B::COLUMN_BREAKER, B::RAINBOW_BREAKER}},
      {25, {B::SINGLE_BREAKER, B::ROW_BREAKER, B::COLUMN_BREAKER, B::RAINBOW_BREAKER, B::OVEN_BREAKER}},
  };
  for (const Case& c : cases) {
    BarPlay s(WithAMove(Patterned(4, 4)), c.level, 0);
    s.data->rowBreaker = 12;
    s.data->ovenBreaker = 3;
    s.bar->Start();  // read the stocks again
    for (B b : kBar) {
      const bool shown = c.shown.count(b) > 0;
      EXPECT_EQ(s.bar->Button(b)->activeSelf(), shown) << "level " << c.level << " booster " << static_cast<int>(b);
      if (shown) {
        EXPECT_EQ(s.Label(b), std::to_string(StockOf(*s.data, b)));
      }
      EXPECT_FALSE(s.Highlighted(b));
    }
  }
}

TEST(BoosterBar, APressArmsTheBoosterAndASecondPressDisarmsIt) {
  BarPlay s(WithAMove(Patterned(5, 5)), 25, 2);
  ASSERT_EQ(s.board().state, GAME_STATE::WAITING_USER_SWAP);
  s.board().dropTime = 4;
  s.Press(B::ROW_BREAKER);
  EXPECT_EQ(s.board().booster, B::ROW_BREAKER);
  EXPECT_EQ(s.board().dropTime, 1);  // the coming destruction scores as a first wave
  EXPECT_TRUE(s.Highlighted(B::ROW_BREAKER));
  EXPECT_EQ(s.bar->Highlight(B::ROW_BREAKER)->parent(), s.bar->Button(B::ROW_BREAKER));
  for (B b : kBar) EXPECT_EQ(s.Interactable(b), b == B::ROW_BREAKER) << static_cast<int>(b);
  EXPECT_LT(s.bar->Button(B::SINGLE_BREAKER)->GetComponent<engine::Image>()->color.r, 1.f);  // greyed

  // One armed at a time: the others do not react.
  s.Press(B::SINGLE_BREAKER);
  EXPECT_EQ(s.board().booster, B::ROW_BREAKER);
  EXPECT_FALSE(s.Highlighted(B::SINGLE_BREAKER));

  s.Press(B::ROW_BREAKER);
  EXPECT_EQ(s.board().booster, B::NONE);
  EXPECT_FALSE(s.Highlighted(B::ROW_BREAKER));
  for (B b : kBar) EXPECT_TRUE(s.Interactable(b));
  EXPECT_EQ(s.bar->Button(B::SINGLE_BREAKER)->GetComponent<engine::Image>()->color.r, 1.f);
  EXPECT_EQ(s.data->rowBreaker, 2);
  EXPECT_EQ(s.Label(B::ROW_BREAKER), "2");
  EXPECT_EQ(s.play.Played("buttonClick"), 2);

  // A board that is not waiting for the player, or whose swaps are locked, ignores the bar.
  s.board().lockSwap = true;
  s.Press(B::SINGLE_BREAKER);
  s.board().lockSwap = false;
  s.board().state = GAME_STATE::DESTROYING_ITEMS;
  s.Press(B::SINGLE_BREAKER);
  s.board().state = GAME_STATE::WAITING_USER_SWAP;
  EXPECT_EQ(s.board().booster, B::NONE);
  EXPECT_EQ(s.play.Played("buttonClick"), 2);

  // Armed, a press on a piece goes to the booster and starts no swap.
  s.Press(B::SINGLE_BREAKER);
  Item* piece = s.play.at(3, 3);
  s.TapCell(3, 3);
  EXPECT_FALSE(piece && piece->drag);
  EXPECT_TRUE(piece && piece->destroying);
}

// An empty stock opens the booster's shop; closing it gives the board back, and a purchase sets
// the stock, closes the shop and arms the booster bought.
TEST(BoosterBar, AnEmptyStockOpensTheShopWhoseCloseAndPurchaseGiveTheBoardBack) {
  BarPlay s(WithAMove(Patterned(5, 5)), 25, 0);
  const Configure& cfg = s.play.config();
  auto shop = [&] { return s.world().Find("ColumnBoosterPopup(Clone)"); };

  s.Press(B::COLUMN_BREAKER);
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(s.board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(s.board().booster, B::NONE);
  EXPECT_EQ(ui_tap::FindUnder(shop(), "cost1")->GetComponent<engine::Text>()->text,
            std::to_string(cfg.columnBreakerCost1));
  ui_tap::Tap(s.world(), ui_tap::FindUnder(shop(), "CloseButton"));
  s.play.Run(0.7);
  EXPECT_EQ(shop(), nullptr);
  EXPECT_EQ(s.board().state, GAME_STATE::WAITING_USER_SWAP);

  // Too few coins: nothing is bought, the shop stays.
  s.data->playerCoin = cfg.columnBreakerCost2 - 1;
  s.Press(B::COLUMN_BREAKER);
  ASSERT_NE(shop(), nullptr);
  s.play.Run(1.0 / 60);
  EXPECT_EQ(ui_tap::FindUnder(shop(), "coinText")->GetComponent<engine::Text>()->text,
            std::to_string(cfg.columnBreakerCost2 - 1))
      << "the shop shows the player's coins";
  ui_tap::Tap(s.world(), ui_tap::FindUnder(shop(), "Buy2Button"));
  s.play.Run(0.2);
  EXPECT_EQ(s.data->playerCoin, cfg.columnBreakerCost2 - 1);
  EXPECT_EQ(s.data->columnBreaker, 0);
  EXPECT_NE(shop(), nullptr);
  EXPECT_EQ(s.board().state, GAME_STATE::OPENING_POPUP);

  s.play.Run(1.0);  // past the buy buttons' debounce
  ui_tap::Tap(s.world(), ui_tap::FindUnder(shop(), "Buy1Button"));
  s.play.Run(0.2);
  EXPECT_EQ(s.data->playerCoin, cfg.columnBreakerCost2 - 1 - cfg.columnBreakerCost1);
  EXPECT_EQ(s.data->columnBreaker, cfg.package1Amount);
  EXPECT_EQ(s.Saved(B::COLUMN_BREAKER), cfg.package1Amount);
  EXPECT_EQ(s.Label(B::COLUMN_BREAKER), std::to_string(cfg.package1Amount));
  EXPECT_EQ(s.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(s.board().booster, B::COLUMN_BREAKER);
  EXPECT_TRUE(s.Highlighted(B::COLUMN_BREAKER));
  s.play.Run(0.6);
  EXPECT_EQ(shop(), nullptr);
}

// While a move is still clearing, the shop would keep the end of that move from deciding the level
// (its last move would never open the lose popup): the empty booster's button waits for the board.
TEST(BoosterBar, TheShopDoesNotOpenOverAMoveThatIsStillClearing) {
  BarPlay s(WithAMove(Patterned(5, 5)), 25, 0);
  s.board().moveLeft = 1;
  s.play.Swipe(1, 2, -1, 0);
  ASSERT_TRUE(s.play.RunUntil([&] { return s.board().matching > 0; }, 1));
  s.Press(B::SINGLE_BREAKER);
  EXPECT_EQ(s.world().Find("SingleBoosterPopup(Clone)"), nullptr);
  EXPECT_EQ(s.board().state, GAME_STATE::WAITING_USER_SWAP);
}

// ---------------------------------------------------------------------------------------------
// What each booster reaches

// The single breaker takes one piece and costs no move; the stock goes down and reaches the file
// at once, and with the last one spent the button offers the shop.
TEST(Boosters, TheSingleBreakerTakesOnePieceAndSpendsOneFromTheStock) {
  BarPlay s(WithAMove(Patterned(6, 5)), 7, 1);
  Watch watch(s.play);
  s.Press(B::SINGLE_BREAKER);
  s.TapCell(3, 2, &watch);
  EXPECT_TRUE(s.board().lockSwap);
  EXPECT_EQ(s.board().booster, B::NONE);
  EXPECT_FALSE(s.Highlighted(B::SINGLE_BREAKER));
  EXPECT_EQ(s.Label(B::SINGLE_BREAKER), "0");
  EXPECT_EQ(s.Saved(B::SINGLE_BREAKER), 0);
  EXPECT_EQ(s.play.Played("singleBooster"), 1);
  ASSERT_TRUE(RunUntilWaveEnds(s.play, watch));
  EXPECT_EQ(watch.HitCells(), (std::set<std::pair<int, int>>{{3, 2}}));

  // It resolves like a move: the board refills and the end of the move gives the input back.
  s.play.Settle();
  s.play.Run(0.3);
  EXPECT_EQ(s.board().moveLeft, 20);
  EXPECT_FALSE(s.board().lockSwap);
  EXPECT_EQ(s.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_NE(s.play.at(3, 2), nullptr);

  s.Press(B::SINGLE_BREAKER);
  EXPECT_NE(s.world().Find("SingleBoosterPopup(Clone)"), nullptr);
  EXPECT_EQ(s.board().booster, B::NONE);
}

// Whatever a booster cannot use keeps it armed and costs nothing.
TEST(Boosters, PiecesABoosterCannotUseKeepItArmed) {
  Level lv = WithAMove(Patterned(6, 5));
  Place(lv, 2, 0, "collectible_2");
  Place(lv, 2, 1, "green_row_breaker");
  Place(lv, 2, 2, "marshmallow");
  Place(lv, 2, 3, "chocolate_2");
  lv.cages = {".....", ".....", ".....", "c...."};
  BarPlay s(lv, 25, 1);
  struct Case {
    B booster;
    int i, j;
  };
  const Case cases[] = {
      {B::SINGLE_BREAKER, 2, 0},  // a collectible
      {B::ROW_BREAKER, 2, 0},
      {B::COLUMN_BREAKER, 2, 0},
      {B::RAINBOW_BREAKER, 2, 1},  // a breaker
      {B::RAINBOW_BREAKER, 2, 2},  // a marshmallow
      {B::OVEN_BREAKER, 2, 3},     // the oven moves only what can move
      {B::OVEN_BREAKER, 3, 0},     // a caged piece
  };
  for (const Case& c : cases) {
    s.Press(c.booster);
    ASSERT_EQ(s.board().booster, c.booster);
    Item* piece = s.play.at(c.i, c.j);
    s.TapCell(c.i, c.j);
    s.play.Run(0.3);
    EXPECT_EQ(s.board().booster, c.booster) << static_cast<int>(c.booster) << " on " << c.i << "," << c.j;
    EXPECT_EQ(s.play.at(c.i, c.j), piece);
    EXPECT_FALSE(piece->destroying);
    EXPECT_FALSE(s.board().lockSwap);
    EXPECT_FALSE(s.board().ovenTouchItem);
    EXPECT_EQ(StockOf(*s.data, c.booster), 1);
    s.Press(c.booster);  // disarm
    EXPECT_EQ(s.board().booster, B::NONE);
  }
}

// A rainbow hit by the single breaker first clears one colour of the level.
TEST(Boosters, TheSingleBreakerOnARainbowClearsOneColourWithIt) {
  Level lv = WithAMove(Patterned(6, 5));
  lv.props["cookies_weight"] = "0,0,0,1,0,0";  // the random colour is purple
  Place(lv, 3, 2, "rainbow");
  const std::set<std::pair<int, int>> purples = {{1, 0}, {2, 4}, {4, 1}, {5, 3}};
  for (auto [i, j] : purples) lv.items[i][j] = 'p';
  BarPlay s(lv, 7, 1);
  Watch watch(s.play);
  s.Press(B::SINGLE_BREAKER);
  s.TapCell(3, 2, &watch);
  ASSERT_TRUE(RunUntilWaveEnds(s.play, watch));
  std::set<std::pair<int, int>> expected = purples;
  expected.insert({3, 2});
  EXPECT_EQ(watch.HitCells(), expected) << Describe(watch.HitCells());
}

// The row breaker takes its row piece by piece, 0.1 s apart, from column 0 up; the collectible
// stays. A rainbow in the column breaker's line clears a colour of the level as well.
TEST(Boosters, RowAndColumnBreakersSweepTheirLinePieceByPiece) {
  {
    Level lv = WithAMove(Patterned(6, 5));
    Place(lv, 3, 2, "collectible_4");
    BarPlay s(lv, 12, 2);
    Watch watch(s.play);
    s.Press(B::ROW_BREAKER);
    s.TapCell(3, 4, &watch);
    ASSERT_TRUE(RunUntilSweepEnds(s.play, watch, "DestroyRowBooster"));
    std::set<std::pair<int, int>> expected = RowCells(3, 5);
    expected.erase({3, 2});
    EXPECT_EQ(watch.HitCells(), expected) << Describe(watch.HitCells());
    for (int j : {1, 3, 4}) {
      const double gap = watch.StartedAt(3, j) - watch.StartedAt(3, j == 3 ? 1 : j - 1);
      EXPECT_GE(gap, 0.099) << "column " << j;
      EXPECT_LE(gap, 0.22) << "column " << j;
    }
    EXPECT_FALSE(watch.Gone(3, 2));
    EXPECT_EQ(s.play.Played("rowBooster"), 1);
    EXPECT_EQ(s.data->rowBreaker, 1);  // spent as it began
    s.play.Settle();
    s.play.Run(0.3);
    EXPECT_EQ(s.board().moveLeft, 20);
    EXPECT_FALSE(s.board().lockSwap);
  }
  {
    Level lv = WithAMove(Patterned(6, 5));
    lv.props["cookies_weight"] = "0,0,0,1,0,0";
    Place(lv, 4, 3, "rainbow");
    lv.items[0][4] = lv.items[5][0] = 'p';
    BarPlay s(lv, 15, 1);
    Watch watch(s.play);
    s.Press(B::COLUMN_BREAKER);
    s.TapCell(1, 3, &watch);
    ASSERT_TRUE(RunUntilSweepEnds(s.play, watch, "DestroyColumnBooster"));
    std::set<std::pair<int, int>> expected = Cells(6, 5, [](int, int j) { return j == 3; });
    expected.insert({{0, 4}, {5, 0}});
    EXPECT_EQ(watch.HitCells(), expected) << Describe(watch.HitCells());
    EXPECT_EQ(s.data->columnBreaker, 0);
  }
}

// The rainbow booster wants a plain cookie and clears its colour: every red piece, the breaker,
// the gingerbread and the rock candy of that colour included.
TEST(Boosters, TheRainbowBoosterClearsTheColourOfAPlainCookie) {
  Level lv = WithAMove(Patterned(7, 5));
  Place(lv, 6, 1, "red_column_breaker");
  Place(lv, 3, 4, "red_gingerbread");
  Place(lv, 5, 3, "red_rock_candy");
  BarPlay s(lv, 18, 1);
  Watch watch(s.play);
  s.Press(B::RAINBOW_BREAKER);
  s.TapCell(6, 1);  // the breaker: not a plain cookie
  EXPECT_EQ(s.board().booster, B::RAINBOW_BREAKER);
  s.TapCell(0, 1, &watch);
  EXPECT_EQ(s.board().booster, B::NONE);
  EXPECT_EQ(s.data->rainbowBreaker, 0);
  ASSERT_TRUE(RunUntilWaveEnds(s.play, watch, 8));
  for (auto [i, j] : {std::pair{0, 0}, {0, 1}, {1, 2}, {6, 1}, {3, 4}, {5, 3}})
    EXPECT_TRUE(watch.Hit(i, j)) << i << "," << j;
  // Nothing else went but the breaker's column.
  for (auto [i, j] : {std::pair{0, 2}, {2, 0}, {4, 4}, {6, 3}, {2, 3}}) EXPECT_FALSE(watch.Hit(i, j)) << i << "," << j;
  s.play.Settle();
  s.play.Run(0.3);
  EXPECT_EQ(s.board().moveLeft, 20);
  EXPECT_EQ(s.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(s.board().lockSwap);
}

// The oven: a first pick is marked, picking it again lets it go, and a second pick elsewhere
// exchanges the two pieces wherever they are, also when that makes no line.
TEST(Boosters, TheOvenExchangesTwoPickedPiecesAnywhere) {
  BarPlay s(WithAMove(Patterned(6, 5)), 25, 2);
  Board& b = s.board();
  s.Press(B::OVEN_BREAKER);
  Item* a = s.play.at(4, 0);
  s.TapCell(4, 0);
  s.play.Frame();
  EXPECT_EQ(b.ovenTouchItem.get(), a);
  EXPECT_NE(s.play.node(4, 0)->ovenActive.get(), nullptr);
  EXPECT_FALSE(b.lockSwap);  // the board keeps taking presses

  s.TapCell(4, 0);
  s.play.Frame();
  EXPECT_FALSE(b.ovenTouchItem);
  EXPECT_EQ(s.play.node(4, 0)->ovenActive.get(), nullptr);
  EXPECT_EQ(b.booster, B::OVEN_BREAKER);
  EXPECT_EQ(s.data->ovenBreaker, 2);

  Item* first = s.play.at(5, 1);
  Item* second = s.play.at(2, 4);
  s.TapCell(5, 1);
  s.TapCell(2, 4);
  EXPECT_TRUE(b.lockSwap);
  EXPECT_NE(s.play.node(5, 1)->ovenActive.get(), nullptr);
  EXPECT_NE(s.play.node(2, 4)->ovenActive.get(), nullptr);
  EXPECT_EQ(s.play.Played("ovenBooster"), 1);
  s.play.Run(s.play.config().swapTime + 0.05);
  EXPECT_EQ(s.play.at(5, 1), second);
  EXPECT_EQ(s.play.at(2, 4), first);
  EXPECT_EQ(first->node, s.play.node(2, 4));
  EXPECT_EQ(second->node, s.play.node(5, 1));
  EXPECT_EQ(first->gameObject->parent(), s.play.node(2, 4)->gameObject);
  EXPECT_EQ(s.play.node(5, 1)->ovenActive.get(), nullptr);
  EXPECT_EQ(s.play.node(2, 4)->ovenActive.get(), nullptr);
  EXPECT_EQ(b.booster, B::NONE);
  EXPECT_EQ(s.data->ovenBreaker, 1);
  EXPECT_EQ(s.Saved(B::OVEN_BREAKER), 1);
  s.play.Settle();
  s.play.Run(0.3);
  // No line: the exchange stands, in place, and no move was spent.
  EXPECT_EQ(s.play.at(5, 1), second);
  EXPECT_EQ(s.play.at(2, 4), first);
  const engine::Vec3 p = first->gameObject->transform.localPosition;
  const engine::Vec3 home = b.NodeLocalPosition(2, 4);
  EXPECT_NEAR(p.x, home.x, 1e-4);
  EXPECT_NEAR(p.y, home.y, 1e-4);
  EXPECT_EQ(b.moveLeft, 20);
  EXPECT_FALSE(b.lockSwap);
  EXPECT_FALSE(b.ovenTouchItem);

  // An exchange that makes a line is cleared as a move would be, and still costs no move.
  Watch watch(s.play);
  s.Press(B::OVEN_BREAKER);
  s.TapCell(1, 2, &watch);
  s.TapCell(0, 2, &watch);
  ASSERT_TRUE(RunUntilWaveEnds(s.play, watch));
  EXPECT_EQ(watch.HitCells(), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 2}})) << Describe(watch.HitCells());
  s.play.Settle();
  s.play.Run(0.3);
  EXPECT_EQ(b.moveLeft, 20);
  EXPECT_EQ(s.data->ovenBreaker, 0);
  EXPECT_FALSE(b.lockSwap);
}

// Disarming the oven lets its first pick go, so the next use starts afresh.
TEST(Boosters, DisarmingTheOvenDropsItsFirstPick) {
  BarPlay s(WithAMove(Patterned(6, 5)), 25, 1);
  s.Press(B::OVEN_BREAKER);
  s.TapCell(4, 4);
  s.play.Frame();
  ASSERT_TRUE(s.board().ovenTouchItem);
  s.Press(B::OVEN_BREAKER);
  EXPECT_EQ(s.board().booster, B::NONE);
  EXPECT_FALSE(s.board().ovenTouchItem);
  EXPECT_EQ(s.play.node(4, 4)->ovenActive.get(), nullptr);
  EXPECT_EQ(s.data->ovenBreaker, 1);

  s.Press(B::OVEN_BREAKER);
  Item* piece = s.play.at(0, 3);
  s.TapCell(0, 3);
  s.play.Frame();
  EXPECT_EQ(s.board().ovenTouchItem.get(), piece);  // a first pick, not the second of the old one
  EXPECT_EQ(s.play.at(4, 4)->node, s.play.node(4, 4));
}

// A booster that meets the last goal ends the level as a move would: the closing auto-play takes
// over with the moves left.
TEST(Boosters, ABoosterCanCompleteTheLevel) {
  Level lv = WithAMove(Patterned(6, 5));
  lv.props["target_1"] = "2,3,5";  // three red cookies
  BarPlay s(lv, 18, 1);
  ASSERT_EQ(s.board().target1Left, 3);
  s.Press(B::RAINBOW_BREAKER);
  s.TapCell(0, 0);
  ASSERT_TRUE(s.play.RunUntil([&] { return s.board().state != GAME_STATE::WAITING_USER_SWAP &&
                                           s.board().state != GAME_STATE::DESTROYING_ITEMS; }, 10));
  EXPECT_EQ(s.board().target1Left, 0);
  EXPECT_TRUE(s.board().IsLevelCompleted());
  EXPECT_EQ(s.board().moveLeft, 20);
  EXPECT_TRUE(s.board().state == GAME_STATE::OPENING_POPUP || s.board().state == GAME_STATE::PRE_WIN_AUTO_PLAYING);
}

// ---------------------------------------------------------------------------------------------
// Start boosters

// A board built with the start boosters chosen on the map, and the player's stock of them.
struct StartPlay {
  testing_support::TestWorld tw;
  Board* board = nullptr;
  GameData* data = nullptr;
  StartPlay(const Level& lv, bool five, bool rainbow, bool bomb, int stock, uint64_t seed = 1) : tw(seed) {
    board_test::MakeBoardSingletons(*tw);
    ui_kit::MakeCanvas(*tw);
    data = tw->CreateObject("GameData")->AddComponent<GameData>();
    data->beginFiveMoves = data->beginRainbow = data->beginBombBreaker = stock;
    data->SaveGameData(data->PrepareGameData());
    Configure& cfg = *Configure::instance;
    cfg.beginFiveMoves = five;
    cfg.beginRainbow = rainbow;
    cfg.beginBombBreaker = bomb;
    LevelLoader::instance->level = 1;
    LevelLoader::instance->LoadLevelFromText("inline", board_test::LevelJson(lv));
    BuildPlayScene(*tw);
    board = tw->Find("Board")->GetComponent<Board>();
    board->plus5MovesPopup = AddPopupOpener(*board->gameObject, "Prefabs/Popups/Plus5MovesPopup");
    tw->resources().RegisterTemplate("Prefabs/Popups/Plus5MovesPopup",
                                     [](engine::GameObject& o) { o.AddComponent<Popup>(); });
    tw->Step(1.0 / 60);  // the board's first frame builds the grid
  }
  std::vector<Item*> Pieces(T type) {
    std::vector<Item*> found;
    for (Item* p : board->GetListItems())
      if (p && p->type == type) found.push_back(p);
    return found;
  }
  int Specials() {
    int n = 0;
    for (Item* p : board->GetListItems()) n += p && (p->type == T::COOKIE_RAINBOW || Item::IsBreaker(p->type));
    return n;
  }
};

TEST(StartBoosters, FiveMovesARainbowAndABombArePlacedAsTheBoardIsBuilt) {
  Level lv;
  lv.items = {"......", "......", "......", "......", "......", "......"};
  for (uint64_t seed : {1, 2, 3}) {
    StartPlay s(lv, true, true, true, 2, seed);
    Board& b = *s.board;
    const Configure& cfg = *Configure::instance;
    EXPECT_EQ(b.moveLeft, 20 + cfg.plusMoves);
    EXPECT_EQ(s.Pieces(T::COOKIE_RAINBOW).size(), 1u);
    int bombs = 0;
    for (Item* p : b.GetListItems()) bombs += p && Item::IsBombBreaker(p->type);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(s.Specials(), 2);
    // Spent as the level is built, and saved.
    EXPECT_EQ(s.data->beginFiveMoves, 1);
    EXPECT_EQ(s.data->beginRainbow, 1);
    EXPECT_EQ(s.data->beginBombBreaker, 1);
    s.data->beginRainbow = 9;
    s.data->LoadGameData();
    EXPECT_EQ(s.data->beginRainbow, 1);
    EXPECT_FALSE(cfg.beginRainbow);
    EXPECT_FALSE(cfg.beginBombBreaker);
    // The five-moves flag stays up for the display until the announcement at the start.
    EXPECT_TRUE(cfg.beginFiveMoves);
    EXPECT_TRUE(b.GetMatches(FIND_DIRECTION::NONE, 3).empty()) << "the starting layout holds a match";

    s.tw.Run(4.1);
    ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_NE(s.tw->Find("Plus5MovesPopup(Clone)"), nullptr);
    EXPECT_FALSE(cfg.beginFiveMoves);
    s.tw.Run(1.6);
    EXPECT_EQ(s.tw->Find("Plus5MovesPopup(Clone)"), nullptr);
    EXPECT_EQ(b.moveLeft, 20 + cfg.plusMoves);
  }
}

// The start pieces go only to movable plain cookies: the rainbow takes the one there is, and the
// bomb then finds none (the stock is spent all the same).
TEST(StartBoosters, StartPiecesGoOnlyToMovablePlainCookies) {
  Level lv;
  lv.items = {"ABAB", "BABA", "ABAr"};
  lv.legend = {{'A', "marshmallow"}, {'B', "blue_row_breaker"}};
  StartPlay s(lv, false, true, true, 1);
  EXPECT_EQ(s.board->GetNode(2, 3)->item->type, T::COOKIE_RAINBOW);
  EXPECT_EQ(s.Specials(), 6);  // five breakers and the rainbow, no bomb
  EXPECT_EQ(s.data->beginRainbow, 0);
  EXPECT_EQ(s.data->beginBombBreaker, 0);
}

// A start booster chosen with nothing in stock is not given, and the stock stays at 0.
TEST(StartBoosters, NothingIsGivenFromAnEmptyStock) {
  Level lv;
  lv.items = {"......", "......", "......", "......"};
  StartPlay s(lv, true, true, true, 0);
  EXPECT_EQ(s.board->moveLeft, 20);
  EXPECT_EQ(s.Specials(), 0);
  EXPECT_EQ(s.data->beginFiveMoves, 0);
  EXPECT_EQ(s.data->beginRainbow, 0);
  EXPECT_EQ(s.data->beginBombBreaker, 0);
  EXPECT_FALSE(Configure::instance->beginFiveMoves);
}

}  // namespace
