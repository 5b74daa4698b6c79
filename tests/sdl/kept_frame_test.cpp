// Drawing only what changed gives the same pixels as drawing every frame whole: one world drawn
// both ways through a sequence of changes, by SDL's software renderer on two surfaces (and, built
// as gl_frame_tests, by OpenGL in two hidden windows of SDL's offscreen video driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/particles.h"
#include "engine/sdl/changed_area.h"
#include "engine/sdl/kept_frame.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/test_world.h"

namespace sdl_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::sdl::DrawnQuad;
using engine::sdl::PixelRect;

// Thin stripes both ways, some see-through: a picture shifted or scaled by a pixel shows it.
std::string StripesSvg() {
  // The upright stripes repeat every 6 units and the level ones every 8. The level ones are half
  // see-through and lie over the others, so blending is part of the picture being compared.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">";
  svg += "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#203040\"/>";
  for (int i = 0; i < 100; i += 6)
    svg += "<rect x=\"" + std::to_string(i) + "\" y=\"0\" width=\"3\" height=\"100\" fill=\"#FFB020\"/>";
  for (int i = 0; i < 100; i += 8)
    svg += "<rect x=\"0\" y=\"" + std::to_string(i) + "\" width=\"100\" height=\"2\" fill=\"#40E0FF\" fill-opacity=\"0.5\"/>";
  return svg + "</svg>";
}

// Holds one world and two ways of drawing it. The way named kept redraws what changed; the way
// named whole is the reference and is made to start afresh each frame. Frame steps the world once,
// draws it both ways and compares the pixels, so a test just changes the world between calls.
class KeptFrameTest : public ::testing::Test {
 protected:
  // Wider than the game's 9:16, so that bars stand at the sides.
  static constexpr int kWidth = 420, kHeight = 640;

  // Has a surface in the software build or a window in the OpenGL build; the other stays null. The
  // scene and the kept frame both work through the renderer and must be gone before it is
  // destroyed.
  struct Way {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::SceneRenderer> scene;
    std::unique_ptr<engine::sdl::KeptFrame> kept;
  };

  // The order matters: the pictures are written before the world that is pointed at their folder,
  // and the world exists before MakeWay, which takes its resources.
  void SetUp() override {
    Write(content.path() / "stripes.svg", StripesSvg());
    Write(content.path() / "red.svg", FlatSvg("#FF0000"));
    Write(content.path() / "blue.svg", FlatSvg("#0000FF"));
    Write(content.path() / "split.svg", SplitSvg());
    Write(content.path() / "Effects/dot.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
          "<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"#FFFFFF\"/></svg>");
    // Both ends of the lifetime are 1.0, so all 12 particles end together, about 60 frames after
    // the start. The frame counts of the particle steps in the test below depend on that.
    Write(content.path() / "Effects/Burst.json",
          R"({"sprite": "Effects/dot.svg", "count": 12, "lifetime": [1.0, 1.0], "speed": [1.5, 1.5],
              "size": [0.3, 0.3], "gravity": 0, "colors": ["#00FF00"], "fade": true, "pool": 2})");
    engine::WorldConfig config;
    config.contentDir = content.path();
    config.dataDir = data.path();
    world = std::make_unique<engine::World>(std::move(config));
    // For 420 x 640 this is 360 x 640 at x = 30: 640 * 9 / 16 = 360, with 30 pixels of bar on each
    // side.
    area = engine::sdl::GameArea(kWidth, kHeight);
    engine::sdl::FitCamera(world->camera(), area);
    MakeWay(kept, true);
    // OpenGL draws into a texture upside down, and its rule for which pixel an edge through a
    // pixel's centre covers turns with it: a few edge pixels of turned quads come out unlike those
    // drawn straight onto the window. The comparison there is with whole frames drawn into the
    // kept texture as well; the software renderer draws the same pixels either way.
#ifdef KEPT_FRAME_GL
    MakeWay(whole, true);
#else
    MakeWay(whole, false);
#endif
  }

