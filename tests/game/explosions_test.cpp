// Special pieces: the areas they clear, their explosions set off through real swipes, chain
// reactions, and the one-by-one clearing of a colour.
#include <gtest/gtest.h>

#include "board/cage.h"
#include "engine/particles.h"
#include "tests/game/explosion_fixture.h"

using namespace special_test;
using T = ITEM_TYPE;

namespace {

engine::GameObject* FindNamed(engine::World& w, const std::string& name) {
  engine::GameObject* found = nullptr;
  w.ForEachObject([&](engine::GameObject& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

bool EffectPlaying(engine::World& w, const std::string& name) {
  bool playing = false;
  w.ForEachObject([&](engine::GameObject& o) {
    if (o.name == name)
      if (auto* ps = o.GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying()) playing = true;
  });
  return playing;
}

TEST(SpecialAreas, GatherersListTheirCellsInBoardOrder) {
  Level lv;
  lv.items = std::vector<std::string>(9, ".........");
  lv.tiles = std::vector<std::string>(9, ".........");
  lv.tiles[0][4] = '#';  // a hole in column 4
  Play play(lv, 3, false);
  Board& b = *play.board;

  const std::vector<Item*> centre = b.XCrossItems(play.node(4, 4));
  ASSERT_EQ(centre.size(), 17u);
  EXPECT_EQ(centre[0], play.at(0, 0));
  EXPECT_EQ(centre[1], play.at(0, 8));
  EXPECT_EQ(centre[8], play.at(4, 4));
  EXPECT_EQ(centre[16], play.at(8, 8));
  const std::vector<Item*> corner = b.XCrossItems(play.node(0, 0));
  ASSERT_EQ(corner.size(), 9u);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(corner[static_cast<size_t>(k)], play.at(k, k));
  // Off the board and in the hole at (0, 4) nothing is listed: 11 cells of the cross, less the hole.
  EXPECT_EQ(b.XCrossItems(play.node(1, 3)).size(), 10u);

  EXPECT_EQ(b.ItemAround(play.node(0, 0)), (std::vector<Item*>{play.at(0, 0), play.at(0, 1), play.at(1, 0), play.at(1, 1)}));
  const std::vector<Item*> around = b.ItemAround(play.node(1, 4));
  ASSERT_EQ(around.size(), 9u);
  EXPECT_EQ(around[1], nullptr);  // the hole gives an empty entry
  EXPECT_EQ(around[4], play.at(1, 4));

  const std::vector<Item*> column = b.ColumnItems(4);
  ASSERT_EQ(column.size(), 9u);
  EXPECT_EQ(column[0], nullptr);
  EXPECT_EQ(column[8], play.at(8, 4));
  const std::vector<Item*> row = b.RowItems(0);
  ASSERT_EQ(row.size(), 9u);
  EXPECT_EQ(row[4], nullptr);
  EXPECT_EQ(row[3], play.at(0, 3));
  EXPECT_TRUE(b.ColumnItems(9).empty());
  EXPECT_TRUE(b.RowItems(-1).empty());
}

TEST(Explosions, AColumnSweepLeavesTheCollectibleAndOnlyBreaksTheCage) {
  Level lv = Patterned(5, 3);
  Fire(lv, 3, 1, "red_column_breaker");
  Place(lv, 1, 1, "collectible_3");
  lv.cages = {"...", "...", ".c.", "...", "..."};
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Item* caged = play.at(2, 1);
  ASSERT_TRUE(caged->IsCookie());
  const T cagedType = caged->type;
  Watch watch(play);
  play.Swipe(2, 2, 1, 0);
  ASSERT_TRUE(RunUntilWaveEnds(play, watch)) << play.Dump();

  EXPECT_TRUE(watch.Gone(0, 1));
  EXPECT_TRUE(watch.Gone(4, 1));
  EXPECT_FALSE(watch.Hit(1, 1)) << "the collectible stays";
  EXPECT_FALSE(watch.Gone(2, 1)) << "the caged cookie stays";
  EXPECT_FALSE(play.node(2, 1)->cage) << "and loses its cage";
  EXPECT_EQ(caged->type, cagedType);
  // The run of three, breaker included; its third red came down from (2, 2).
  for (auto [i, j] : {std::pair{3, 0}, {3, 1}, {2, 2}}) EXPECT_TRUE(watch.Gone(i, j)) << i << "," << j;
  // Nothing outside the column and the run (the piece first at (3, 2) went up in the swap).
  for (auto [i, j] : {std::pair{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {4, 2}})
    EXPECT_FALSE(watch.Hit(i, j)) << i << "," << j;
}

TEST(Explosions, ColumnAndRowBreakersShowStripesAndPlayTheirSound) {
  struct Case {
    const char* breaker;
    float rotation;
  } cases[] = {{"red_column_breaker", 0.f}, {"red_row_breaker", 90.f}};
  for (const Case& c : cases) {
    Level lv = Patterned(5, 4);
    Fire(lv, 3, 1, c.breaker);
    Play play(lv);
    const int before = play.Played(AudioManager::instance->colRowBreakerExplode->name);
    play.Swipe(2, 2, 1, 0);
    Watch watch(play);
    for (int k = 0; k < 30 && !FindNamed(play.world(), "StripeAnim5(Clone)"); ++k) watch.Step();
    engine::GameObject* stripe = FindNamed(play.world(), "StripeAnim5(Clone)");
    ASSERT_NE(stripe, nullptr) << c.breaker;
    EXPECT_FLOAT_EQ(stripe->transform.localEulerAngles.z, c.rotation) << c.breaker;
    EXPECT_FLOAT_EQ(stripe->position().z, -12.f);
    EXPECT_TRUE(EffectPlaying(play.world(), "Striped (Red)")) << c.breaker;
    EXPECT_EQ(play.Played(AudioManager::instance->colRowBreakerExplode->name), before + 1) << c.breaker;
  }
}

TEST(Explosions, ABombInTheSweptColumnClearsItsBlockInTheSameWave) {
  Level lv = Patterned(6, 5);
  Fire(lv, 4, 2, "red_column_breaker");
  Place(lv, 1, 2, "green_bomb_breaker");  // green is the pattern's colour there: no run
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(3, 3, 1, 0);
  ASSERT_TRUE(RunUntilWaveEnds(play, watch));

  const auto expected = Cells(6, 5, [](int i, int j) {
    // The run's third red came down from (3, 3); the piece first at (4, 3) went up.
    const bool run = (i == 4 && (j == 1 || j == 2)) || (i == 3 && j == 3);
    const bool column = j == 2;
    const bool block = i <= 2 && j >= 1 && j <= 3;
    return run || column || block;
  });
  EXPECT_EQ(watch.HitCells(), expected) << Describe(watch.HitCells());
  // The block went while the sweep was still shrinking: one wave, not a later pass.
  const double destroyTime = play.config().destroyTime;
  EXPECT_LT(watch.StartedAt(0, 1), watch.StartedAt(5, 2) + destroyTime);
  EXPECT_LT(watch.StartedAt(0, 3), watch.StartedAt(0, 2) + destroyTime);
}

TEST(SameColorClearing, ARainbowInASweptRowClearsARandomColourOneByOneInCellOrder) {
  // Random colours come from the cookie weights: with purple alone weighted, the rainbow's colour
  // is purple, and the only purples are the ones placed here.
  Level lv = Patterned(6, 5);
  lv.props = {{"cookies_weight", "0,0,0,1,0,0"}};
  Fire(lv, 4, 2, "red_row_breaker");
  Place(lv, 4, 4, "rainbow");
  for (auto [i, j] : {std::pair{0, 0}, {1, 3}, {3, 1}, {4, 0}, {5, 4}}) lv.items[i][j] = 'p';
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  Watch watch(play);
  play.Swipe(3, 3, 1, 0);
  for (int k = 0; k < 60 && !watch.Hit(4, 4); ++k) watch.Step();
  ASSERT_TRUE(watch.Hit(4, 4));
  const double sweep = watch.StartedAt(4, 4);
  watch.Step();
  EXPECT_EQ(play.board->state, GAME_STATE::DESTROYING_ITEMS);
  watch.Run(1.0);

  // (4, 0) lay in the row and went with it; the clearing passes it without a wait.
  EXPECT_NEAR(watch.StartedAt(4, 0), sweep, 1e-9);
  const std::pair<int, int> order[] = {{0, 0}, {1, 3}, {3, 1}, {5, 4}};
  double previous = sweep;
  for (auto [i, j] : order) {
    ASSERT_TRUE(watch.Gone(i, j)) << i << "," << j;
    // 0.1 s apart, give or take the frame on which a wait ends.
    EXPECT_GE(watch.StartedAt(i, j) - previous, 0.099) << i << "," << j;
    EXPECT_LE(watch.StartedAt(i, j) - previous, 0.12) << i << "," << j;
    previous = watch.StartedAt(i, j);
  }
  EXPECT_NE(play.board->state, GAME_STATE::DESTROYING_ITEMS);
  EXPECT_TRUE(play.board->sameColorList.empty());
  // No other colour went but for the row, the run above it and the purples.
  for (auto [i, j] : {std::pair{0, 1}, {2, 2}, {5, 0}, {5, 3}, {3, 0}}) EXPECT_FALSE(watch.Hit(i, j)) << i << "," << j;
}

// Two clearings whose routines overlap: the board stays in DESTROYING_ITEMS until the last of them
// ends and then returns to the state it had before the first began. The second starts while the
// first is still walking the shared list; with either count of its own pieces, whichever routine
// ends first must not restore the state.
TEST(SameColorClearing, OverlappingClearingsRestoreTheStateOnlyWhenTheLastEnds) {
  for (int reds : {3, 4}) {
    Level lv = Patterned(6, 6, "bgoy");
    const std::pair<int, int> purples[] = {{0, 0}, {2, 1}, {5, 5}};
    for (auto [i, j] : purples) lv.items[i][j] = 'p';
    const std::pair<int, int> redCells[] = {{1, 4}, {3, 3}, {4, 0}, {5, 2}};
    for (int k = 0; k < reds; ++k) lv.items[redCells[k].first][redCells[k].second] = 'r';
    Place(lv, 0, 5, "rainbow");  // a move for the hint search; not played
    Play play(lv);
    Board& b = *play.board;
    ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
    Watch watch(play);
    play.at(0, 0)->DestroyItemsSameColor(4);
    watch.Run(0.25);
    play.at(5, 0)->DestroyItemsSameColor(5);  // any piece may start it
    int running = 2;
    bool heldThroughout = true;
    for (int frame = 0; frame < 180 && running > 0; ++frame) {
      watch.Step();
      int now = 0;
      play.world().routines().ForEachRunning([&](const engine::RoutineTask& t) {
        now += t.name == "StartDestroySameColorList" ? 1 : 0;
      });
      running = now;
      if (running > 0 && b.state != GAME_STATE::DESTROYING_ITEMS) heldThroughout = false;
    }
    EXPECT_EQ(running, 0);
    EXPECT_TRUE(heldThroughout) << "with " << reds;
    EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP) << "with " << reds;
    EXPECT_EQ(b.destroyingRoutines, 0);
    for (auto [i, j] : purples) EXPECT_TRUE(watch.Gone(i, j)) << i << "," << j;
    EXPECT_TRUE(watch.Gone(1, 4));
  }
}

}  // namespace

namespace {

// A wide sweep on the board's edge: the line beyond the edge is skipped, so a rainbow on the edge
// line is caught once and clears one colour, not two.
TEST(Explosions, AWideSweepOnTheEdgeCatchesARainbowThereOnce) {
  struct Case {
    const char* what;
    const char* breaker;
    BREAKER_EFFECT effect;
    std::pair<int, int> at, rainbow;
  } cases[] = {
      {"three rows from row 0", "red_row_breaker", BREAKER_EFFECT::BIG_ROW_BREAKER, {0, 1}, {0, 3}},
      {"three columns from column 0", "red_column_breaker", BREAKER_EFFECT::BIG_COLUMN_BREAKER, {1, 0}, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level lv = Patterned(5, 5);
    Place(lv, c.at.first, c.at.second, c.breaker);
    Place(lv, c.rainbow.first, c.rainbow.second, "rainbow");
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    Item* breaker = play.at(c.at.first, c.at.second);
    breaker->effect = c.effect;
    breaker->Destroy(false);
    play.Frame();
    int clearings = 0;
    play.world().routines().ForEachRunning([&](const engine::RoutineTask& t) {
      clearings += t.name == "StartDestroySameColorList" ? 1 : 0;
    });
    EXPECT_EQ(clearings, 1);
  }
}

// Two sweeps of one wave through the same rainbow: each catches it before Destroy refuses the piece
// already going, so two colours are cleared.
TEST(Explosions, ARainbowInTwoAreasOfOneWaveStartsTwoClearings) {
  Level lv = Patterned(5, 5);
  Place(lv, 0, 2, "red_column_breaker");
  Place(lv, 2, 0, "red_row_breaker");
  Place(lv, 2, 2, "rainbow");
  Play play(lv);
  ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
  play.at(0, 2)->Destroy(false);
  play.at(2, 0)->Destroy(false);
  play.Frame();
  int clearings = 0;
  play.world().routines().ForEachRunning([&](const engine::RoutineTask& t) {
    clearings += t.name == "StartDestroySameColorList" ? 1 : 0;
  });
  EXPECT_EQ(clearings, 2);
}

}  // namespace

namespace {

// Stripes are made with their removal already due, so these are all the objects of that name.
std::vector<engine::GameObject*> AllNamed(engine::World& w, const std::string& name) {
  std::vector<engine::GameObject*> found;
  w.ForEachObject([&](engine::GameObject& o) {
    if (o.name == name) found.push_back(&o);
  });
  return found;
}

// What each explosion shows, by the exploding piece's kind: stripes turned in the board plane and
// drawn in front, gone a second later; nothing when the piece is not of the kind the visual needs.
TEST(Explosions, EachExplosionShowsItsStripesAndEffectOnlyForItsKind) {
  struct Case {
    const char* piece;
    BREAKER_EFFECT effect;
    const char* stripe;  // clone name of the stripes, or ""
    std::multiset<float> rotations;
    const char* particles;  // the pooled effect that plays, or ""
  } cases[] = {
      {"red_column_breaker", BREAKER_EFFECT::BIG_COLUMN_BREAKER, "BigStripeAnim5(Clone)", {0.f}, "Striped (Red)"},
      {"red_row_breaker", BREAKER_EFFECT::BIG_ROW_BREAKER, "BigStripeAnim5(Clone)", {90.f}, "Striped (Red)"},
      {"red_row_breaker", BREAKER_EFFECT::CROSS, "StripeAnim5(Clone)", {0.f, 90.f}, "Striped (Red)"},
      {"red_x_breaker", BREAKER_EFFECT::NORMAL, "StripeAnim5(Clone)", {-45.f, 45.f}, "Striped (Red)"},
      {"red_bomb_breaker", BREAKER_EFFECT::NORMAL, "", {}, "Explosion (Red)"},
      // A plain cookie sweeping three columns shows nothing; sweeping a cross it shows the cross.
      {"red", BREAKER_EFFECT::BIG_COLUMN_BREAKER, "", {}, ""},
      {"red", BREAKER_EFFECT::CROSS, "StripeAnim5(Clone)", {0.f, 90.f}, "Striped (Red)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " effect " + std::to_string(static_cast<int>(c.effect)));
    Level lv = Patterned(5, 5);
    Place(lv, 2, 2, c.piece);
    Place(lv, 0, 0, "rainbow");  // a move for the hint search; not played
    Play play(lv);
    ASSERT_EQ(play.board->state, GAME_STATE::WAITING_USER_SWAP) << play.Dump();
    Item* piece = play.at(2, 2);
    piece->effect = c.effect;
    piece->Destroy(false);
    play.Frame();
    for (const char* name : {"StripeAnim5(Clone)", "BigStripeAnim5(Clone)"}) {
      const auto stripes = AllNamed(play.world(), name);
      if (name != std::string(c.stripe)) {
        EXPECT_TRUE(stripes.empty()) << name;
        continue;
      }
      std::multiset<float> rotations;
      for (engine::GameObject* s : stripes) {
        rotations.insert(s->transform.localEulerAngles.z);
        EXPECT_FLOAT_EQ(s->position().z, -12.f);
      }
      EXPECT_EQ(rotations, c.rotations) << name;
    }
    EXPECT_EQ(EffectPlaying(play.world(), "Striped (Red)"), c.particles == std::string("Striped (Red)"));
    EXPECT_EQ(EffectPlaying(play.world(), "Explosion (Red)"), c.particles == std::string("Explosion (Red)"));
    if (c.particles == std::string("Explosion (Red)"))
      play.world().ForEachObject([&](engine::GameObject& o) {
        if (o.name == "Explosion (Red)" && o.GetComponent<engine::ParticleSystem>()->isPlaying()) {
          EXPECT_FLOAT_EQ(o.position().z, -12.f);
        }
      });
    play.Run(1.05);
    EXPECT_TRUE(AllNamed(play.world(), "StripeAnim5(Clone)").empty());
    EXPECT_TRUE(AllNamed(play.world(), "BigStripeAnim5(Clone)").empty());
  }
}

}  // namespace
