/*
 * Prepares the pictures, hidden windows and worlds that the rendering tests draw with, and turns
 * the drawn pixels back into colours. SetUp writes the content files, opens the window, builds the
 * world on them and fits its camera to the window. A test then adds objects and calls Frame before
 * it reads a point, because Frame fills the pixel buffer and its size. World and widget positions
 * are converted to window pixels and all end in AtScreen, which does the bounds check.
 */
#include "tests/sdl/sdl_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <thread>

#include "engine/sprite.h"
#include "engine/ui.h"

namespace sdl_test {

namespace fs = std::filesystem;

std::string FlatSvg(const std::string& colour) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
         "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"" + colour + "\"/></svg>";
}

std::string SplitSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
         "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#FF0000\"/>"
         "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#0000FF\"/></svg>";
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the whole text is in the file
  // before the next line runs.
  std::ofstream(file, std::ios::binary) << text;
}

bool ReturnsWithoutWaitingOnAPipe(const fs::path& file, const std::function<void()>& read) {
  fs::create_directories(file.parent_path());
  // mkfifo fails when the path already exists, so each call needs a fresh file name.
  if (mkfifo(file.c_str(), 0644) != 0) {
    ADD_FAILURE() << "cannot make a pipe at " << file;
    return false;
  }
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread reader([&] {
    read();
    done.set_value();
  });
  // Decided before the loop below lets the reader go, so a read that only ends with that help
  // still counts as stuck.
  const bool returned = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    // With O_NONBLOCK the open fails at once while nobody reads the pipe, instead of blocking this
    // thread too. It is repeated because `read` may open the pipe more than once.
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  // The thread uses `read` and `done` by reference, so it has to end before this function returns.
  reader.join();
  return returned;
}

std::unique_ptr<engine::sdl::Window> HiddenWindow(int width, int height) {
  engine::sdl::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.software = true;
  return std::make_unique<engine::sdl::Window>(options);
}

std::unique_ptr<engine::World> GameWorld(engine::sdl::Window& window, const std::filesystem::path& dataDir) {
  engine::WorldConfig config;
  config.contentDir = COOKIE_CONTENT_DIR;
  config.dataDir = dataDir;
  config.seed = 1;
  auto world = std::make_unique<engine::World>(std::move(config));
  window.FitCamera(*world);
  world->prefs().SetInt("sound_on", 0);
  world->prefs().SetInt("music_on", 0);
  return world;
}

void WindowTest::SetUp() {
  Write(content.path() / "red.svg", FlatSvg("#FF0000"));
  Write(content.path() / "blue.svg", FlatSvg("#0000FF"));
  Write(content.path() / "green.svg", FlatSvg("#00FF00"));
  Write(content.path() / "white.svg", FlatSvg("#FFFFFF"));
  Write(content.path() / "split.svg", SplitSvg());
  Write(content.path() / "Effects/dot.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
        "<rect x=\"0\" y=\"0\" width=\"32\" height=\"32\" fill=\"#FFFFFF\"/></svg>");
  Write(content.path() / "Effects/Burst.json",
        R"({"sprite": "Effects/dot.svg", "count": 20, "lifetime": [1.0, 1.0], "speed": [2.0, 2.0],
            "size": [0.3, 0.3], "gravity": 0, "colors": ["#00FF00"], "fade": false, "pool": 2})");
  // The size is taken here, so a derived fixture that wants another one sets it before calling
  // this SetUp.
  window = HiddenWindow(windowWidth, windowHeight);
  engine::WorldConfig config;
  config.contentDir = content.path();
  config.dataDir = data.path();
  world = std::make_unique<engine::World>(std::move(config));
  window->FitCamera(*world);
}

void WindowTest::TearDown() {
  world.reset();
  window.reset();
}

engine::GameObject* WindowTest::Sprite(const std::string& name, const std::string& picture, engine::Vec3 at,
                                       const std::string& layer, int order, engine::Vec2 drawSize) {
  engine::GameObject* o = world->CreateObject(name);
  o->transform.localPosition = at;
  auto* sr = o->AddComponent<engine::SpriteRenderer>();
  sr->sprite = picture;
  sr->sortingLayer = layer;
  sr->sortingOrder = order;
  sr->drawSize = drawSize;
  return o;
}

engine::GameObject* WindowTest::Canvas(int sortingOrder) {
  engine::GameObject* o = world->CreateObject("Canvas");
  o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return o;
}

engine::GameObject* WindowTest::Widget(engine::GameObject* parent, engine::Vec3 at, engine::Vec2 size) {
  engine::GameObject* o = world->CreateObject("Widget", parent);
  o->transform.localPosition = at;
  o->size = size;
  return o;
}

void WindowTest::Frame() {
  world->Step(1.0 / 60);
  window->Render(*world);
  // The first Render used the clear colour as it was; the second draws the same step again on
  // black, and its pixels are the ones kept.
  window->scene()->clearColor = engine::Color::Black();
  window->Render(*world);
  pixels = window->ReadPixels(&width, &height);
}

Rgb WindowTest::AtScreen(float x, float y) const {
  // A plain cast would turn -0.4 into 0 and accept a point left of the window; floor gives -1.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  EXPECT_TRUE(ix >= 0 && iy >= 0 && ix < width && iy < height) << "point " << x << ", " << y << " is off the screen";
  // EXPECT_TRUE records the failure but carries on, so this return keeps the index inside the
  // buffer. Before the first Frame the size is 0 x 0 and every point ends here.
  if (ix < 0 || iy < 0 || ix >= width || iy >= height) return {-1, -1, -1};
  // Four bytes a pixel, row after row: in a 360 wide frame, point (10, 2) starts at byte (2 * 360
  // + 10) * 4 = 2920.
  const size_t i = (static_cast<size_t>(iy) * width + ix) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

Rgb WindowTest::At(engine::Vec3 p) const {
  const engine::Vec2 s = world->camera().WorldToScreen(p);
  const auto area = window->gameArea();
  return AtScreen(s.x + area.x, s.y + area.y);
}

Rgb WindowTest::AtWidget(const engine::GameObject* w, float fx, float fy) const {
  const engine::Vec2 c = world->camera().WorldToScreen(w->position());
  const engine::Vec3 s = w->lossyScale();
  const float ppu = world->camera().pixelsPerUnit();
  const float pw = std::abs(w->size.x * s.x) * ppu, ph = std::abs(w->size.y * s.y) * ppu;
  const auto area = window->gameArea();
  // For a widget 100 pixels wide centred on 180, fx 0.25 gives 180 - 50 + 25 = 155, before the
  // game area's offset. A fraction of 1 lands just past the far edge, and rotation is not taken
  // into account.
  return AtScreen(c.x - pw / 2 + fx * pw + area.x, c.y - ph / 2 + fy * ph + area.y);
}

}  // namespace sdl_test
