// Pieces: creation by weight, type changes, destruction and what it leaves, score.
#include <gtest/gtest.h>

#include "board/cage.h"
#include "engine/sprite.h"
#include "tests/game/board_fixture.h"

using board_test::Level;
using board_test::Play;
using T = ITEM_TYPE;

namespace {

// Needs a piece that exists and has a SpriteRenderer; neither pointer is checked.
std::string SpriteOf(Item* p) { return p->gameObject->GetComponent<engine::SpriteRenderer>()->sprite; }

TEST(Item, RandomPiecesFollowTheCookieWeights) {
  Level lv;
  lv.items = {".-G", "-R-", ".-."};
  lv.legend = {{'G', "generic_gingerbread"}, {'R', "generic_rock_candy"}};
  // Each list has one place per colour, 1 to 6. Here colour 2 alone is enabled, so the random
  // cookies, the generic gingerbread and the generic rock candy must all come out as colour 2
  // whatever the seed.
  lv.props = {{"cookies", "0,1,0,0,0,0"}, {"cookies_weight", "0,3,0,0,0,0"}};
  {
    Play play(lv, 1, false);
    for (auto [i, j] : {std::pair{0, 0}, {2, 0}, {2, 2}}) {
      EXPECT_EQ(play.at(i, j)->type, T::COOKIE_2);
      EXPECT_EQ(play.at(i, j)->color, 2);
      EXPECT_EQ(SpriteOf(play.at(i, j)), "Prefabs/Cookies/green");
    }
    EXPECT_EQ(play.at(0, 2)->type, T::GINGERBREAD_2);
    EXPECT_EQ(play.at(0, 2)->color, 2);
    EXPECT_EQ(play.at(1, 1)->type, T::ROCK_CANDY_2);
  }

  // With blue 1 and green 3, a random gingerbread is green three times in four.
  lv.props = {{"cookies", "1,1,0,0,0,0"}, {"cookies_weight", "1,3,0,0,0,0"}};
  Play two(lv, 5, false);
  // This cell starts without a piece, so what it holds in the loop comes from GenerateItem.
  Node* cell = two.node(1, 0);
  int green = 0;
  for (int k = 0; k < 800; ++k) {
    cell->GenerateItem(T::GINGERBREAD_RANDOM);
    ASSERT_TRUE(cell->item->type == T::GINGERBREAD_1 || cell->item->type == T::GINGERBREAD_2);
    green += cell->item->type == T::GINGERBREAD_2;
    // Removes the object directly and not through Item::Destroy, so the pieces do not pile up and
    // no destruction is started on the board.
    cell->item->gameObject->Destroy();
  }
  // Of 800 draws 600 are expected to be green; the tolerance accepts roughly 560 to 640.
  EXPECT_NEAR(green / 800.0, 0.75, 0.05);
}

TEST(Item, GenerateItemOfNothingOrAnUnknownTypeCreatesNothing) {
  Level lv;
  lv.items = {"bgo"};
  Play play(lv, 1, false);
  Item* before = play.at(0, 1);
  // The count catches an object that was created but not linked to the cell, which comparing the
  // cell's piece alone would miss.
  const size_t objects = play.world().ObjectCount();
  for (int v : {0, 74, 1000, -3}) play.node(0, 1)->GenerateItem(static_cast<T>(v));
  EXPECT_EQ(play.at(0, 1), before);
  EXPECT_EQ(play.world().ObjectCount(), objects);
  // InstantiateItem wants a concrete type and returns null for a random one. Choosing the colour
  // is done on the way through GenerateItem.
  EXPECT_EQ(play.node(0, 1)->InstantiateItem(T::COOKIE_RAMDOM), nullptr);
  // A concrete type makes a new piece named "Item" under the cell, in its centre.
  Item* made = play.node(0, 1)->InstantiateItem(T::COLLECTIBLE_12);
  // The cell was still occupied when this piece was made, yet the cell now refers to the new one.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(play.at(0, 1), made);
  EXPECT_EQ(made->gameObject->name, "Item");
  EXPECT_EQ(made->gameObject->parent(), play.node(0, 1)->gameObject);
  EXPECT_EQ(made->color, 12);
  EXPECT_EQ(made->node, play.node(0, 1));
  EXPECT_EQ(made->board, play.board);
}

TEST(Item, TypeChangesKeepTheObjectAndChangeOnlyWhatTheyMay) {
  Level lv;
  lv.items = {"o"};
  Play play(lv, 1, false);
  Item* p = play.at(0, 0);
  // Kept to show that a change reworks the piece in place, so pointers to its object stay valid.
  engine::GameObject* object = p->gameObject;
  struct Case {
    T from;
    // A pointer to member lets one loop drive the different change methods. Rows with equal from
    // and to are refusals: a piece that is already a breaker, or a marshmallow, stays what it was.
    void (Item::*change)();
    T to;
    int color;
  } cases[] = {
      {T::COOKIE_3_ROW_BREAKER, &Item::ChangeToBombBreaker, T::COOKIE_3_ROW_BREAKER, 3},
      {T::COOKIE_3, &Item::ChangeToBombBreaker, T::COOKIE_3_BOMB_BREAKER, 3},
      {T::COOKIE_4, &Item::ChangeToXBreaker, T::COOKIE_4_X_BREAKER, 4},
      {T::MARSHMALLOW, &Item::ChangeToXBreaker, T::MARSHMALLOW, 0},
      {T::COOKIE_5, &Item::ChangeToRainbow, T::COOKIE_RAINBOW, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    // Type and colour are set directly, without touching the picture, so the sprite may still be
    // that of an earlier row. For that reason the sprite is checked further down only when the
    // type has changed.
    p->type = c.from;
    p->color = item_rules::ColorOf(c.from);
    (p->*c.change)();
    EXPECT_EQ(p->type, c.to);
    EXPECT_EQ(p->color, c.color);
    EXPECT_EQ(p->gameObject, object);
    if (c.to != c.from) {
      EXPECT_EQ(SpriteOf(p), ItemTemplatePath(c.to));
    }
  }

  // ChangeSpriteAndType takes colours 1 to 6 only and leaves `color` to its caller.
  p->type = T::COOKIE_1;
  p->color = 1;
  p->ChangeSpriteAndType(6);
  EXPECT_EQ(p->type, T::COOKIE_6);
  EXPECT_EQ(p->color, 1);
  EXPECT_EQ(SpriteOf(p), "Prefabs/Cookies/yellow");
  // 7 is just past the last colour, so the call must leave the type as it was.
  p->ChangeSpriteAndType(7);
  EXPECT_EQ(p->type, T::COOKIE_6);

  // A column or row breaker of the same colour, each about half the time.
  int rows = 0;
  for (int k = 0; k < 400; ++k) {
    // Put back each round so that every draw starts from a plain cookie and not from the breaker
    // made in the round before.
    p->type = T::COOKIE_2;
    p->ChangeToColRowBreaker();
    ASSERT_TRUE(p->type == T::COOKIE_2_COLUMN_BREAKER || p->type == T::COOKIE_2_ROW_BREAKER);
    rows += p->type == T::COOKIE_2_ROW_BREAKER;
  }
  // Half of 400 is 200, and the tolerance allows about 32 rows more or fewer.
  EXPECT_NEAR(rows / 400.0, 0.5, 0.08);

  // A gingerbread change of a cookie: sound, colour, type and picture.
  p->type = T::COOKIE_2;
  p->color = 2;
  // Set to something other than NORMAL so that the reset done by the change can be seen.
  p->effect = BREAKER_EFFECT::CROSS;
  p->ChangeToGingerbread(T::GINGERBREAD_5);
  EXPECT_EQ(p->type, T::GINGERBREAD_5);
  EXPECT_EQ(p->color, 5);
  EXPECT_EQ(p->effect, BREAKER_EFFECT::NORMAL);
  EXPECT_EQ(SpriteOf(p), "Prefabs/Items/gingerbread_5");
  EXPECT_EQ(play.Played("gingerbread"), 1);
  p->ChangeToGingerbread(T::GINGERBREAD_1);  // already a gingerbread: refused
  EXPECT_EQ(p->type, T::GINGERBREAD_5);
  EXPECT_EQ(play.Played("gingerbread"), 1);

  // The closing auto-play's follow-up: a column, row or bomb breaker of the cookie's colour.
  p->type = T::COOKIE_4;
  // Cleared first, so the check below can pass only through a value set by this call.
  p->next = T::NONE;
  p->SetRandomNextType();
  EXPECT_TRUE(p->next == T::COOKIE_4_COLUMN_BREAKER || p->next == T::COOKIE_4_ROW_BREAKER ||
              p->next == T::COOKIE_4_BOMB_BREAKER);
}

TEST(Item, NewColourAvoidsTheOldOneEvenWhenEveryColourClashes) {
  // Green in the middle, blue above it: with blue and green only, both colours are ruled out
  // (blue by the piece above, green as the colour to avoid), yet it must not stay green.
  Level lv;
  lv.items = {"-b-", "-g-"};
  lv.props = {{"cookies", "1,1,0,0,0,0"}, {"cookies_weight", "1,1,0,0,0,0"}};
  // The choice is random, so one seed could give the right colour by luck; twenty separate boards
  // make that unlikely.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Play play(lv, seed, false);
    Item* p = play.at(1, 1);
    // The argument is the colour to avoid. With 1 and 2 enabled, the fallback has to give 1 even
    // though it matches the piece above.
    p->GenerateColor(2);
    EXPECT_EQ(p->color, 1);
    EXPECT_EQ(p->type, T::COOKIE_1);
  }
  // With a candidate left, that candidate is taken.
  lv.items = {"-b-", "ogo"};
  // Colours 1 to 4 are enabled. The blue above rules out 1, the argument rules out 2 and the
  // pieces on both sides rule out 3, which leaves 4.
  lv.props = {{"cookies", "1,1,1,1,0,0"}, {"cookies_weight", "1,1,1,1,0,0"}};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Play play(lv, seed, false);
    play.at(1, 1)->GenerateColor(2);
    EXPECT_EQ(play.at(1, 1)->color, 4);
    EXPECT_EQ(SpriteOf(play.at(1, 1)), "Prefabs/Cookies/purple");
  }
}

