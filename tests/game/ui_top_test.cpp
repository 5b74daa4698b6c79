// The top bar: level text, score counting, moves, the progress bar with its stars and the cake.
#include <gtest/gtest.h>

#include <set>

#include "core/configure.h"
#include "core/settings.h"
#include "engine/ui.h"
#include "gameplay/ui_top.h"
#include "level/level_loader.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

// Builds a world with a Configure, a LevelLoader for level 7 and a canvas of texts and images,
// wires them into a UITop, then calls that component directly and reads back what the widgets
// hold. Tests change configure or level fields before the first Step, since that first frame is
// where the bar takes its starting values. Score and progress updates finish over several frames,
// so the tests advance the world before checking the final number, fill or star colour.
struct TopBar {
  TestWorld w;
  Configure* configure;
  LevelLoader* level;
  UITop* top;
  engine::Text *levelText, *scoreText, *movesText, *starsText;
  engine::Image *bar, *cake, *star1, *star2, *star3;

  TopBar() {
    configure = w->CreateObject("Configure")->AddComponent<Configure>();
    ApplyConfigureSettings(*configure, Settings::Of(*w));
    level = w->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    level->level = 7;
    level->moves = 20;
    level->score1Star = 1000;
    level->score2Star = 2000;
    level->score3Star = 3000;
    level->cake = 1;
    engine::GameObject* canvas = w->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto text = [&](const char* name) { return w->CreateObject(name, canvas)->AddComponent<engine::Text>(); };
    auto image = [&](const char* name) { return w->CreateObject(name, canvas)->AddComponent<engine::Image>(); };
    levelText = text("Level");
    scoreText = text("Score");
    movesText = text("Moves");
    starsText = text("Stars");
    bar = image("Progress");
    cake = image("Cake");
    star1 = image("Star1");
    star2 = image("Star2");
    star3 = image("Star3");
    // The stars start grey here, so a gold sprite seen later can only have been set while the bar
    // ran.
    for (auto* s : {star1, star2, star3}) s->sprite = "Prefabs/PlayScene/UI/StarGrey";
    top = w->CreateObject("UITop", canvas)->AddComponent<UITop>();
    top->levelText = levelText;
    top->scoreText = scoreText;
    top->movesText = movesText;
    top->starsText = starsText;
    top->progess = bar;
    top->cake = cake;
    top->progressStar1 = star1;
    top->progressStar2 = star2;
    top->progressStar3 = star3;
  }
};

TEST(UITop, FirstRunFillsTheBar) {
  {
    TopBar t;
    t.w->Step(1 / 60.0);
    EXPECT_EQ(t.levelText->text, "Level 7");
    EXPECT_EQ(t.scoreText->text, "0");
    EXPECT_EQ(t.movesText->text, "20");
    EXPECT_EQ(t.cake->sprite, "Cakes/cake_1_1");
    EXPECT_EQ(t.starsText->text, "Stars 0/3");
    EXPECT_EQ(t.bar->fillAmount, 0.f);
  }
  TopBar boosted;  // the singletons are one per run of the game, so one world at a time
  boosted.configure->beginFiveMoves = true;
  boosted.w->Step(1 / 60.0);
  // The level's 20 moves plus 5 for the flag, which was set before the first step.
  EXPECT_EQ(boosted.movesText->text, "25");
}

