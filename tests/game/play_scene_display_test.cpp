// The whole play scene: the board with its top bar, goal panel and dialogs wired in.
#include <gtest/gtest.h>

#include "board/board.h"
#include "core/configure.h"
#include "core/game_data.h"
#include "engine/ui.h"
#include "gameplay/play_scene_display.h"
#include "gameplay/ui_target.h"
#include "gameplay/ui_top.h"
#include "level/level_loader.h"
#include "scenes/install_game.h"
#include "tests/game/board_fixture.h"
#include "tests/game/ui_tap.h"
#include "tests/support/test_world.h"
#include "ui/popup_opener.h"

namespace {

// Builds the real play scene, runs it for stretches of simulated time and checks that the board,
// its goal panel and its popups agree. Every test makes its own FullScene, lets the level's goal
// popup come up or pass, then reads the board's state and looks the popup up by its clone name.
// ShowsText walks an object and its children depth first and wants a whole text equal to the one
// sought, not a part of it. Run times matter: the opening popup is up at 1.0 s and gone by 4.5 s.
bool ShowsText(engine::GameObject* root, const std::string& text) {
  if (auto* t = root->GetComponent<engine::Text>(); t && t->text == text) return true;
  for (engine::GameObject* c : root->children())
    if (ShowsText(c, text)) return true;
  return false;
}

struct FullScene {
  testing_support::TestWorld w;
  Board* board = nullptr;
  FullScene() {
    board_test::MakeBoardSingletons(*w);
    RegisterGameDialogs(*w);
    // The builder is registered under the scene's name before the load asks for it. The load has
    // run it by the time it returns, as the next lookup of "Board" relies on.
    w->RegisterScene(kPlaySceneName, [](engine::World& world) { BuildFullPlayScene(world); });
    w->LoadSceneNow(kPlaySceneName);  // level 0: the board loads level 400
    board = w->Find("Board")->GetComponent<Board>();
  }
};

TEST(PlaySceneDisplay, TheBoardGetsItsDisplayAndDialogs) {
  FullScene s;
  Board& b = *s.board;
  ASSERT_NE(b.UITop, nullptr);
  ASSERT_NE(b.UITarget, nullptr);
  for (engine::GameObject* target : {b.target1, b.target2, b.target3, b.target4}) ASSERT_NE(target, nullptr);
  for (PopupOpener* opener : {b.targetPopup, b.completedPopup, b.winPopup, b.losePopup, b.noMatchesPopup,
                              b.plus5MovesPopup, b.amazingPopup, b.excellentPopup, b.greatPopup})
    ASSERT_NE(opener, nullptr);
  EXPECT_EQ(b.winPopup->popupPrefab, "Prefabs/Popups/WinPopup");

  // The level starts with its goal popup over the board, then takes input.
  s.w.Run(1.0);
  engine::GameObject* goals = s.w->Find("TargetPopup(Clone)");
  ASSERT_NE(goals, nullptr);
  ASSERT_FALSE(LevelLoader::instance->targetText.empty());
  EXPECT_TRUE(ShowsText(goals, LevelLoader::instance->targetText)) << "the goal popup says the level's goal text";
  EXPECT_EQ(b.state, GAME_STATE::OPENING_POPUP);
  // No tap is sent: by 4.5 s in all, the popup has closed by itself and given the board back to
  // the player.
  s.w.Run(3.5);
  EXPECT_EQ(s.w->Find("TargetPopup(Clone)"), nullptr);
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);

  EXPECT_EQ(static_cast<UITop*>(b.UITop)->levelText->text, "Level 400");
  EXPECT_EQ(static_cast<UITop*>(b.UITop)->movesText->text, std::to_string(LevelLoader::instance->moves));
  // Goal slots show the level's amounts; unused slots are hidden.
  EXPECT_EQ(static_cast<UITarget*>(b.UITarget)->target1Amount->text, std::to_string(LevelLoader::instance->target1Amount));
  // The slot that is shown or hidden is the picture's parent, so target4 stays non-null even when
  // the level has no fourth goal.
  EXPECT_EQ(b.target4->parent()->activeSelf(), LevelLoader::instance->target4Type != TARGET_TYPE::NONE);
}

