// Pictures are rasterised at the size they are drawn, kept, and shared sensibly while sizes move.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/picture_cache.h"
#include "engine/sprite.h"
#include "tests/sdl/sdl_fixture.h"

namespace sdl_test {
namespace {

using PictureTest = WindowTest;

// Pixels along a row of the sprite that are neither of the two flat colours: a picture drawn from
// a raster of another size smears its edges; one rasterised at the drawn size does not.
int SmearedPixels(const std::vector<uint8_t>& px, int width, int row, int from, int to) {
  int smeared = 0;
  for (int x = from; x < to; ++x) {
    const size_t i = (static_cast<size_t>(row) * width + x) * 4;
    const Rgb c{px[i], px[i + 1], px[i + 2]};
    if (!(c == kRed) && !(c == kBlue)) ++smeared;
  }
  return smeared;
}

TEST_F(PictureTest, ASpriteIsRasterisedAtTheSizeItIsDrawn) {
  for (float units : {2.f, 5.f, 9.f}) {  // 75, 188 and 338 pixels across: not the picture's 100
    SCOPED_TRACE(units);
    engine::GameObject* o = Sprite("Split", "split", {0, 0, 0}, "Default", 0, {units, units});
    Frame();
    Frame();
    const engine::Vec2 left = world->camera().WorldToScreen({-units / 2 + 0.05f, 0, 0});
    const engine::Vec2 right = world->camera().WorldToScreen({units / 2 - 0.05f, 0, 0});
    EXPECT_EQ(At({-units / 4, 0, 0}), kRed);
    EXPECT_EQ(At({units / 4, 0, 0}), kBlue);
    // nanosvg may blend the one column the split falls in; a rescaled raster blends several
    EXPECT_LE(SmearedPixels(pixels, width, static_cast<int>(left.y), static_cast<int>(left.x) + 1,
                            static_cast<int>(right.x)),
              1);
    o->Destroy();
    world->Step(0);
  }
}

TEST_F(PictureTest, PngPicturesDrawToo) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, (content.path() / "flat.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  Sprite("Png", "flat", {1, 1, 0});  // 8 x 8 picture units: 0.08 world units
  Sprite("Big", "flat", {-2, -2, 0}, "Default", 0, {2, 2});
  Frame();
  EXPECT_EQ(At({-2.9f, -2.9f, 0}), kGreen);
  EXPECT_EQ(At({-1.1f, -1.1f, 0}), kGreen);
  EXPECT_EQ(At({-0.9f, -2, 0}), kBlack);
}

TEST_F(PictureTest, AGrowingSizeBorrowsRastersAndASteadyOneGetsItsOwn) {
  Frame();  // makes the renderer
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  uint64_t frame = 1000;
  cache.BeginFrame(++frame);
  const auto* first = cache.Get("split", 40, 40);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 40);
  const long before = cache.stats().rasters;
  // A popup growing in: a new size every frame.
  for (int size = 41; size <= 200; ++size) {
    cache.BeginFrame(++frame);
    const auto* t = cache.Get("split", static_cast<float>(size), static_cast<float>(size));
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->width, size);              // never drawn up from a smaller raster
    EXPECT_LE(t->width, size * 3 / 2 + 1);  // nor down from a much larger one
  }
  const long growing = cache.stats().rasters - before;
  EXPECT_LT(growing, 16) << "one raster per size would be 160";
  // Once it stays at a size, that size gets an exact raster.
  cache.BeginFrame(++frame);
  cache.Get("split", 200, 200);
  cache.BeginFrame(++frame);
  const auto* steady = cache.Get("split", 200, 200);
  EXPECT_EQ(steady->width, 200);
  EXPECT_EQ(steady->height, 200);
}

TEST_F(PictureTest, RastersUnusedForAWhileAreFreed) {
  Frame();
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  cache.framesToKeepUnused = 100;
  cache.BeginFrame(60);
  cache.Get("red", 50, 50);
  cache.Get("blue", 50, 50);
  const size_t live = cache.stats().liveTextures;
  for (uint64_t f = 61; f <= 240; ++f) {
    cache.BeginFrame(f);
    cache.Get("blue", 50, 50);  // still drawn every frame
  }
  EXPECT_EQ(cache.stats().liveTextures, live - 1);
  cache.BeginFrame(241);
  EXPECT_NE(cache.Get("red", 50, 50), nullptr);  // comes back when drawn again
}

TEST(SvgAtSize, SetsTheSizeAndStretchesTheViewBox) {
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height='96' "
      "viewBox=\"0 0 96 96\" preserveAspectRatio=\"xMidYMid\"><path stroke-width=\"3\" d=\"M0 0\"/></svg>";
  const std::string out = engine::sdl::SvgAtSize(svg, 40, 300);
  EXPECT_NE(out.find("<svg width=\"40\" height=\"300\" preserveAspectRatio=\"none\""), std::string::npos) << out;
  EXPECT_EQ(out.find("width=\"96\""), std::string::npos);
  EXPECT_EQ(out.find("height='96'"), std::string::npos);
  EXPECT_EQ(out.find("xMidYMid"), std::string::npos);
  EXPECT_NE(out.find("viewBox=\"0 0 96 96\""), std::string::npos);
  EXPECT_NE(out.find("stroke-width=\"3\""), std::string::npos);  // attributes of other elements stay
  EXPECT_EQ(out.substr(0, 22), "<?xml version=\"1.0\"?>\n");
}

TEST(SvgAtSize, WantsARootElementWithAViewBox) {
  EXPECT_EQ(engine::sdl::SvgAtSize("<svg width=\"10\" height=\"10\"></svg>", 5, 5), "");
  EXPECT_EQ(engine::sdl::SvgAtSize("<svgx viewBox=\"0 0 1 1\"></svgx>", 5, 5), "");
  EXPECT_EQ(engine::sdl::SvgAtSize("no picture here", 5, 5), "");
}

TEST_F(PictureTest, AStretchedSpriteFillsItsWholeRectangle) {
  Sprite("Bar", "split", {0, 0, 0}, "Default", 0, {6, 1});  // six times as wide as tall
  Frame();
  EXPECT_EQ(At({-2.9f, 0.45f, 0}), kRed);
  EXPECT_EQ(At({-0.1f, -0.45f, 0}), kRed);
  EXPECT_EQ(At({0.1f, 0.45f, 0}), kBlue);
  EXPECT_EQ(At({2.9f, -0.45f, 0}), kBlue);
  EXPECT_EQ(At({0, 0.6f, 0}), kBlack);
}

}  // namespace
}  // namespace sdl_test
