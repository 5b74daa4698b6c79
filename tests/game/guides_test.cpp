// Guides: the first move of a mechanic shown by hand. Only the shown input is taken, a tap
// elsewhere skips the guide, and a guide shown (done or skipped) never shows again, nor on a level
// won before; every shipped guide's move is one its level takes at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "core/game_data.h"
#include "core/item_rules.h"
#include "core/store_keys.h"
#include "engine/camera.h"
#include "engine/key_value_store.h"
#include "engine/ui.h"
#include "gameplay/board_guide.h"
#include "gameplay/booster.h"
#include "gameplay/guide_overlay.h"
#include "gameplay/guides.h"
#include "gameplay/play_scene_display.h"
#include "gameplay/tutorial_hand.h"
#include "tests/game/board_fixture.h"
#include "tests/game/ui_tap.h"
#include "ui/ui_kit.h"

namespace {

using board_test::Level;
using board_test::Play;

// Two moves line up three: the blue of (0, 2) down onto the red (the shown one), and the yellow of
// (3, 2) down. The red of (1, 2) swiped down would line up three reds too.
Level Board5() {
  Level lv;
  lv.items = {"rrbgo", "gbroy", "orgrg", "boygb", "yyboy"};
  lv.props = {{"cookies", "1,1,1,0,1,1"}, {"target_1", "1,500"}};  // a score goal: never won
  return lv;
}

Guide SwipeGuide() {
  Guide g;
  g.id = "lesson";
  g.level = 3;
  g.kind = Guide::Kind::Swipe;
  g.from = {0, 2};
  g.to = {1, 2};
  g.lit = {{0, 0}, {0, 1}};  // the reds the blue's move lines up with
  g.caption = "Swap to line up three";
  return g;
}

Guide HammerGuide() {
  Guide g;
  g.id = "hammer";
  g.level = 7;  // the first level with the hammer's button
  g.kind = Guide::Kind::Booster;
  g.booster = BOOSTER_TYPE::SINGLE_BREAKER;
  g.tap = {2, 2};
  g.caption = "Tap the hammer, then a cookie";
  return g;
}

// The play scene's board with the booster bar and the guides of `book`, the player on `opened`.
struct Guided {
  Play play;
  GameData* data = nullptr;
  Booster* bar = nullptr;
  explicit Guided(const Level& lv, const Guide& guide, int opened = 1, const std::string& shownBefore = "")
      : play(lv, 1, false) {
    data = play.world().CreateObject("GameData")->AddComponent<GameData>();
    data->openedLevel = opened;
    data->SaveGameData(data->PrepareGameData());
    if (!shownBefore.empty()) play.world().prefs().SetString(StoreKeys::guides_shown, shownBefore);
    play.loader().level = guide.level;
    bar = BuildBoosterBar(ui_kit::MakeCanvas(play.world()), *play.board);
    const GuideBook book{{guide}};
    AddBoardGuides(play.world(), *play.board, bar, &book);
    play.RunUntilInput();
    play.Frame();
  }
  BoardGuide* guide() {
    engine::GameObject* o = play.world().Find("BoardGuide");
    return o ? o->GetComponent<BoardGuide>() : nullptr;
  }
  bool Shows() { return play.world().Find("GuideCanvas") != nullptr; }
  BoardGuide::Phase Phase() { return guide() ? guide()->phase() : BoardGuide::Phase::Over; }
  // As the next start reads it from the disk.
  bool SavedAsShown(const std::string& id) {
    engine::KeyValueStore again(play.world().prefs().file());
    return guide_record::Done(again, id);
  }
  void TapCell(int i, int j) {
    const engine::Vec2 at = play.ScreenOf(i, j);
    play.world().input().Press(at);
    play.Frame();
    play.world().input().Release(at);
    play.Frame();
  }
  void RunUntilOver() { play.RunUntil([&] { return Phase() == BoardGuide::Phase::Over; }, 10); }
};

TEST(Guides, ASwipeGuideTakesOnlyTheShownSwapAndLetsItsEffectPlayOut) {
  Guided g(Board5(), SwipeGuide());
  ASSERT_EQ(g.Phase(), BoardGuide::Phase::Showing);
  ASSERT_TRUE(g.Shows());
  Board& board = *g.play.board;
  const int moves = board.moveLeft;
  // Only the guide's move is shown: the board's own hint would point at another.
  g.play.Run(g.play.config().hintDelay + 1);
  EXPECT_TRUE(board.hintItems.empty());

  // From a shown cell the other way: a swap that would match, refused without a move.
  g.play.Swipe(1, 2, 1, 0);
  g.play.Settle();
  EXPECT_EQ(board.moveLeft, moves) << g.play.Dump();
  EXPECT_EQ(g.play.at(1, 2)->color, 5) << "the red stayed";
  EXPECT_EQ(g.Phase(), BoardGuide::Phase::Showing);
  EXPECT_FALSE(g.SavedAsShown("lesson"));
  // A swipe from a cell shown beside the move is neither the move nor a skip.
  g.play.Swipe(0, 1, 1, 0);
  g.play.Settle();
  EXPECT_EQ(board.moveLeft, moves) << g.play.Dump();
  EXPECT_EQ(g.Phase(), BoardGuide::Phase::Showing);

  // The shown swap, from the lower piece: an ordinary move.
  g.play.Swipe(1, 2, -1, 0);
  g.play.Run(0.3);
  EXPECT_EQ(board.moveLeft, moves - 1) << g.play.Dump();
  ASSERT_EQ(g.Phase(), BoardGuide::Phase::PlayingOut);
  EXPECT_TRUE(g.SavedAsShown("lesson")) << "saved the moment it was done";
  // Nothing more is taken until the effect has played out.
  EXPECT_FALSE(g.guide()->AllowPress(*g.play.at(4, 4)));
  g.RunUntilOver();
  EXPECT_FALSE(g.Shows());
  EXPECT_EQ(board.inputGate, nullptr);
  // The board's hint, held back while the guide showed, comes again.
  EXPECT_TRUE(g.play.RunUntil([&] { return !board.hintItems.empty(); }, g.play.config().hintDelay + 3));

  // Then the player's own moves are the board's.
  const int after = board.moveLeft;
  const TutorialHand::Swipe any = TutorialHand::FindSwipe(board);
  ASSERT_NE(any.from, nullptr) << g.play.Dump();
  g.play.Swipe(any.from->i, any.from->j, any.to->i - any.from->i, any.to->j - any.from->j);
  g.play.Settle();
  EXPECT_EQ(board.moveLeft, after - 1) << g.play.Dump();
}

TEST(Guides, AGuidedMoveThatEndsTheLevelLeavesTheBoardToItsEnd) {
  Level lv = Board5();
  lv.props["moves"] = "1";
  Guided g(lv, SwipeGuide());
  ASSERT_EQ(g.Phase(), BoardGuide::Phase::Showing);
  g.play.Swipe(0, 2, 1, 0);
  EXPECT_TRUE(g.play.RunUntil([&] { return !g.Shows(); }, 3)) << "the guide stays over the level's end";
  EXPECT_EQ(g.play.board->moveLeft, 0);
  EXPECT_EQ(g.play.board->inputGate, nullptr);
}

TEST(Guides, ATapOutsideSkipsAGuideAndIsNotAMove) {
  Guided g(Board5(), SwipeGuide());
  ASSERT_EQ(g.Phase(), BoardGuide::Phase::Showing);
  const int moves = g.play.board->moveLeft;
  // The yellow's move, a good one, but not the shown one: it only skips the guide.
  g.play.Swipe(3, 2, 1, 0);
  g.play.Settle();
  EXPECT_EQ(g.play.board->moveLeft, moves) << g.play.Dump();
  EXPECT_FALSE(g.Shows());
  EXPECT_TRUE(g.SavedAsShown("lesson"));
  EXPECT_TRUE(g.play.RunUntil([&] { return !g.play.board->hintItems.empty(); }, g.play.config().hintDelay + 3))
      << "the board's hint comes again";
  // The same swipe again is the player's move.
  g.play.Swipe(3, 2, 1, 0);
  g.play.Settle();
  EXPECT_EQ(g.play.board->moveLeft, moves - 1) << g.play.Dump();
}

TEST(Guides, AGuideShowsOncePerPlayerAndNeverOnALevelWonBefore) {
  struct Case {
    const char* what;
    int opened;
    std::string shownBefore;
    bool enabled;
    bool shows;
  } cases[] = {
      {"first time on the level", 3, "", true, true},
      {"the next level is open: a replay", 4, "", true, false},
      {"shown before (done or skipped)", 3, "striped,lesson", true, false},
      {"another guide shown before", 3, "striped", true, true},
      {"guides switched off (the simulator's bot)", 3, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guide_record::enabled = c.enabled;
    Guided g(Board5(), SwipeGuide(), c.opened, c.shownBefore);
    guide_record::enabled = true;
    EXPECT_EQ(g.Shows(), c.shows);
    EXPECT_EQ(g.play.board->inputGate != nullptr, c.shows);
  }
}

TEST(Guides, TheRecordKeepsEachIdOnceAndSavesAtOnce) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "prefs.json";
  {
    engine::KeyValueStore store(file);
    guide_record::MarkDone(store, "ice");
    guide_record::MarkDone(store, "cage");
    guide_record::MarkDone(store, "ice");
  }
  engine::KeyValueStore again(file);
  EXPECT_EQ(again.GetString(StoreKeys::guides_shown), "ice,cage");
  EXPECT_TRUE(guide_record::Done(again, "cage"));
  EXPECT_FALSE(guide_record::Done(again, "ic"));
}

TEST(Guides, ABoosterGuideGivesOneToTryAndTakesOnlyItsButtonThenItsCell) {
  Guided g(Board5(), HammerGuide(), 7);
  ASSERT_EQ(g.Phase(), BoardGuide::Phase::Showing);
  EXPECT_EQ(g.data->singleBreaker, 1) << "one given to try";
  EXPECT_EQ(g.bar->AmountText(BOOSTER_TYPE::SINGLE_BREAKER)->text, "1");

  ui_tap::Tap(g.play.world(), g.bar->Button(BOOSTER_TYPE::SINGLE_BREAKER));
  EXPECT_EQ(g.play.board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
  ASSERT_EQ(g.Phase(), BoardGuide::Phase::BoosterArmed);
  g.play.Run(0.3);  // the button's own click, 0.1 s after the press, went to the guide's surface
  EXPECT_EQ(g.play.board->booster, BOOSTER_TYPE::SINGLE_BREAKER) << "still armed";

  Item* shown = g.play.at(2, 2);
  const int moves = g.play.board->moveLeft;
  g.TapCell(2, 2);
  EXPECT_TRUE(shown == nullptr || g.play.at(2, 2) != shown || shown->destroying);
  EXPECT_EQ(g.data->singleBreaker, 0);
  EXPECT_EQ(g.Phase(), BoardGuide::Phase::PlayingOut);
  EXPECT_TRUE(g.SavedAsShown("hammer"));
  g.RunUntilOver();
  EXPECT_FALSE(g.Shows());
  EXPECT_EQ(g.play.board->moveLeft, moves) << "a booster costs no move";
}

TEST(Guides, ABoosterGuideIsSkippedByAPressAnywhereElse) {
  struct Case {
    const char* what;
    bool armFirst;
  } cases[] = {{"a piece before the button", false}, {"another piece once armed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Guided g(Board5(), HammerGuide(), 7);
    ASSERT_EQ(g.Phase(), BoardGuide::Phase::Showing);
    if (c.armFirst) ui_tap::Tap(g.play.world(), g.bar->Button(BOOSTER_TYPE::SINGLE_BREAKER));
    Item* other = g.play.at(4, 4);
    g.TapCell(4, 4);
    g.play.Run(0.3);
    EXPECT_FALSE(g.Shows());
    EXPECT_EQ(g.play.at(4, 4), other) << "the press did nothing else";
    EXPECT_FALSE(other->destroying);
    EXPECT_EQ(g.data->singleBreaker, 1) << "the one given stays";
    EXPECT_TRUE(g.SavedAsShown("hammer"));
  }
}

TEST(Guides, TheFileReadsEachKindAndRefusesWhatItCannotShow) {
  const GuideBook book = GuideBook::FromText(R"({"guides": [
      {"id": "a", "level": 6, "swipe": [[3, 4], [4, 4]], "lit": [[4, 2], [4, 3]], "caption": "Four"},
      {"id": "b", "level": 7, "booster": "single_breaker", "tap": [2, 4], "caption": "Hammer"},
      {"id": "c", "level": 4, "start_booster": "begin_five_moves", "caption": "Moves"}]})", "test");
  ASSERT_EQ(book.guides.size(), 3u);
  EXPECT_EQ(book.guides[0].kind, Guide::Kind::Swipe);
  EXPECT_EQ(book.guides[0].to, (GuideCell{4, 4}));
  ASSERT_EQ(book.guides[0].lit.size(), 2u);
  EXPECT_EQ(book.guides[0].lit[1], (GuideCell{4, 3}));
  EXPECT_EQ(book.guides[1].booster, BOOSTER_TYPE::SINGLE_BREAKER);
  EXPECT_EQ(book.guides[1].tap, (GuideCell{2, 4}));
  EXPECT_EQ(book.guides[2].kind, Guide::Kind::StartBooster);
  EXPECT_EQ(book.ForLevel(7).size(), 1u);

  const char* broken[] = {
      R"({"guides": [{"id": "a", "level": 6, "swipe": [[3, 4], [5, 4]], "caption": "x"}]})",  // not neighbours
      R"({"guides": [{"id": "a", "level": 6, "booster": "begin_rainbow", "tap": [1, 1], "caption": "x"}]})",
      R"({"guides": [{"id": "a", "level": 6, "start_booster": "row_breaker", "caption": "x"}]})",
      R"({"guides": [{"id": "a", "level": 6, "booster": "row_breaker", "caption": "x"}]})",  // no cell
      R"({"guides": [{"id": "a,b", "level": 6, "swipe": [[3, 4], [4, 4]], "caption": "x"}]})",
      R"({"guides": [{"id": "a", "level": 6, "swipe": [[3, 4], [4, 4]], "booster": "row_breaker", "caption": "x"}]})",
      R"({"guides": [{"id": "a", "swipe": [[3, 4], [4, 4]], "caption": "x"}]})",
      R"({"guides": [{"id": "a", "level": 6, "swipe": [[3, 4], [4, 4]], "lit": [3, 3], "caption": "x"}]})",
      R"({"guides": [{"id": "a", "level": 6, "swipe": [[3, 4], [4, 4]], "caption": "x"},
                     {"id": "a", "level": 7, "swipe": [[3, 4], [4, 4]], "caption": "x"}]})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    const GuideBook b = GuideBook::FromText(text, "test");
    EXPECT_LE(b.guides.size(), 1u);
    EXPECT_TRUE(b.ForLevel(7).empty());
    if (!b.guides.empty()) EXPECT_EQ(b.guides[0].level, 6) << "only the good one before the fault";
  }
}

