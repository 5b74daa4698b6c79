// The play scene drawn with the game's own pictures: pieces stand on their cells, an open dialog
// dims what lies behind it, and a scene fade is half-way at a quarter of its time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"
#include "core/configure.h"
#include "engine/sdl/window.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "gameplay/play_scene_display.h"
#include "level/level_loader.h"
#include "tests/game/board_fixture.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/test_world.h"
#include "ui/popup.h"
#include "ui/transition.h"

namespace {

using sdl_test::Rgb;

class PlayScenePixels : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sdl_test::HiddenWindow(windowWidth, windowHeight);
    world = sdl_test::GameWorld(*window, data.path());
    board_test::MakeBoardSingletons(*world);
    RegisterGameDialogs(*world);
    world->RegisterScene("Play", [this](engine::World& w) {
      LevelLoader::instance->level = 2;  // past the first: no tutorial hand over the pieces
      LevelLoader::instance->LoadLevelFromText("inline", board_test::LevelJson(level));
      BuildFullPlayScene(w);
    });
    // No run anywhere, and no mirror or shift of the board gives the same colours.
    level.items = {"rrbrb", "bbrbr", "rbrrb", "brbbr", "rbrbb"};
    level.props = {{"cookies", "1,0,0,0,1,0"}};
    Shape(level);
    world->LoadSceneNow("Play");
    board = world->Find("Board")->GetComponent<Board>();
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }
  virtual void Shape(board_test::Level&) {}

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
  // The mean colour of a rectangle of the game area, in screen pixels.
  Rgb Mean(engine::Vec2 from, engine::Vec2 to) const {
    const auto area = window->gameArea();
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(std::min(from.y, to.y)); y <= static_cast<int>(std::max(from.y, to.y)); ++y)
      for (int x = static_cast<int>(std::min(from.x, to.x)); x <= static_cast<int>(std::max(from.x, to.x)); ++x) {
        const size_t i = (static_cast<size_t>(y + area.y) * width + x + area.x) * 4;
        r += pixels[i], g += pixels[i + 1], b += pixels[i + 2], ++n;
      }
    return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Rgb{-1, -1, -1};
  }
  // What shows of a cell around its piece: the strips along its top and left edges.
  Rgb Margin(int i, int j) const {
    const float u = world->camera().pixelsPerUnit();
    const engine::Vec2 c = CellOnScreen(i, j);
    const Rgb top = Mean({c.x - 0.3f * u, c.y - 0.465f * u}, {c.x + 0.3f * u, c.y - 0.425f * u});
    const Rgb left = Mean({c.x - 0.465f * u, c.y - 0.3f * u}, {c.x - 0.425f * u, c.y + 0.3f * u});
    return {(top.r + left.r) / 2, (top.g + left.g) / 2, (top.b + left.b) / 2};
  }
  // The board's frame drawn or not.
  void ShowFrame(bool shown) {
    world->ForEachObject([&](engine::GameObject& o) {
      if (auto* sprite = o.GetComponent<engine::SpriteRenderer>(); sprite && sprite->sortingLayer == "Border")
        sprite->enabled = shown;
    });
  }
  // A point of the game area as fractions of its size.
  engine::Vec2 AreaPoint(float fx, float fy) const {
    const auto area = window->gameArea();
    return {fx * area.w, fy * area.h};
  }

  int windowWidth = 360, windowHeight = 640;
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

// Ice of one, two and three layers, each on a light and on a dark tile, beside plain cells of
// both tile colours in the same row (tiles alternate like a chessboard). None of the strips
// measured lies by the board's edge, where the frame covers the outermost pixels of a cell.
class IcePixels : public PlayScenePixels {
 protected:
  void Shape(board_test::Level& lv) override {
    lv.items = {"rrbrbr", "bbrbrb", "rbrrbr", "brbbrb", "rbrbbr"};
    lv.ice = {"......", ".123..", ".123.."};
  }
};

double Distance(Rgb a, Rgb b) { return std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b))); }

