// The play scene drawn with the game's own pictures: pieces stand on their cells, an open dialog
// dims what lies behind it, and a scene fade is half-way at a quarter of its time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/board.h"
#include "board/node.h"
#include "engine/sdl/window.h"
#include "engine/world.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "presentation/popup.h"
#include "presentation/transition.h"
#include "tests/game/board_fixture.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/test_world.h"

namespace {

using sdl_test::Rgb;

class PlayScenePixels : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sdl_test::HiddenWindow(360, 640);
    world = sdl_test::GameWorld(*window, data.path());
    world->RegisterScene("Play", [this](engine::World& w) {
      EnsureGameSingletons(w);
      LevelLoader::instance->level = 1;
      LevelLoader::instance->LoadLevelFromText("inline", board_test::LevelJson(level));
      BuildFullPlayScene(w, "Play");
    });
    // No run anywhere, and no mirror or shift of the board gives the same colours.
    level.items = {"rrbrb", "bbrbr", "rbrrb", "brbbr", "rbrbb"};
    level.props = {{"cookies", "1,0,0,0,1,0"}};
    world->LoadSceneNow("Play");
    board = world->Find("Board")->GetComponent<Board>();
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }

  void Frame() {
    world->Step(1.0 / 60);
    window->Render(*world);
    pixels = window->ReadPixels(&width, &height);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
  }
  // The mean colour of a 5 x 5 square of pixels around a point of the game area.
  Rgb Around(engine::Vec2 screen) const {
    const auto area = window->gameArea();
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = static_cast<int>(screen.x) + area.x + dx, y = static_cast<int>(screen.y) + area.y + dy;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        r += pixels[i], g += pixels[i + 1], b += pixels[i + 2], ++n;
      }
    return n ? Rgb{r / n, g / n, b / n} : Rgb{-1, -1, -1};
  }
  engine::Vec2 CellOnScreen(int i, int j) const {
    const Node* node = board->GetNode(i, j);
    return world->camera().WorldToScreen(node->gameObject->LocalToWorld(board->NodeLocalPosition(i, j)));
  }
  // A point of the game area as fractions of its size.
  engine::Vec2 AreaPoint(float fx, float fy) const {
    const auto area = window->gameArea();
    return {fx * area.w, fy * area.h};
  }

  testing_support::TempDir data;
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::World> world;
  board_test::Level level;
  Board* board = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(PlayScenePixels, EachPieceIsDrawnOnItsCell) {
  Run(0.2);  // the grid is built; the goal popup is still growing in the middle
  ASSERT_TRUE(board->GetNode(4, 4));
  Run(4.5);  // the goal popup has gone
  ASSERT_EQ(world->Find("TargetPopup(Clone)"), nullptr);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const Rgb c = Around(CellOnScreen(i, j));
      if (level.items[i][j] == 'r')
        EXPECT_GT(c.r, c.b + 60) << "the red piece of cell (" << i << ", " << j << ") is not there: " << c;
      else
        EXPECT_GT(c.b, c.r + 60) << "the blue piece of cell (" << i << ", " << j << ") is not there: " << c;
    }
}

TEST_F(PlayScenePixels, AnOpenDialogDimsTheSceneBehindIt) {
  Run(1.5);  // the goal popup stands open
  ASSERT_NE(world->Find("TargetPopup(Clone)"), nullptr);
  // Below the dialog, where the background shows.
  const engine::Vec2 p = AreaPoint(0.5f, 0.92f);
  const Rgb dimmed = Around(p);
  Run(3.5);
  ASSERT_EQ(world->Find("TargetPopup(Clone)"), nullptr);
  const Rgb clear = Around(p);
  // The layer is near-black at 60 %: 40 % of the scene shows through.
  const float a = Popup().backgroundColor.a;
  const int dark = static_cast<int>(std::lround(10 * a));
  const Rgb expected{static_cast<int>(std::lround(clear.r * (1 - a))) + dark,
                     static_cast<int>(std::lround(clear.g * (1 - a))) + dark,
                     static_cast<int>(std::lround(clear.b * (1 - a))) + dark};
  EXPECT_TRUE(sdl_test::Near(dimmed, expected, 6)) << "dimmed " << dimmed << ", clear " << clear;
  EXPECT_GT(clear.r + clear.g + clear.b, 200) << "the background there should be light";
}

TEST_F(PlayScenePixels, AFadeIsHalfWayAtAQuarterOfItsTime) {
  Run(4.5);
  const engine::Vec2 p = AreaPoint(0.2f, 0.92f);
  const Rgb before = Around(p);
  // One second: fading in for 0.5 s, the next scene loads, fading out for 0.5 s. Black, so the
  // layer's own colour adds nothing.
  Transition::LoadLevel(*world, "Play", 1.0f, engine::Color::Black());
  Run(0.25);
  const Rgb half = Around(p);
  Run(0.25);
  const Rgb covered = Around(p);
  // At alpha a the background picture covers the black layer, both over the scene:
  // a * picture + (1 - a) * (1 - a) * scene.
  const Rgb expected{(2 * covered.r + before.r) / 4, (2 * covered.g + before.g) / 4, (2 * covered.b + before.b) / 4};
  EXPECT_TRUE(sdl_test::Near(half, expected, 6)) << "half " << half << ", before " << before << ", covered " << covered;
  EXPECT_FALSE(sdl_test::Near(before, covered, 20)) << "the fade should change the picture";
  Run(1.0);
  EXPECT_FALSE(Transition::IsRunning());
}

}  // namespace