// ---------------------------------------------------------------------------------------------
// The shipped guides on their own levels, as a new player meets them.

struct ShippedLevel {
  testing_support::TestWorld w;
  GameData* data = nullptr;
  Board* board = nullptr;
  ShippedLevel(int level, uint64_t seed) : w(seed) {
    w->RegisterScene(kPlaySceneName, [](engine::World& world) { BuildFullPlayScene(world); });
    board_test::MakeBoardSingletons(*w);
    RegisterGameDialogs(*w);
    data = w->CreateObject("GameData")->AddComponent<GameData>();
    data->openedLevel = level;
    LevelLoader::instance->level = level;
    LevelLoader::instance->LoadLevel(false);
    w->LoadSceneNow(kPlaySceneName);
    board = w->Find("Board")->GetComponent<Board>();
  }
  BoardGuide* guide() {
    engine::GameObject* o = w->Find("BoardGuide");
    return o ? o->GetComponent<BoardGuide>() : nullptr;
  }
  std::function<void()> watch;  // looks at the board after every frame
  void Frame() {
    w->Step(1.0 / 60);
    if (watch) watch();
  }
  template <class F>
  bool RunUntil(F done, double limit) {
    for (double t = 0; t < limit && !done(); t += 1.0 / 60) Frame();
    return done();
  }
  engine::Vec2 ScreenOf(GuideCell c) {
    const Node* node = board->GetNode(c.i, c.j);
    return w->camera().WorldToScreen(node->gameObject->LocalToWorld(board->NodeLocalPosition(c.i, c.j)));
  }
  void Swipe(GuideCell from, GuideCell to) {
    const float px = 0.5f * Board::NodeSize() * w->camera().pixelsPerUnit();
    const engine::Vec2 a = ScreenOf(from);
    const engine::Vec2 b{a.x + (to.j - from.j) * px, a.y + (to.i - from.i) * px};
    w->input().Press(a);
    Frame();
    w->input().MoveTo(b);
    Frame();
    w->input().Release(b);
    Frame();
  }
  void Tap(engine::Vec2 at) {
    w->input().Press(at);
    Frame();
    w->input().Release(at);
    Frame();
  }
};

