#pragma once
// A hidden software-rendered window over a world whose content folder holds a few flat pictures
// made for the test, and helpers that read back what a frame drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/window.h"
#include "engine/world.h"
#include "tests/support/test_world.h"

namespace sdl_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

// 100 x 100 picture units: one world unit at the default size.
std::string FlatSvg(const std::string& colour);
// Left half red, right half blue.
std::string SplitSvg();
// Writes a test's content file, making its folders.
void Write(const std::filesystem::path& file, const std::string& text);

// Makes a pipe at `file`, runs `read` on it and says whether it came back by itself (within 10 s).
// When it did not, it is let go (the pipe opened for writing and closed, so it reads an end) and
// false is returned: a test fails instead of hanging.
bool ReturnsWithoutWaitingOnAPipe(const std::filesystem::path& file, const std::function<void()>& read);

// A hidden software-drawn window of that size, and a world on the shipped content (seed 1, sound
// and music switched off) whose camera fits it: the set-up of tests that look at the game's own
// screens.
std::unique_ptr<engine::sdl::Window> HiddenWindow(int width, int height);
std::unique_ptr<engine::World> GameWorld(engine::sdl::Window& window, const std::filesystem::path& dataDir);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::GameObject* Sprite(const std::string& name, const std::string& picture, engine::Vec3 at,
                             const std::string& layer = "Default", int order = 0, engine::Vec2 drawSize = {});
  engine::GameObject* Canvas(int sortingOrder = 0);
  engine::GameObject* Widget(engine::GameObject* parent, engine::Vec3 at, engine::Vec2 size);
  // Steps one frame and draws it on a black game area; the pixels can then be read.
  void Frame();
  Rgb AtScreen(float x, float y) const;
  Rgb At(engine::Vec3 worldPoint) const;
  // Points of the screen rectangle (fractions 0..1 from its top-left) of a widget.
  Rgb AtWidget(const engine::GameObject* widget, float fx, float fy) const;

  int windowWidth = 360, windowHeight = 640;
  testing_support::TempDir content, data;
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::World> world;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace sdl_test
