// The parts of the front-end that need no window: the game area and camera, particle layout,
// mask rectangles, scripted input.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/sdl/input_script.h"
#include "engine/sdl/particle_layout.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/viewport.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec2;

// Each row gives the request as a --software flag, an --opengl flag and the SDL_RENDER_DRIVER
// text, then whether a graphics device exists, then the answer expected. Together they fix an
// order of precedence: a flag beats the variable, a variable that names a driver beats the
// hardware, and the device decides when neither is given.
TEST(RendererChoice, AskedByNameOrByWhatTheMachineHas) {
  struct Case {
    const char* what;
    engine::sdl::RendererAsk ask;
    bool gpu;
    bool software;
  } cases[] = {
      {"nothing asked, a graphics device", {}, true, false},
      {"nothing asked, none: OpenGL would be drawn by the CPU", {}, false, true},
      {"--software beside a graphics device", {true, false, nullptr}, true, true},
      {"--opengl without one", {false, true, nullptr}, false, false},
      {"SDL_RENDER_DRIVER=software", {false, false, "software"}, true, true},
      {"SDL_RENDER_DRIVER=opengl without a device", {false, false, "opengl"}, false, false},
      {"an empty SDL_RENDER_DRIVER counts as none", {false, false, ""}, false, true},
      {"--opengl over SDL_RENDER_DRIVER=software", {false, true, "software"}, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::sdl::UseSoftwareRenderer(c.ask, c.gpu), c.software) << c.what;
}
using engine::sdl::PixelRect;

// The size put in and the area expected for it. The widening test uses just w and h and leaves
// area empty.
struct AreaCase {
  int w, h;
  PixelRect area;
};

// The shorter fit decides and the spare pixels are halved, rounding down. At 1280 x 720 the width
// is 720 * 9 / 16 = 405, and the 875 left over put x at 437. At 900 x 1950 the height is 900 * 16
// / 9 = 1600 and y is 350 / 2 = 175. At 406 x 720 the single spare pixel halves to 0.
TEST(GameArea, IsTheLargest9By16RectangleCentred) {
  const AreaCase cases[] = {
      {405, 720, {0, 0, 405, 720}},       // the reference
      {1080, 1920, {0, 0, 1080, 1920}},   // same proportions, more pixels
      {1280, 720, {437, 0, 405, 720}},    // landscape: bars at the sides
      {720, 720, {157, 0, 405, 720}},
      {900, 1950, {0, 175, 900, 1600}},   // a tall phone: bars above and below
      {406, 720, {0, 0, 405, 720}},       // a pixel off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const PixelRect area = engine::sdl::GameArea(c.w, c.h);
    EXPECT_EQ(area, c.area) << area.x << "," << area.y << " " << area.w << "x" << area.h;
    // An area of 9:16 has a half-height of 8.5 world units whatever its pixel count, so scenes
    // keep their scale on every screen in the table.
    EXPECT_FLOAT_EQ(engine::sdl::OrthographicSizeFor(area.w, area.h), 8.5f);
  }
}

TEST(GameArea, TheViewWidensOnANarrowerAreaSoTheBoardStillFits) {
  const AreaCase cases[] = {{405, 720, {}}, {900, 1950, {}}, {300, 900, {}}, {720, 405, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const float half = engine::sdl::OrthographicSizeFor(c.w, c.h);
    // The half-height times two is the visible height, and the aspect turns it into a width. For
    // 300 x 900 a half-height of 8.5 would show just 17 / 3 = 5.67 units, less than the 9.44 the
    // board needs, so half has to rise to at least 14.16.
    const float visibleWidth = 2 * half * c.w / c.h;
    EXPECT_GE(visibleWidth, 9 * 0.96f + 0.8f);  // nine cells and a margin
    EXPECT_GE(half, 8.5f);
    // The aspect is compared with 9:16 by cross-multiplying integers, so 405 x 720 counts as
    // exactly 9:16 (6480 on both sides) with no rounding.
    if (c.w * 16 >= c.h * 9) {
      EXPECT_FLOAT_EQ(half, 8.5f);
    }
  }
}

// 900 x 1950 is narrower than 9:16, so the minimum width sets the orthographic size here, not the
// usual 8.5.
TEST(GameArea, TheCameraTakesTheAreasSize) {
  engine::Camera camera;
  engine::sdl::FitCamera(camera, {0, 0, 900, 1950});
  EXPECT_EQ(camera.screenWidth, 900);
  EXPECT_EQ(camera.screenHeight, 1950);
  EXPECT_NEAR(2 * camera.orthographicSize * camera.aspect(), engine::sdl::kMinVisibleWidth, 1e-4);
}

TEST(DisjointUnion, CoversEachPixelOfTheUnionOnce) {
  // The first two rectangles share an edge, the third overlaps both, the fourth stands apart, and
  // the last has no width and so must add nothing.
  const std::vector<PixelRect> rects{{0, 0, 10, 10}, {10, 0, 10, 10}, {5, 5, 10, 10}, {30, 30, 4, 4}, {0, 0, 0, 5}};
  const auto out = engine::sdl::DisjointUnion(rects);
  auto inAny = [](const std::vector<PixelRect>& rs, int x, int y) {
    int n = 0;
    // Right and bottom edges are exclusive, so rectangles that merely touch do not count a pixel
    // twice.
    for (const auto& r : rs) n += x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    return n;
  };
  // The scan runs past the outermost rectangle, which ends at 34, and starts below zero, so a
  // result that spills outside the union is caught too.
  for (int y = -2; y < 40; ++y)
    for (int x = -2; x < 40; ++x) {
      const bool covered = inAny(rects, x, y) > 0;
      EXPECT_EQ(inAny(out, x, y), covered ? 1 : 0) << x << "," << y;
    }
  // A full board of cells is one rectangle.
  std::vector<PixelRect> cells;
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) cells.push_back({j * 40, i * 40, 40, 40});
  EXPECT_EQ(engine::sdl::DisjointUnion(cells).size(), 1u);
}

// The shared starting effect. Tests copy it and override what they need; the ranges matter to
// their expectations, since no particle dies before 0.5 s or outlives 1 s.
engine::EffectDesc Burst() {
  engine::EffectDesc d;
  d.count = 30;
  d.lifetimeMin = 0.5f;
  d.lifetimeMax = 1.0f;
  d.speedMin = 1;
  d.speedMax = 3;
  d.sizeMin = 0.1f;
  d.sizeMax = 0.2f;
  d.colors = {engine::Color::FromHex("#FF0000"), engine::Color::FromHex("#00FF00")};
  return d;
}

// Floats are compared exactly, because a layout repeated from equal inputs must not drift at all.
// Order counts as well: particle i is matched with particle i.
bool Same(const std::vector<engine::sdl::Particle>& a, const std::vector<engine::sdl::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].position == b[i].position) || a[i].size != b[i].size || !(a[i].color == b[i].color)) return false;
  return true;
}