TEST_F(IcePixels, EveryLayerCountShowsPlainlyOnBothTileColours) {
  Run(4.5);  // the goal popup has gone
  for (int row = 1; row <= 2; ++row) {
    // Columns 1 to 3 hold the layers; 4 and 5 are plain, one of each tile colour.
    const Rgb plain[2] = {Margin(row, 4), Margin(row, 5)};  // the tile colours of even and odd layers
    Rgb layer[4];
    for (int k = 1; k <= 3; ++k) layer[k] = Margin(row, k);
    for (int k = 1; k <= 3; ++k) {
      const Rgb& ground = plain[k % 2];  // the plain cell of the same tile colour
      EXPECT_GT(Distance(layer[k], ground), 90) << "layer " << k << " on row " << row << ": " << layer[k]
                                                << " beside the bare tile " << ground;
      EXPECT_GT(layer[k].b, layer[k].r + 40) << "layer " << k << " should read as ice (blue): " << layer[k];
    }
    for (int k = 2; k <= 3; ++k)
      EXPECT_GT(Distance(layer[k], layer[k - 1]), 35) << "layers " << k - 1 << " and " << k << " on row " << row
                                                      << ": " << layer[k - 1] << " and " << layer[k];
  }
}

// The board's top steps down: no cells at (0, 0) and (0, 1). Pieces come in from above into
// (1, 0) and slide from (0, 2) down into (1, 1), past the corner of the frame: they show
// neither over the frame nor where there is no cell.
class SteppedTopPixels : public PlayScenePixels {
 protected:
  SteppedTopPixels() { windowWidth = 720, windowHeight = 1280; }  // a pixel per hundredth of a unit
  void Shape(board_test::Level& lv) override {
    lv.tiles = {"##...", ".....", ".....", ".....", "....."};
    lv.items[0] = "--brb";
  }
  Rgb Pixel(size_t k) const { return {pixels[4 * k], pixels[4 * k + 1], pixels[4 * k + 2]}; }
  // The pixels of the square of a missing cell of the top row, found from the two cells below it.
  std::vector<size_t> MissingCell(int j) const {
    const engine::Vec2 below = CellOnScreen(1, j), step = below - CellOnScreen(2, j);
    const engine::Vec2 c = below + step;
    const float half = std::abs(step.y) / 2;
    const auto area = window->gameArea();
    std::vector<size_t> out;
    for (int y = static_cast<int>(c.y - half); y < static_cast<int>(c.y + half); ++y)
      for (int x = static_cast<int>(c.x - half); x < static_cast<int>(c.x + half); ++x)
        out.push_back(static_cast<size_t>(y + area.y) * width + x + area.x);
    return out;
  }
};

TEST_F(SteppedTopPixels, PiecesComingInPassUnderTheFrame) {
  Configure::instance->showHint = false;  // no shake turns a piece at rest
  Run(4.5);
  ASSERT_EQ(world->Find("TargetPopup(Clone)"), nullptr);
  // The frame's own pixels: those that change plainly when it is not drawn (an edge pixel the
  // frame only half covers shows some of what lies under it, piece or tile).
  ShowFrame(false);
  Frame();
  const std::vector<uint8_t> bare = pixels;
  ShowFrame(true);
  Frame();
  const std::vector<uint8_t> rest = pixels;
  std::vector<size_t> frame;
  for (size_t k = 0; 4 * k < rest.size(); ++k)
    if (!sdl_test::Near({bare[4 * k], bare[4 * k + 1], bare[4 * k + 2]}, Pixel(k), 60)) frame.push_back(k);
  ASSERT_GT(frame.size(), 1000u);

  // A new piece half-way into (1, 0) from above; the piece of (0, 2) half-way down its slide into
  // (1, 1), whose own piece has gone.
  Item* entering = board->GetNode(1, 0)->item.get();
  Item* sliding = board->GetNode(0, 2)->item.get();
  ASSERT_TRUE(entering && sliding);
  entering->gameObject->transform.localPosition = board->NodeLocalPosition(1, 0) + engine::Vec3(0, 0.48f, 0);
  sliding->gameObject->transform.localPosition =
      (board->NodeLocalPosition(0, 2) + board->NodeLocalPosition(1, 1)) * 0.5f;
  board->GetNode(1, 1)->item->gameObject->SetActive(false);
  // Drawn at the same moment as the picture at rest, so nothing else of the scene has moved.
  window->Render(*world);
  pixels = window->ReadPixels(&width, &height);
  auto changed = [&](const std::vector<size_t>& where) {
    int n = 0;
    for (size_t k : where) n += sdl_test::Near(Pixel(k), {rest[4 * k], rest[4 * k + 1], rest[4 * k + 2]}, 30) ? 0 : 1;
    return n;
  };
  EXPECT_EQ(changed(frame), 0) << "frame pixels drawn over by a piece, of " << frame.size();
  for (int j : {0, 1}) EXPECT_EQ(changed(MissingCell(j)), 0) << "a piece shows where cell (0, " << j << ") is missing";
}

}  // namespace