TEST(Item, CollectiblesGoOnlyWhenForced) {
  Level lv;
  lv.items = {"bKg"};
  lv.legend = {{'K', "collectible_4"}};
  Play play(lv, 1, false);
  Item* k = play.at(0, 1);
  k->Destroy(false);
  EXPECT_FALSE(k->destroying);
  EXPECT_EQ(play.board->destroyingItems, 0);
  // Longer than a destruction takes, so one that had started without being counted would have
  // removed the piece by now.
  play.Run(0.5);
  EXPECT_EQ(play.at(0, 1), k);
  k->Destroy(true);
  // The counter rises as soon as the destruction starts and falls back when the piece is gone,
  // which is why it is read both before and after the run.
  EXPECT_EQ(play.board->destroyingItems, 1);
  play.Run(0.3);
  EXPECT_EQ(play.at(0, 1), nullptr);
  EXPECT_EQ(play.board->destroyingItems, 0);
  EXPECT_EQ(play.Played("collectibleExplode"), 1);
}

TEST(Item, DestroyingTwiceStartsOneDestruction) {
  Level lv;
  lv.items = {"bgo"};
  Play play(lv, 1, false);
  Item* p = play.at(0, 0);
  // The handle turns false once the piece is gone. The raw pointer cannot tell that and must not
  // be followed after the second run.
  engine::Handle<Item> handle(p);
  p->Destroy(false);
  p->Destroy(false);
  EXPECT_EQ(play.board->destroyingItems, 1);
  play.Run(0.1);  // halfway: shrinking, still linked
  EXPECT_EQ(play.at(0, 0), p);
  EXPECT_LT(p->gameObject->transform.localScale.x, 0.9f);
  EXPECT_GT(p->gameObject->transform.localScale.x, 0.1f);
  // Brings the total to 0.25 s, past the end of the destruction. Had the second call been counted
  // as well, the counter would not be back at 0.
  play.Run(0.15);
  EXPECT_EQ(play.board->destroyingItems, 0);
  EXPECT_EQ(play.at(0, 0), nullptr);
  EXPECT_FALSE(handle);  // the object is gone
  EXPECT_EQ(play.Played("cookieCrush"), 1);
}