TEST(UITop, TheBarFillsByBandAndEachStarTurnsGoldHalfASecondLater) {
  struct Case {
    int score;
    float fill;
    int stars;
  };
  TopBar t;
  t.w->Step(1 / 60.0);
  // Each band covers about a third of the bar. A score of 500 is halfway through the first
  // (0.165), 1500 halfway through the second (0.33 + 0.165 = 0.495), and 3500 lies past the last
  // threshold of 3000, so the bar is full.
  for (const Case c : {Case{500, 0.165f, 0}, Case{1500, 0.495f, 1}, Case{2500, 0.83f, 2}, Case{3500, 1.0f, 3}}) {
    t.top->UpdateProgressBar(c.score);
    EXPECT_NEAR(t.top->progress, c.fill, 1e-5) << c.score;
    EXPECT_EQ(t.starsText->text, "Stars " + std::to_string(c.stars) + "/3") << c.score;
    // The fill is animated: at 0.25 s it only has to have left zero, and at 0.55 s in total it
    // must rest on the target.
    t.w.Run(0.25);
    EXPECT_GT(t.bar->fillAmount, 0.f);
    t.w.Run(0.3);
    EXPECT_NEAR(t.bar->fillAmount, c.fill, 1e-5) << c.score;
  }
  EXPECT_EQ(t.cake->sprite, "Cakes/cake_1_4");
  for (auto* s : {t.star1, t.star2, t.star3}) EXPECT_EQ(s->sprite, "Prefabs/PlayScene/UI/StarGold");
}

TEST(UITop, AJumpOverABandSkipsItsCelebration) {
  TopBar t;
  t.w->Step(1 / 60.0);
  t.top->UpdateProgressBar(900);
  std::set<std::string> cakes;
  // From 900, below the first threshold, to 2100, above the second, with no frame in between: the
  // band from 1000 to 2000 is never entered.
  t.top->UpdateProgressBar(2100);
  cakes.insert(t.cake->sprite);
  t.w.Run(0.4);
  EXPECT_EQ(t.star2->sprite, "Prefabs/PlayScene/UI/StarGrey");  // not yet: gold after `duration`
  t.w.Run(0.2);
  cakes.insert(t.cake->sprite);
  EXPECT_EQ(t.star2->sprite, "Prefabs/PlayScene/UI/StarGold");
  EXPECT_EQ(t.star1->sprite, "Prefabs/PlayScene/UI/StarGrey");
  EXPECT_EQ(cakes, (std::set<std::string>{"Cakes/cake_1_3"}));
  EXPECT_EQ(t.starsText->text, "Stars 2/3");
  // Scoring inside the band again does not celebrate twice.
  EXPECT_TRUE(t.top->greeting2);
  EXPECT_FALSE(t.top->greeting1);
}

TEST(UITop, TheScoreCountsUpThroughIntermediateNumbersAndEndsExactly) {
  TopBar t;
  t.w->Step(1 / 60.0);
  t.top->UpdateScoreAmount(250);
  std::set<std::string> shown;
  // Forty frames are about 0.67 s, enough for the count to finish. More than ten different texts
  // show that it passed through numbers in between.
  for (int i = 0; i < 40; ++i) {
    t.w->Step(1 / 60.0);
    shown.insert(t.scoreText->text);
  }
  EXPECT_GT(shown.size(), 10u);
  EXPECT_EQ(t.scoreText->text, "250");
  EXPECT_EQ(t.top->start, 250);
  // Overlapping counts: the last one to end leaves the latest score.
  t.top->UpdateScoreAmount(300);
  t.w.Run(0.2);
  t.top->UpdateScoreAmount(420);
  t.w.Run(0.7);
  EXPECT_EQ(t.scoreText->text, "420");
}

TEST(UITop, MovesCountDownNeverBelowZeroAndKeepPlayingShowsFive) {
  TopBar t;
  t.level->moves = 2;
  t.w->Step(1 / 60.0);
  // Three calls against a level of 2 moves must end on 0, not -1, in both the text and the
  // counter.
  t.top->DecreaseMoves(true);
  t.top->DecreaseMoves(false);
  t.top->DecreaseMoves(true);
  EXPECT_EQ(t.movesText->text, "0");
  EXPECT_EQ(t.top->moves, 0);
  t.top->Set5Moves();
  EXPECT_EQ(t.movesText->text, "5");
  EXPECT_EQ(t.top->moves, 5);
  // The ring effect showed at the moves text (pool instances exist and play).
  int rings = 0;
  t.w->ForEachObject([&](const engine::GameObject& o) { rings += o.name == "Moves Ring"; });
  EXPECT_GE(rings, 1);
}

}  // namespace
