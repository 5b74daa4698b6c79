// Pictures are rasterised at the size they are drawn, kept, and shared sensibly while sizes move.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

#include "engine/sdl/mixer_audio.h"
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

// Pictures, the window's icon and sounds read only regular files: a pipe in a content file's place
// is refused at once instead of hanging the game.
TEST_F(PictureTest, APipeInTheContentIsRefusedWithoutWaitingOnIt) {
  Frame();  // makes the renderer
  struct Case {
    const char* file;
    std::function<void()> read;
  };
  const Case cases[] = {
      {"pipe.png", [this] { EXPECT_EQ(window->scene()->pictures().Get("pipe", 10, 10), nullptr); }},
      {"size.png", [this] { EXPECT_EQ(world->resources().PictureSize("size"), engine::Vec2{}); }},
      {"icon.png", [this] { EXPECT_FALSE(window->SetIcon(content.path() / "icon.png")); }},
      {"Sounds/pipe.wav", [this] { EXPECT_EQ(world->resources().LoadClip("pipe")->length, 0.f); }},
      {"Sounds/played.wav", [this] {
         std::string why;
         auto device = engine::sdl::MixerAudioDevice::Open(&why);
         ASSERT_NE(device, nullptr) << why;
         EXPECT_EQ(device->Play({"played", content.path() / "Sounds/played.wav", 1}, 1, false), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::LogCapture log;
    EXPECT_TRUE(ReturnsWithoutWaitingOnAPipe(content.path() / c.file, c.read));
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

// A frame looked at twice: the first look notes the rasters it needs and gets nothing for them,
// they are made together, and the second look gets each at its size; a frame with nothing new
// needs no second look.
TEST_F(PictureTest, RastersNotedOnAFirstLookAreMadeTogetherForTheSecond) {
  Frame();
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  const long before = cache.stats().rasters;
  cache.BeginFrame(5000);
  cache.BeginCollecting();
  EXPECT_EQ(cache.Get("split", 300, 420), nullptr);
  EXPECT_EQ(cache.Get("red", 40, 40), nullptr);
  EXPECT_EQ(cache.Get("split", 300, 420), nullptr);  // noted once
  EXPECT_EQ(cache.stats().rasters, before);
  EXPECT_TRUE(cache.RasteriseNoted());
  const auto* split = cache.Get("split", 300, 420);
  const auto* red = cache.Get("red", 40, 40);
  ASSERT_NE(split, nullptr);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(split->width, 300);
  EXPECT_EQ(split->height, 420);
  EXPECT_EQ(red->width, 40);
  EXPECT_EQ(cache.stats().rasters, before + 2);
  cache.BeginFrame(5001);
  cache.BeginCollecting();
  EXPECT_NE(cache.Get("split", 300, 420), nullptr);
  EXPECT_FALSE(cache.RasteriseNoted());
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

// A large raster is made in bands, each the picture with its view box cut to the band's rows:
// stitched, they give the picture whole, with no row out of place and no seam.
TEST(SvgAtSize, ABandIsThePictureCutToItsRows) {
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox='10 20 100 400'><rect/></svg>";
  const std::string band = engine::sdl::SvgAtSize(svg, 50, 200, 60, 40);
  // 2 view box units a row: rows 60 to 100 are y 140 to 220.
  EXPECT_NE(band.find("width=\"50\" height=\"40\" preserveAspectRatio=\"none\" viewBox=\"10 140 100 80\""),
            std::string::npos)
      << band;
  EXPECT_EQ(band.find("viewBox='10 20 100 400'"), std::string::npos);
  EXPECT_EQ(engine::sdl::SvgAtSize("<svg viewBox='0 0 oops 1'></svg>", 5, 5, 0, 2), "");
}

TEST(PictureBands, AllBandsTogetherAreThePictureRasterisedWhole) {
  // Thin stripes across the height (a row out of place shows at once), a gradient and a circle
  // crossing the bands' edges.
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 300 900\"><defs><radialGradient id=\"g\" "
      "gradientUnits=\"userSpaceOnUse\" cx=\"150\" cy=\"400\" r=\"500\"><stop offset=\"0%\" stop-color=\"#FFF3D6\"/>"
      "<stop offset=\"100%\" stop-color=\"#E8894A\"/></radialGradient></defs>"
      "<rect width=\"300\" height=\"900\" fill=\"url(#g)\"/>";
  for (int y = 0; y < 900; y += 14) svg += "<rect x=\"0\" y=\"" + std::to_string(y) + "\" width=\"120\" height=\"7\" fill=\"#102030\"/>";
  svg += "<circle cx=\"210\" cy=\"450\" r=\"80\" fill=\"#30A040\"/></svg>";
  ASSERT_EQ(SDL_Init(0), 0);
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{300, 900}, {457, 811}, {120, 360}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::vector<uint8_t> banded = engine::sdl::RasteriseSvgInBands(svg, w, h);
    ASSERT_EQ(banded.size(), static_cast<size_t>(w) * h * 4);
    const std::string whole = engine::sdl::SvgAtSize(svg, w, h);
    SDL_Surface* s = IMG_LoadSVG_RW(SDL_RWFromConstMem(whole.data(), static_cast<int>(whole.size())));
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    long differ = 0;
    int largest = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w * 4; ++x) {
        const int a = banded[static_cast<size_t>(y) * w * 4 + x];
        const int b = static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x];
        differ += a != b;
        largest = std::max(largest, std::abs(a - b));
      }
    SDL_FreeSurface(rgba);
    // The same up to the rounding of the cut view box at a few edge pixels.
    EXPECT_LE(largest, 24) << engine::sdl::RasterBands(w, h) << " bands";
    EXPECT_LT(differ, static_cast<long>(w) * h * 4 / 100);
  }
  EXPECT_GT(engine::sdl::RasterBands(457, 811), 1);
  EXPECT_EQ(engine::sdl::RasterBands(120, 360), 1);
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


TEST_F(PictureTest, SmallPicturesShareAnAtlasAndLargeOnesHaveTheirOwnTexture) {
  Frame();
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  cache.BeginFrame(10);
  const engine::sdl::TextureView red = *cache.Get("red", 40, 40);
  const engine::sdl::TextureView blue = *cache.Get("blue", 60, 30);
  const engine::sdl::TextureView big = *cache.Get("green", 400, 400);
  EXPECT_EQ(red.texture, blue.texture);
  EXPECT_GT(red.textureWidth, red.width);
  EXPECT_NE(big.texture, red.texture);
  EXPECT_EQ(big.textureWidth, 400);
  EXPECT_EQ(cache.stats().atlasPages, 1u);
}

TEST_F(PictureTest, APictureDrawnLargerThanItsRasterShowsOnlyThatPicture) {
  Frame();
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  cache.pixelBudget = 0;  // only the first raster of each picture: the rest is drawn scaled
  // Red and blue side by side in the atlas, both small.
  Sprite("Red", "red", {0, 0, 0}, "Default", 0, {1, 1});
  Sprite("Blue", "blue", {3, 0, 0}, "Default", 0, {1, 1});
  Frame();
  Frame();
  engine::GameObject* grown = world->Find("Red");
  grown->transform.localScale = {4, 4, 1};
  Frame();
  Frame();
  const float ppu = world->camera().pixelsPerUnit();
  const engine::Vec2 c = world->camera().WorldToScreen({0, 0, 0});
  // Inside the sprite, a pixel's width from its edge: all red, nothing of its neighbour.
  int blueish = 0, red = 0, all = 0;
  for (int dy = static_cast<int>(-2 * ppu) + 1; dy < static_cast<int>(2 * ppu) - 1; ++dy)
    for (int dx = static_cast<int>(-2 * ppu) + 1; dx < static_cast<int>(2 * ppu) - 1; ++dx) {
      const Rgb p = AtScreen(c.x + dx, c.y + dy);
      blueish += p.b > 0 ? 1 : 0;
      red += Near(p, kRed, 2) ? 1 : 0;
      ++all;
    }
  EXPECT_EQ(blueish, 0);
  EXPECT_EQ(red, all);
}

TEST_F(PictureTest, AnAtlasRasterIsFramedByACopyOfItsEdge) {
  // A GPU sampling a scaled picture reads half a texel beyond it: that must be the picture's own
  // edge, not transparency or the next picture.
  Frame();
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  cache.BeginFrame(10);
  const engine::sdl::TextureView red = *cache.Get("split", 40, 40);  // red left, blue right
  ASSERT_GT(red.textureWidth, red.width);
  SDL_Renderer* r = window->sdlRenderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect page{0, 0, red.textureWidth, red.textureHeight};
  SDL_RenderCopy(r, red.texture, nullptr, &page);
  pixels = window->ReadPixels(&width, &height);
  ASSERT_LT(red.x + red.width, width);
  const int mid = red.y + red.height / 2;
  EXPECT_EQ(AtScreen(red.x - 1, mid), kRed);
  EXPECT_EQ(AtScreen(red.x + red.width, mid), kBlue);
  EXPECT_EQ(AtScreen(red.x + 2, red.y - 1), kRed);
  EXPECT_EQ(AtScreen(red.x + red.width - 2, red.y + red.height), kBlue);
}

TEST_F(PictureTest, WhenTheAtlasIsFullPicturesNotDrawnLatelyMakeRoom) {
  Frame();
  engine::sdl::PictureCache& cache = window->scene()->pictures();
  uint64_t frame = 100;
  const char* names[] = {"red", "blue", "green", "white", "split"};
  const int side = cache.atlasLargest();
  // Pictures at many sizes, each held for two frames (so each gets its own raster), until every
  // page is taken, and twenty more after that.
  int made = 0, afterFull = 0;
  for (int i = 0; afterFull < 20 && i < 2000; ++i, ++made) {
    const char* name = names[i % 5];
    // a size of its own for each picture, none smaller than three quarters of the largest
    const float w = static_cast<float>(side - (i / 5) % (side / 4)), h = static_cast<float>(side - (i / 5) / (side / 4));
    const engine::sdl::TextureView* t = nullptr;
    for (int steady = 0; steady < 2; ++steady) {
      cache.BeginFrame(++frame);
      t = cache.Get(name, w, h);
      ASSERT_NE(t, nullptr);
    }
    ASSERT_EQ(t->width, static_cast<int>(w));
    if (cache.stats().atlasPages == static_cast<size_t>(cache.atlasPageLimit())) ++afterFull;
  }
  EXPECT_EQ(cache.stats().atlasPages, static_cast<size_t>(cache.atlasPageLimit()));
  EXPECT_LT(cache.stats().liveTextures, static_cast<size_t>(made));  // some made way
  // One drawn a moment ago comes back whole when asked again.
  cache.BeginFrame(++frame);
  const auto* again = cache.Get(names[0], static_cast<float>(side), static_cast<float>(side));
  ASSERT_NE(again, nullptr);
  EXPECT_GE(again->width, side);
}

TEST_F(PictureTest, ASecondRunDrawsTheSamePixelsFromTheRastersTheFirstKept) {
  testing_support::TempDir cache;
  Sprite("Split", "split", {0, 0, 0}, "Default", 0, {3, 3});
  Sprite("Red", "red", {2, 2, 0});
  std::vector<uint8_t> firstRun;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    engine::sdl::WindowOptions options;
    options.width = windowWidth;
    options.height = windowHeight;
    options.hidden = options.software = true;
    options.rasterCache = cache.path();
    window.reset();  // the first run's rasters are on disk once its window is gone
    window = std::make_unique<engine::sdl::Window>(options);
    window->FitCamera(*world);
    Frame();
    const auto stats = window->scene()->pictures().stats();
    EXPECT_EQ(stats.rasters, 2);
    EXPECT_EQ(stats.rastersFromDisk, run == 0 ? 0 : 2);
    if (run == 0) firstRun = pixels;
  }
  EXPECT_EQ(pixels, firstRun);
  EXPECT_EQ(At({-0.75f, 0, 0}), kRed);
  EXPECT_EQ(At({0.75f, 0, 0}), kBlue);
}

}  // namespace
}  // namespace sdl_test