// What each shipped guide's move leaves on its level: the special piece it makes, or a step of
// the level's first goal (the blocker it breaks, the bell it brings down).
int LowestCollectibleRow(ShippedLevel& s) {
  int row = -1;
  for (const Item* p : s.board->GetListItems())
    if (p && item_rules::IsCollectible(p->type) && p->node) row = std::max(row, p->node->i);
  return row;
}

// A combination guide's move, watched from the swipe to the end of its play-out: the cells its
// caption promises to clear (each one's piece seen being destroyed), or, for a rainbow with a
// breaker, every cookie of the breaker's colour seen turned into a breaker of its kind.
struct ComboWatch {
  std::set<std::pair<int, int>> cells, cleared;
  bool (*kind)(ITEM_TYPE) = nullptr;
  int colour = -1, needed = 0, most = 0;

  // The cells around `c` that hold a piece to clear at the start.
  void Add(ShippedLevel& s, int i, int j) {
    const Node* n = (i >= 0 && j >= 0) ? s.board->GetNode(i, j) : nullptr;
    if (n && n->item && n->item->Destroyable()) cells.insert({i, j});
  }
  void Row(ShippedLevel& s, int i) { for (int j = 0; j < 12; ++j) Add(s, i, j); }
  void Column(ShippedLevel& s, int j) { for (int i = 0; i < 12; ++i) Add(s, i, j); }
  void Diagonals(ShippedLevel& s, GuideCell c) {
    for (int k = -12; k <= 12; ++k) Add(s, c.i + k, c.j + k), Add(s, c.i + k, c.j - k);
  }
  void Square(ShippedLevel& s, GuideCell c) {
    for (int di = -1; di <= 1; ++di)
      for (int dj = -1; dj <= 1; ++dj) Add(s, c.i + di, c.j + dj);
  }
  int Breakers(ShippedLevel& s) const {
    int n = 0;
    for (const Item* p : s.board->GetListItems())
      if (p && kind(p->type) && p->color == colour) ++n;
    return n;
  }
  int PlainOfColour(ShippedLevel& s) const {
    int n = 0;
    for (const Item* p : s.board->GetListItems())
      if (p && item_rules::IsCookie(p->type) && p->color == colour) ++n;
    return n;
  }