  // A skip or a failed assertion in here leaves this function alone: SetUp still goes on to the
  // next call. GoogleTest then passes over the test body but runs TearDown, so a Way may be half
  // made by then.
  void MakeWay(Way& way, bool keeps) {
#ifdef KEPT_FRAME_GL
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    way.window = SDL_CreateWindow("kept frame", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!way.window) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    way.renderer = SDL_CreateRenderer(way.window, -1, SDL_RENDERER_ACCELERATED);
    if (!way.renderer) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(way.renderer, &info);
    // A software renderer would pass without trying OpenGL at all, so the test is skipped instead.
    if (info.flags & SDL_RENDERER_SOFTWARE) GTEST_SKIP() << "the renderer is " << info.name;
#else
    way.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(way.surface, nullptr) << SDL_GetError();
    // The renderer draws into the surface without owning it, so the surface has to outlive it and
    // is freed separately in TearDown.
    way.renderer = SDL_CreateSoftwareRenderer(way.surface);
    ASSERT_NE(way.renderer, nullptr) << SDL_GetError();
#endif
    way.scene = std::make_unique<engine::sdl::SceneRenderer>(way.renderer, world->resources());
    way.kept = std::make_unique<engine::sdl::KeptFrame>(way.renderer, keeps);
  }

  // Reads the whole output, bars included, as one 32-bit value a pixel; the pitch is kWidth * 4
  // bytes. The check is an EXPECT because a fatal assertion can't be used in a function that
  // returns a value.
  static std::vector<Uint32> Pixels(const Way& way) {
    std::vector<Uint32> pixels(static_cast<size_t>(kWidth) * kHeight);
    EXPECT_EQ(SDL_RenderReadPixels(way.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0)
        << SDL_GetError();
    return pixels;
  }

  // Takes things down in the reverse of the order they were made: the users of the renderer, the
  // renderer, then the surface or window under it. The world goes last because both scenes were
  // built on its resources. The null checks cover a setup that stopped early.
  void TearDown() override {
    for (Way* way : {&kept, &whole}) {
      way->kept.reset();
      way->scene.reset();
      if (way->renderer) SDL_DestroyRenderer(way->renderer);
      if (way->surface) SDL_FreeSurface(way->surface);
      if (way->window) SDL_DestroyWindow(way->window);
    }
    world.reset();
  }

  GameObject* Sprite(const std::string& name, const std::string& picture, Vec3 at, const std::string& layer,
                     Vec2 drawSize = {}) {
    GameObject* o = world->CreateObject(name);
    o->transform.localPosition = at;
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = picture;
    sr->sortingLayer = layer;
    sr->drawSize = drawSize;
    return o;
  }

  // Steps the world and draws the frame both ways; says where the two pictures differ.
  void Frame() {
    // One step serves both drawings. A step between them would move things on and make the
    // pictures differ for no fault of the drawing.
    world->Step(1.0 / 60);
    // Makes the reference draw everything again. In the OpenGL build it keeps a texture as well,
    // and without this it would take the same short cuts as the way under test.
    whole.kept->Forget();
    for (Way* way : {&kept, &whole}) way->kept->Render(*way->scene, *world, area, bars);
    const std::vector<Uint32> a = Pixels(kept), b = Pixels(whole);
    long differ = 0;
    size_t first = 0;
    for (size_t i = 0; i < a.size(); ++i)
      if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF) && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0) << differ << " pixels differ, the first at " << first % kWidth << ", " << first / kWidth;
  }
  const engine::sdl::SceneRenderer::FrameStats& keptStats() const { return kept.scene->lastFrame(); }

  testing_support::TempDir content, data;
  std::unique_ptr<engine::World> world;
  PixelRect area;
  engine::Color bars{0.09f, 0.05f, 0.03f, 1};
  Way kept, whole;
};