TEST(ParticleLayout, TheSameSeedAndAgeGiveTheSameParticles) {
  const auto d = Burst();
  std::vector<engine::sdl::Particle> a, b, c;
  engine::sdl::LayOutParticles(d, {}, 42, 0.3f, {1, 2}, a);
  engine::sdl::LayOutParticles(d, {}, 42, 0.3f, {1, 2}, b);
  engine::sdl::LayOutParticles(d, {}, 43, 0.3f, {1, 2}, c);
  ASSERT_EQ(a.size(), 30u);
  EXPECT_TRUE(Same(a, b));
  EXPECT_FALSE(Same(a, c));
}

// The three ages straddle the lifetimes: at 0.1 and 0.45 every particle is alive, and at 1.0 even
// the longest life has run out. Since none has died by 0.45, index i is the same particle in both
// lists.
TEST(ParticleLayout, ABurstFliesOutFadesAndEnds) {
  auto d = Burst();
  std::vector<engine::sdl::Particle> early, late, gone;
  engine::sdl::LayOutParticles(d, {}, 7, 0.1f, {0, 0}, early);
  engine::sdl::LayOutParticles(d, {}, 7, 0.45f, {0, 0}, late);
  engine::sdl::LayOutParticles(d, {}, 7, 1.0f, {0, 0}, gone);
  ASSERT_EQ(early.size(), 30u);
  EXPECT_EQ(late.size(), 30u);  // the shortest life is 0.5 s
  EXPECT_TRUE(gone.empty());
  std::set<std::pair<float, float>> colours;
  for (size_t i = 0; i < early.size(); ++i) {
    const float r0 = std::hypot(early[i].position.x, early[i].position.y);
    const float r1 = std::hypot(late[i].position.x, late[i].position.y);
    EXPECT_GE(r0, 0.1f * 1 - 1e-4f);
    EXPECT_LE(r0, 0.1f * 3 + 1e-4f);
    // Distance grows in step with age, so the ratio is 0.45 / 0.1 = 4.5 whatever speed the
    // particle drew.
    EXPECT_NEAR(r1 / r0, 4.5f, 1e-3f);  // straight out at its own speed
    EXPECT_LT(late[i].color.a, early[i].color.a);
    // Alpha is left out of the pair because it changes with fading, which would make more than two
    // colours.
    colours.insert({early[i].color.r, early[i].color.g});
  }
  EXPECT_EQ(colours.size(), 2u);
}