  // Before the swipe; false when `g` is no combination guide. The dragged piece (`from`) ends on `to`.
  bool Begin(const Guide& g, ShippedLevel& s) {
    const GuideCell to = g.to;
    const Item* partner = s.board->GetNode(to.i, to.j)->item.get();
    if (g.id == "striped_striped") Row(s, to.i), Column(s, to.j);
    else if (g.id == "striped_bomb") Row(s, to.i - 1), Row(s, to.i), Row(s, to.i + 1);
    else if (g.id == "bomb_bomb") Square(s, g.from), Square(s, to);
    else if (g.id == "striped_x") Row(s, to.i), Column(s, to.j), Diagonals(s, to);
    else if (g.id == "bomb_x") Square(s, to), Diagonals(s, to);
    else if (g.id == "x_x") Diagonals(s, g.from), Diagonals(s, to);
    else if (g.id == "rainbow_rainbow") {
      for (int i = 0; i < 12; ++i) Row(s, i);
    } else if (g.id == "rainbow_cookie") {
      for (const Item* p : s.board->GetListItems())
        if (p && p->node && item_rules::IsCookie(p->type) && p->color == partner->color) Add(s, p->node->i, p->node->j);
    } else if (g.id == "rainbow_striped" || g.id == "rainbow_bomb" || g.id == "rainbow_x") {
      colour = partner->color;
      kind = g.id == "rainbow_bomb" ? item_rules::IsBombBreaker
             : g.id == "rainbow_x"  ? item_rules::IsXBreaker
                                    : [](ITEM_TYPE t) { return item_rules::IsColumnBreaker(t) || item_rules::IsRowBreaker(t); };
      needed = PlainOfColour(s) + Breakers(s);
    } else {
      return false;
    }
    return true;
  }
  void Look(ShippedLevel& s) {
    for (auto [i, j] : cells) {
      const Node* n = s.board->GetNode(i, j);
      if (n && n->item && n->item->destroying) cleared.insert({i, j});
    }
    if (kind) most = std::max(most, Breakers(s));
  }
  bool Done() const { return kind ? most >= needed : cleared == cells; }
};