TEST(PlaySceneDisplay, ATapOnTheGoalPanelShowsTheGoalPopupAgainAndSpendsNothing) {
  FullScene s;
  Board& b = *s.board;
  s.w->CreateObject("GameData")->AddComponent<GameData>();
  s.w.Run(4.5);  // the level's own goal popup has come and gone
  ASSERT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);
  // Taken before the first tap, so the comparison at the end covers both reopenings.
  const int moves = b.moveLeft, coins = GameData::instance->GetPlayerCoin(), lives = Configure::instance->life;
  // Counts the popups, since Find hands back a single object and would not reveal a second one of
  // the same name.
  auto openPopups = [&] {
    int open = 0;
    s.w->ForEachObject([&](const engine::GameObject& o) { open += o.name == "TargetPopup(Clone)"; });
    return open;
  };

  ui_tap::Tap(*s.w, b.target1);  // on a goal's picture, inside the panel
  engine::GameObject* popup = s.w->Find("TargetPopup(Clone)");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(ShowsText(popup, LevelLoader::instance->targetText)) << "the same popup as at the start";
  EXPECT_EQ(b.state, GAME_STATE::OPENING_POPUP) << "no swipe while it is up";
  ui_tap::Tap(*s.w, b.target1);  // the next tap closes it rather than opening a second one
  s.w.Run(0.6);
  EXPECT_EQ(openPopups(), 0);
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);

  ui_tap::Tap(*s.w, b.target2);
  s.w.Run(2.9);
  EXPECT_EQ(openPopups(), 1) << "left alone, it stays up for 3 s";
  // 2.9 + 0.7 = 3.6 s, which leaves room for the 3 s on show and the half second a closing popup
  // takes to be removed.
  s.w.Run(0.7);
  EXPECT_EQ(openPopups(), 0);
  EXPECT_EQ(b.state, GAME_STATE::WAITING_USER_SWAP);

  EXPECT_EQ(b.moveLeft, moves);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), coins);
  EXPECT_EQ(Configure::instance->life, lives);
}

TEST(PlaySceneDisplay, TheGoalPanelTakesNoTapWhileTheBoardIsBusy) {
  FullScene s;
  Board& b = *s.board;
  s.w.Run(1.0);  // the level's goal popup is up
  ui_tap::Tap(*s.w, b.target1);
  s.w.Run(3.5);
  EXPECT_EQ(s.w->Find("TargetPopup(Clone)"), nullptr) << "the tap during the opening popup reopened nothing";
  // Set by hand, so the last check also shows that a refused tap leaves the state alone instead of
  // writing OPENING_POPUP over it.
  b.state = GAME_STATE::DESTROYING_ITEMS;  // as while pieces clear
  ui_tap::Tap(*s.w, b.target1);
  EXPECT_EQ(s.w->Find("TargetPopup(Clone)"), nullptr);
  EXPECT_EQ(b.state, GAME_STATE::DESTROYING_ITEMS);
}

TEST(PlaySceneDisplay, GoalIconsSitAboveTheBoardAndInsideTheScreen) {
  FullScene s;
  s.w.Run(0.1);
  const float boardTop = s.board->NodeLocalPosition(0, 0).y + 0.48f;
  const engine::Camera& cam = s.w->camera();
  for (engine::GameObject* target : {s.board->target1, s.board->target2, s.board->target3}) {
    const engine::Vec3 p = target->position();
    EXPECT_GT(p.y, boardTop);
    EXPECT_LT(p.y, cam.orthographicSize);
    // orthographicSize is half the view's height, and times the aspect it gives half the width.
    // Both limits take the camera to be centred on the origin.
    EXPECT_LT(std::abs(p.x), cam.orthographicSize * cam.aspect());
  }
}

}  // namespace