TEST_F(KeptFrameTest, DrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
  Sprite("Background", "stripes", {0, 0, 0}, "Background", {9.6f, 17});
  for (int i = 0; i < 6; ++i) Sprite("Tile", "split", {-3.f + i * 0.96f, 4, 0}, "Tile", {0.96f, 0.96f});
  GameObject* mover = Sprite("Mover", "stripes", {0.3f, 1.1f, 0}, "Item", {1.3f, 1.3f});
  Sprite("Above", "blue", {0.9f, 0.6f, 0}, "Effect", {0.8f, 0.8f});
  // Partly off the left edge, so that its copy is cut by the game area however it is drawn.
  GameObject* grower = Sprite("Grower", "stripes", {-4.4f, -1, 0}, "Item", {1.1f, 1.1f});
  GameObject* appearing = Sprite("Appearing", "red", {2.5f, 2.5f, 0}, "Item", {0.7f, 0.7f});
  appearing->SetActive(false);
  GameObject* leaving = Sprite("Leaving", "red", {-2.5f, 2.5f, 0}, "Item", {0.7f, 0.7f});

  GameObject* mask = world->CreateObject("Mask");
  mask->transform.localPosition = {-1.5f, -4, 0};
  mask->AddComponent<engine::SpriteMask>()->size = {2.4f, 2.4f};
  GameObject* masked = Sprite("Masked", "stripes", {-2.1f, -3.6f, 0}, "Item", {1.2f, 1.2f});
  masked->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  GameObject* turned = Sprite("Turned", "stripes", {-0.9f, -4.5f, 0}, "Item", {1.2f, 1.2f});
  turned->transform.localEulerAngles = {0, 0, 20};
  turned->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::VisibleInsideMask;

  GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* label = world->CreateObject("Score", canvas);
  label->transform.localPosition = {-120, 520, 0};
  label->size = {300, 60};
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Score 10";
  text->fontSize = 40;
  GameObject* dial = world->CreateObject("Dial", canvas);
  dial->transform.localPosition = {200, -420, 0};
  dial->size = {120, 120};
  auto* fill = dial->AddComponent<engine::Image>();
  fill->sprite = "stripes";
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  fill->fillAmount = 0.3f;
  GameObject* panel = world->CreateObject("Panel", canvas);
  panel->transform.localPosition = {150, 200, 0};
  panel->size = {160, 90};
  auto* plate = panel->AddComponent<engine::Image>();
  plate->color = {1, 1, 1, 0.8f};

  enum Expect { Whole, Nothing, Part };
#ifdef KEPT_FRAME_GL
  constexpr bool kTextureKept = true;
#else
  constexpr bool kTextureKept = false;
#endif
  struct Step {
    const char* what;
    std::function<void()> change;
    Expect expect;
    int frames = 1;
  };
  const Step steps[] = {
      {"the picture was lost", [&] { kept.kept->Forget(); }, Whole},
      {"nothing changes", [] {}, Nothing},
      {"a sprite moves under another", [&] { mover->transform.localPosition += Vec3{0.37f, -0.21f, 0}; }, Part},
      {"it moves again by less than a pixel", [&] { mover->transform.localPosition += Vec3{0.021f, 0.011f, 0}; }, Part},
      {"a sprite at the edge grows", [&] { grower->transform.localScale = {1.37f, 1.37f, 1}; }, Part},
      {"and grows again", [&] { grower->transform.localScale = {1.52f, 1.41f, 1}; }, Part},
      {"a text changes", [&] { text->text = "Score 1250"; }, Part},
      {"an object appears", [&] { appearing->SetActive(true); }, Part},
      {"an object goes", [&] { leaving->Destroy(); }, Part},
      {"a masked sprite moves inside its mask", [&] { masked->transform.localPosition += Vec3{0.21f, 0.33f, 0}; }, Part},
      {"a turned masked sprite turns", [&] { turned->transform.localEulerAngles = {0, 0, 47}; }, Part},
      {"a particle effect starts", [&] { world->particles().Spawn("Effects/Burst", {2, -5.5f, 0}); }, Part},
      {"its particles fly and fade", [] {}, Part, 30},
      {"the effect is over", [] {}, Nothing, 40},
      {"a radial fill grows", [&] { fill->fillAmount = 0.55f; }, Part},
      {"a plate fades", [&] { plate->color.a = 0.45f; }, Part},
      {"two things far apart change", [&] {
         mover->transform.localPosition += Vec3{-0.5f, 0.2f, 0};
         text->text = "Score 9";
       }, Part},
      {"the background colour changes", [&] { whole.scene->clearColor = kept.scene->clearColor = {0.3f, 0.2f, 0.1f, 1}; }, Whole},
      {"the bars change colour", [&] { bars = {0.2f, 0.2f, 0.5f, 1}; }, Whole},
      // Drawn straight onto the window: OpenGL's kept texture does not hold it and is drawn
      // whole again next; the software renderer's surface holds it already.
      {"the camera moves: everything moves", [&] { world->camera().position += Vec3{0.35f, 0.2f, 0}; }, Whole},
      {"then nothing", [] {}, kTextureKept ? Whole : Nothing},
      {"and nothing again", [] {}, Nothing},
      {"then a small change", [&] { text->text = "Score 10"; }, Part},
  };
  // Rasters settle over the first frames (a size asked for again gets its own); both ways alike.
  for (int i = 0; i < 3; ++i) Frame();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int i = 0; i < step.frames; ++i) Frame();
    EXPECT_EQ(keptStats().whole, step.expect == Whole);
    if (step.expect == Nothing) {
      EXPECT_EQ(keptStats().pixels, 0);
    }
    if (step.expect == Part) {
      EXPECT_GT(keptStats().pixels, 0);
      EXPECT_LT(keptStats().pixels, area.w * area.h / 2);
    }
  }
}