// `bellRow`: the lowest row of a collectible before the move.
bool Taught(const Guide& g, ShippedLevel& s, int bellRow) {
  auto onBoard = [&](bool (*kind)(ITEM_TYPE)) {
    for (const Item* p : s.board->GetListItems())
      if (p && kind(p->type)) return true;
    return false;
  };
  const bool goalStep = s.board->target1Left < LevelLoader::instance->target1Amount;
  if (g.id == "striped") return goalStep || onBoard([](ITEM_TYPE t) { return item_rules::IsColumnBreaker(t) || item_rules::IsRowBreaker(t); });
  if (g.id == "bomb") return goalStep || onBoard(item_rules::IsBombBreaker);
  if (g.id == "x_cookie") return goalStep || onBoard(item_rules::IsXBreaker);
  if (g.id == "rainbow") return goalStep || onBoard([](ITEM_TYPE t) { return t == ITEM_TYPE::COOKIE_RAINBOW; });
  if (g.id == "collectible") return goalStep || LowestCollectibleRow(s) > bellRow;
  if (g.id == "hammer") return true;  // any piece it is used on; that it was used is checked above
  return goalStep;
}

TEST(Guides, EveryShippedGuidesMoveIsTakenOnItsLevel) {
  testing_support::TestWorld content;
  const GuideBook book = GuideBook::Load(*content);
  ASSERT_FALSE(book.guides.empty());
  std::set<int> levels;
  for (const Guide& g : book.guides)
    if (g.kind != Guide::Kind::StartBooster) levels.insert(g.level);
  for (int level : levels)
    for (uint64_t seed : {1, 2, 3, 4}) {
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
      ShippedLevel s(level, seed);
      for (const Guide* g : book.ForLevel(level)) {
        if (g->kind == Guide::Kind::StartBooster) continue;
        SCOPED_TRACE(g->id);
        ASSERT_TRUE(s.RunUntil([&] { return s.guide() && s.guide()->phase() == BoardGuide::Phase::Showing &&
                                            s.guide()->current()->id == g->id; }, 15));
        const int moves = s.board->moveLeft, bellRow = LowestCollectibleRow(s);
        ComboWatch combo;
        const bool isCombo = g->kind == Guide::Kind::Swipe && combo.Begin(*g, s);
        if (isCombo) {
          ASSERT_TRUE(combo.kind || !combo.cells.empty());
          ASSERT_TRUE(!combo.kind || combo.needed > 1) << "no cookie of the breaker's colour to turn";
          s.watch = [&] { combo.Look(s); };
        }
        if (g->kind == Guide::Kind::Swipe) {
          s.Swipe(g->from, g->to);
          ASSERT_TRUE(s.RunUntil([&] { return s.board->moveLeft == moves - 1; }, 1))
              << "the shown swap is not a move at the start";
        } else {
          Booster* bar = Booster::instance;
          ASSERT_NE(bar, nullptr);
          s.Tap(ui_tap::ScreenPoint(*s.w, bar->Button(g->booster)));
          ASSERT_EQ(s.board->booster, g->booster) << "the button did not arm its booster";
          const Item* piece = s.board->GetNode(g->tap.i, g->tap.j)->item.get();
          ASSERT_NE(piece, nullptr);
          ASSERT_TRUE(piece->Destroyable());
          s.Tap(s.ScreenOf(g->tap));
          ASSERT_EQ(s.board->booster, BOOSTER_TYPE::NONE) << "the booster was not used on its cell";
        }
        ASSERT_TRUE(s.RunUntil([&] { return s.guide()->phase() == BoardGuide::Phase::PlayingOut; }, 0.5));
        // Played out, the move has done what its caption says.
        ASSERT_TRUE(s.RunUntil([&] { return s.guide()->phase() != BoardGuide::Phase::PlayingOut; }, 30));
        s.watch = nullptr;
        if (isCombo) {
          EXPECT_TRUE(combo.Done()) << "cleared " << combo.cleared.size() << " of " << combo.cells.size()
                                    << " cells; breakers seen " << combo.most << " of " << combo.needed;
        } else {
          EXPECT_TRUE(Taught(*g, s, bellRow)) << "the move did not do what the guide shows";
        }
      }
      EXPECT_TRUE(s.RunUntil([&] { return s.guide() == nullptr || s.guide()->phase() == BoardGuide::Phase::Over; }, 30));
    }
}