TEST(ParticleLayout, GravityPullsAndARingStartsOnItsCircle) {
  auto d = Burst();
  d.gravity = -10;
  // With no speed of its own, a particle's height comes from gravity alone: -0.5 * 10 * 0.4 * 0.4
  // = -0.8.
  d.speedMin = d.speedMax = 0;
  std::vector<engine::sdl::Particle> p;
  engine::sdl::LayOutParticles(d, {}, 1, 0.4f, {0, 0}, p);
  for (const auto& q : p) EXPECT_NEAR(q.position.y, -0.5f * 10 * 0.4f * 0.4f, 1e-4f);
  d.shape = "ring";
  engine::sdl::ParticleLook look;
  look.radius = 0.5f;
  d.gravity = 0;
  // The vector still holds the first layout, whose particles lie 0.8 below the new centre, so the
  // check below also requires the call to replace old contents.
  engine::sdl::LayOutParticles(d, look, 1, 0.2f, {3, 0}, p);
  for (const auto& q : p) EXPECT_NEAR(std::hypot(q.position.x - 3, q.position.y), 0.5f, 1e-4f);
}

// The number alive settles at rate times lifetime, 20 * 0.5 = 10, and must not grow with age. The
// slack of 1.5 admits 9 to 11, as an emission may fall just either side of the moment sampled. A
// count of 0 leaves the rate as the source of particles.
TEST(ParticleLayout, ALoopingEffectKeepsEmittingAtItsRate) {
  auto d = Burst();
  d.loop = true;
  d.count = 0;
  d.lifetimeMin = d.lifetimeMax = 0.5f;
  engine::sdl::ParticleLook look;
  look.rate = 20;
  std::vector<engine::sdl::Particle> p;
  for (float age : {3.f, 10.f, 60.f}) {
    engine::sdl::LayOutParticles(d, look, 5, age, {0, 0}, p);
    EXPECT_NEAR(static_cast<float>(p.size()), 20 * 0.5f, 1.5f) << age;
  }
}