#ifndef KEPT_FRAME_GL  // drawing-free: once is enough

// The numbers in before and after are quad keys. A key also picks the quad's box by its last two
// digits, so 105 is a different quad from 5 but sits in box 5.
struct ChangeCase {
  const char* name;
  std::vector<uint64_t> before, after;
  std::vector<int> changedBoxes;  // indices into the boxes below that must be covered
  std::vector<int> untouched;     // boxes that must stay outside
};

TEST(ChangedRects, CoverTheQuadsThatDifferAndNothingFarFromThem) {
  // Quad i sits in its own 10 x 10 square along a diagonal, far from the others.
  auto box = [](int i) { return PixelRect{i * 40, i * 40, 10, 10}; };
  auto quads = [&](const std::vector<uint64_t>& keys) {
    std::vector<DrawnQuad> out;
    for (size_t i = 0; i < keys.size(); ++i) out.push_back({keys[i], box(static_cast<int>(keys[i] % 100)), false});
    return out;
  };
  const ChangeCase cases[] = {
      {"the same quads", {1, 2, 3}, {1, 2, 3}, {}, {1, 2, 3}},
      {"one quad moves", {1, 2, 3}, {1, 105, 3}, {2, 5}, {1, 3}},
      {"two far apart change", {1, 2, 3, 4}, {11, 2, 3, 14}, {1, 11, 4, 14}, {2, 3}},
      {"one is added between", {1, 2, 3}, {1, 2, 7, 3}, {7}, {1, 2, 3}},
      {"one goes", {1, 2, 3, 4}, {1, 3, 4}, {2}, {1, 3, 4}},
      {"everything is new", {1, 2}, {5, 6, 7}, {1, 2, 5, 6, 7}, {}},
      {"nothing before", {}, {1, 2}, {1, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PixelRect> rects = engine::sdl::ChangedRects(quads(c.before), quads(c.after));
    // A moved quad lists two boxes, the one it left and the one it came to: in "one quad moves"
    // box 2 must be cleared and box 5 drawn.
    for (int i : c.changedBoxes) {
      long long covered = 0;
      for (const PixelRect& r : rects) covered += engine::sdl::Area({engine::sdl::Intersection(r, box(i % 100))});
      // A box is 10 x 10, so 100 means fully covered. Adding up the parts gives the true area
      // because the rectangles don't overlap, which the last loop checks; an overlap would be
      // counted twice.
      EXPECT_EQ(covered, 100) << "box " << i;
    }
    for (int i : c.untouched)
      for (const PixelRect& r : rects) EXPECT_FALSE(engine::sdl::Overlap(r, box(i))) << "box " << i;
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) EXPECT_FALSE(engine::sdl::Overlap(rects[a], rects[b]));
  }
}

TEST(ChangedRects, GrowToHoldAQuadThatMustBeDrawnWhole) {
  std::vector<PixelRect> rects{{10, 10, 5, 5}, {100, 100, 5, 5}};
  // The last field marks a quad that must be drawn whole. The first rectangle, 10 to 15 both ways,
  // grows to 42 with quad 1, which makes it reach quad 2 and grow to 108, over the second
  // rectangle. Quad 4 pulls the left edge to -20 and the top to 8, and the bounds cut the left
  // back to 0. Quad 3 is neither marked nor touched.
  const std::vector<DrawnQuad> quads{{1, {12, 12, 30, 30}, true},   // reaches into the first
                                     {2, {38, 38, 70, 70}, true},   // reached by the first once grown
                                     {3, {200, 0, 10, 10}, false},
                                     {4, {-20, 8, 40, 4}, true}};  // partly outside the bounds
  engine::sdl::GrowAroundWholeQuads(rects, quads, {0, 0, 300, 300});
  ASSERT_EQ(rects.size(), 1u) << "the grown rectangles came to overlap and were merged";
  // From 0 to 108 across and 8 to 108 down, hence 108 x 100.
  EXPECT_EQ(rects[0], (PixelRect{0, 8, 108, 100}));
}

#endif

}  // namespace
}  // namespace sdl_test