// The back key while a guide shows: the guide is skipped, as by a tap outside, and nothing opens
// under it; then the key is the scene's own again.
TEST(Guides, TheBackKeySkipsAGuideAndOpensNothingUnderIt) {
  ShippedLevel s(6, 1);
  ASSERT_TRUE(s.RunUntil([&] { return s.guide() && s.guide()->phase() == BoardGuide::Phase::Showing; }, 15));
  const int moves = s.board->moveLeft;
  auto back = [&] {
    s.w->input().PressBack();
    s.RunUntil([] { return false; }, 0.7);
  };
  back();
  EXPECT_EQ(s.w->Find("SettingsPopup(Clone)"), nullptr) << "the settings opened under the guide";
  EXPECT_EQ(s.w->Find("GuideCanvas"), nullptr);
  EXPECT_TRUE(guide_record::Done(s.w->prefs(), "striped"));
  EXPECT_EQ(s.board->moveLeft, moves);
  back();
  EXPECT_NE(s.w->Find("SettingsPopup(Clone)"), nullptr);
}

// The hammer's button sits on the screen's bottom edge: the hand pointing at it shows whole, its
// fingertip still on the button.
TEST(Guides, TheHandOnTheHammersButtonShowsWhole) {
  ShippedLevel s(7, 1);
  auto showing = [&](const char* id) {
    return s.RunUntil([&] { return s.guide() && s.guide()->phase() == BoardGuide::Phase::Showing &&
                                   s.guide()->current()->id == id; }, 15);
  };
  ASSERT_TRUE(showing("bomb"));
  s.Tap(s.ScreenOf({0, 4}));  // skips the bomb's guide
  ASSERT_TRUE(showing("hammer"));
  s.RunUntil([] { return false; }, 0.5);
  const engine::GameObject* hand = s.w->Find("Hand");
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->activeInHierarchy());
  const engine::Camera& camera = s.w->camera();
  const engine::Vec3 c = hand->position(), scale = hand->lossyScale();
  const float hw = hand->size.x * scale.x / 2, hh = hand->size.y * scale.y / 2;
  const engine::Vec2 topLeft = camera.WorldToScreen({c.x - hw, c.y + hh, 0});
  const engine::Vec2 bottomRight = camera.WorldToScreen({c.x + hw, c.y - hh, 0});
  EXPECT_GE(topLeft.x, 0);
  EXPECT_GE(topLeft.y, 0);
  EXPECT_LE(bottomRight.x, camera.screenWidth + 0.5f);
  EXPECT_LE(bottomRight.y, camera.screenHeight + 0.5f) << "the hand runs off the screen's bottom";
  // The fingertip: (38, 8) of the 96 x 96 picture.
  const engine::Vec3 tip{c.x - hw + 2 * hw * 38 / 96, c.y + hh - 2 * hh * 8 / 96, 0};
  const engine::GameObject* button = Booster::instance->Button(BOOSTER_TYPE::SINGLE_BREAKER);
  const engine::Vec3 b = button->position(), bs = button->lossyScale();
  EXPECT_LE(std::abs(tip.x - b.x), button->size.x * bs.x / 2);
  EXPECT_LE(std::abs(tip.y - b.y), button->size.y * bs.y / 2) << "the fingertip is off the button";
}

}  // namespace