TEST(Item, ACagedPieceSurvivesAndMayBeHitAgainOneDestroyTimeLater) {
  Level lv;
  lv.items = {"bgo"};
  lv.cages = {".c."};
  Play play(lv, 1, false);
  Item* p = play.at(0, 1);
  ASSERT_TRUE(play.node(0, 1)->cage);
  EXPECT_FALSE(p->Movable());
  p->Destroy(false);
  EXPECT_TRUE(p->destroying);
  // A hit on a caged piece sets its flag but does not count as a destruction on the board, since
  // no piece is going to leave.
  EXPECT_EQ(play.board->destroyingItems, 0);
  play.Run(0.1);
  p->Destroy(false);  // within one destroy time: ignored
  EXPECT_EQ(play.board->destroyingItems, 0);
  // 0.25 s after the first hit. An ignored second hit leaves the flag to clear at about 0.2 s; one
  // that restarted the wait would hold it until about 0.3 s and fail the check below.
  play.Run(0.15);
  EXPECT_FALSE(p->destroying);
  EXPECT_EQ(play.at(0, 1), p);
  EXPECT_EQ(p->gameObject->transform.localScale, engine::Vec3::One());
}

TEST(Item, ChocolateStepsDownOneLayerPerDestruction) {
  Level lv;
  lv.items = {"4b1"};
  lv.legend = {{'4', "chocolate_4"}, {'1', "chocolate_1"}};
  Play play(lv, 1, false);
  Item* four = play.at(0, 0);
  four->Destroy(false);
  play.at(0, 2)->Destroy(false);
  play.Run(0.3);
  ASSERT_NE(play.at(0, 0), nullptr);
  // The lower layer is a new piece, not the old one changed. The old pointer is compared here but
  // not followed, as its object may be gone.
  EXPECT_NE(play.at(0, 0), four);
  EXPECT_EQ(play.at(0, 0)->type, T::CHOCOLATE_3_LAYER);
  EXPECT_EQ(play.at(0, 0)->gameObject->transform.localPosition, play.board->NodeLocalPosition(0, 0));
  EXPECT_EQ(play.at(0, 2), nullptr);
  EXPECT_EQ(play.Played("chocolateExplode"), 1);  // two in one window: the sound plays once
}