TEST(ParticleLayout, ReadsTheDrawingDetailsOfAnEffectFile) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "e.json";
  FILE* f = fopen(file.c_str(), "w");
  fputs(R"({"count": 3, "spin": [-90, 90], "grow": 0.5, "align": true, "rate": 12, "radius": 0.4})", f);
  // Closing flushes the buffered text; the reader opens the file by its path and could otherwise
  // find it empty.
  fclose(f);
  const auto look = engine::sdl::ReadParticleLook(file);
  EXPECT_FLOAT_EQ(look.spinMin, -90);
  EXPECT_FLOAT_EQ(look.spinMax, 90);
  EXPECT_FLOAT_EQ(look.grow, 0.5f);
  EXPECT_TRUE(look.align);
  EXPECT_FLOAT_EQ(look.rate, 12);
  EXPECT_FLOAT_EQ(look.radius, 0.4f);
  // A file that is not there yields a usable look with a rate of 0 instead of an error.
  const auto missing = engine::sdl::ReadParticleLook(dir.path() / "none.json");
  EXPECT_FLOAT_EQ(missing.rate, 0);
}

// The error is a fragment to be found in the message, not the whole of it.
struct BadScript {
  const char* text;
  const char* error;
};

TEST(InputScript, ReadsCommandsAndNamesTheBadLine) {
  std::string error;
  const auto ok =
      engine::sdl::ParseInputScript("# a swipe\npress 10 20\n\nmove 30.5 20\r\nwait 0.25\nrelease 40 20 # up\nback\n", &error);
  ASSERT_TRUE(ok) << error;
  ASSERT_EQ(ok->size(), 5u);
  EXPECT_EQ((*ok)[0].kind, engine::sdl::ScriptCommand::Press);
  EXPECT_EQ((*ok)[1].at, Vec2(30.5f, 20));
  EXPECT_DOUBLE_EQ((*ok)[2].seconds, 0.25);
  EXPECT_EQ((*ok)[3].line, 6);
  EXPECT_EQ((*ok)[4].kind, engine::sdl::ScriptCommand::Back);
  const BadScript bad[] = {
      {"press 10\n", "line 1"},
      {"press 1 2\njump 3 4\n", "line 2"},
      {"wait -1\n", "line 1"},
      {"wait soon\n", "line 1"},
      {"move 1 2 3\n", "line 1"},
      {"release 34 61e39\n", "within 1000000 pixels"},
      {"press nan 1\n", "within 1000000 pixels"},
      {"wait 1e300\n", "from 0 to 3600"},
      {"wait inf\n", "from 0 to 3600"},
      {"back 3\n", "unexpected"},
  };
  for (const auto& b : bad) {
    // Cleared each time, so that a message left by the previous script cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(engine::sdl::ParseInputScript(b.text, &error)) << b.text;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

TEST(InputScript, WaitsInGameTimeBetweenCommands) {
  testing_support::TestWorld world;
  auto commands = engine::sdl::ParseInputScript("press 10 20\nwait 0.5\nmove 30 20\nrelease 30 20\n", nullptr);
  engine::sdl::InputScript script(std::move(*commands));
  std::vector<double> pressedAt, releasedAt;
  for (int frame = 0; frame < 60; ++frame) {
    // Feeding comes before the step so that the frame sees the input. The clock is read after the
    // step, so a press fed at time 0 is recorded at 1/60.
    script.Feed(world->input(), world->time());
    world->Step(1.0 / 60);
    if (world->input().GetMouseButtonDown()) pressedAt.push_back(world->time());
    if (world->input().GetMouseButtonUp()) {
      releasedAt.push_back(world->time());
      // The move and the release after the wait reach the world in one frame, and the position
      // must already be the new one.
      EXPECT_EQ(world->input().mousePosition(), Vec2(30, 20));
    }
  }
  ASSERT_EQ(pressedAt.size(), 1u);
  ASSERT_EQ(releasedAt.size(), 1u);
  EXPECT_NEAR(pressedAt[0], 1.0 / 60, 1e-9);
  // fed before the first frame whose start is at or after 0.5 s of script time
  EXPECT_NEAR(releasedAt[0], 0.5 + 1.0 / 60, 1.0 / 120);
  EXPECT_TRUE(script.done());
}

}  // namespace