TEST(Item, TheFollowUpPieceTakesTheCellWithItsSound) {
  Level lv;
  lv.items = {"r-b"};
  Play play(lv, 1, false);
  // The follow-up type is stored on the piece before it is destroyed and is created in the same
  // cell once the destruction ends.
  play.at(0, 0)->next = T::COOKIE_5_ROW_BREAKER;
  play.at(0, 2)->next = T::COOKIE_1_BOMB_BREAKER;
  // Mutes the follow-up on this cell alone, so the bomb clip stays at 0 plays below while the row
  // breaker's clip plays once.
  play.at(0, 2)->nextSound = false;
  play.at(0, 0)->Destroy(false);
  play.at(0, 2)->Destroy(false);
  play.Run(0.3);
  ASSERT_NE(play.at(0, 0), nullptr);
  EXPECT_EQ(play.at(0, 0)->type, T::COOKIE_5_ROW_BREAKER);
  EXPECT_EQ(play.at(0, 0)->color, 5);
  // The new piece carries no follow-up of its own, so destroying it later would not bring the same
  // breaker back.
  EXPECT_EQ(play.at(0, 0)->next, T::NONE);
  EXPECT_EQ(play.at(0, 2)->type, T::COOKIE_1_BOMB_BREAKER);
  EXPECT_EQ(play.Played("colRowBreaker"), 1);
  EXPECT_EQ(play.Played("bomb"), 0);
}

TEST(Item, ScoreCountsTheCascadeAndTheClosingAutoPlay) {
  Level lv;
  lv.items = {"r-b-g"};
  Play play(lv, 1, false);
  const Configure& cfg = play.config();
  ASSERT_GT(cfg.scoreItem, 0);
  // With equal rates the sums below could not tell which one was paid.
  ASSERT_NE(cfg.scoreItem, cfg.finishedScoreItem);
  // The cascade pass multiplies the score of each piece, so one piece destroyed at pass 3 pays
  // three times the rate.
  play.board->dropTime = 3;
  play.at(0, 0)->Destroy(false);
  play.Run(0.3);
  EXPECT_EQ(play.board->score, 3 * cfg.scoreItem);
  play.board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  play.board->dropTime = 2;
  play.at(0, 2)->Destroy(false);
  play.at(0, 4)->Destroy(false);
  play.Run(0.3);
  // The first amount stays, and two pieces at pass 2 add four times the closing rate. With rates
  // of 7 and 1000 that would be 21 + 4000 = 4021.
  EXPECT_EQ(play.board->score, 3 * cfg.scoreItem + 2 * 2 * cfg.finishedScoreItem);
}

TEST(Item, MovableAndTheLevelFileType) {
  Level lv;
  lv.items = {".bC", "Kgr"};
  lv.legend = {{'C', "chocolate_2"}, {'K', "blue_rock_candy"}};
  lv.cages = {"...", "..c"};
  Play play(lv, 1, false);
  EXPECT_TRUE(play.at(0, 0)->Movable());
  EXPECT_FALSE(play.at(0, 2)->Movable());  // chocolate
  EXPECT_FALSE(play.at(1, 0)->Movable());  // rock candy
  EXPECT_FALSE(play.at(1, 2)->Movable());  // caged
  // Changes the cage's type and leaves the cage object on the cell, so Movable has to look at the
  // type and not just at whether a cage is there.
  play.node(1, 2)->cage->type = CAGE_TYPE::NONE;
  EXPECT_TRUE(play.at(1, 2)->Movable());   // a cage of type NONE does not hold
  // Gives the type written in the level, not the present one: the cell was set as random, so the
  // answer stays random although the piece has since been given a colour.
  EXPECT_EQ(play.at(0, 0)->OriginCookieType(), T::COOKIE_RAMDOM);
  EXPECT_EQ(play.at(0, 1)->OriginCookieType(), T::COOKIE_1);
}

}  // namespace
