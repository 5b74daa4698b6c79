#pragma once
// The game's window: an SDL window and renderer, the scene drawn into a portrait game area
// (bars around it when the window's proportions are off), and the window's events turned into
// the world's: mouse and finger into the pointer, Escape and the Android back key into "back",
// focus lost or minimised into a pause, closing into a quit. F11 and Alt+Enter switch between a
// window and the whole screen.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/sdl/viewport.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class World;
class Resources;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer;
class RasterDiskCache;
class KeptFrame;

struct WindowOptions {
  // The window's title, and the name the desktop sees (a screensaver held off, the sound mixer);
  // the game's (AppNames::title) when empty.
  std::string title;
  int width = 405, height = 720;  // window size in screen points
  bool vsync = true;
  // The renderer, as renderer_choice.h decides: asked for by name, or by what the machine has.
  bool software = false;  // SDL's software renderer
  bool opengl = false;    // OpenGL, even where the CPU draws it
  bool hidden = false;    // for screenshots and tests
  // Without a display SDL falls back to a driver that shows nothing ("offscreen", "dummy"): a game
  // started that way would run unseen for ever, so that is refused unless allowed here (pictures
  // and measurements made without a display) or asked for in SDL_VIDEODRIVER.
  bool allowNoDisplay = false;
  bool fullscreen = false;  // the whole screen from the start
  // Where SVG rasters are kept between runs (see picture_cache_disk.h); none when empty.
  std::filesystem::path rasterCache;
};

// No display to show the window on: SDL found only a driver that shows nothing.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  // Throws std::runtime_error with SDL's reason when no window or renderer can be made, and
  // NoDisplayError where nothing would be seen (see WindowOptions::allowNoDisplay).
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every pending window event to the world.
  void PumpEvents(World& world);
  // Sleeps until an event arrives or the time is up (while minimised there is nothing to draw).
  void WaitForEvents(int milliseconds);
  // The game area in output pixels; the camera's screen is this size.
  PixelRect gameArea() const;
  void FitCamera(World& world) const;
  // A window point (what mouse events report) as a point of the game's screen.
  Vec2 ToGamePoint(float windowX, float windowY) const;

  // Draws a frame: the bars, then the world's scene in the game area. Present() shows it. The
  // frame is kept, so that the next one draws only where it differs.
  void Render(World& world);
  void Present();
  // The pixels drawn by the last Render, RGBA, rows from the top.
  std::vector<uint8_t> ReadPixels(int* width, int* height);
  bool SavePng(const std::filesystem::path& file);

  bool minimised() const { return minimised_; }
  bool paused() const { return paused_; }
  // Presenting waits for the display. False for the software renderer, which SDL says waits
  // but does not.
  bool vsync() const { return vsync_; }
  // The window's icon from a picture file (an SVG at the size it says); false when it cannot be read.
  bool SetIcon(const std::filesystem::path& picture);
  // The display's refresh rate in frames a second (60 when it does not say).
  int refreshRate() const;
  // True once after the window's picture was lost (resized, uncovered, shown again).
  bool TakePictureLost() {
    const bool lost = pictureLost_;
    pictureLost_ = false;
    return lost;
  }
  std::string rendererName() const;
  // The whole screen (the game keeps its 9:16 area, with bars) or a window.
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Called when the player switched (F11, Alt+Enter), with the new state: worth remembering.
  std::function<void(bool)> fullscreenSwitched;
  // The screensaver and the screen's blanking held off (while the player plays) or allowed.
  void HoldOffScreenSaver(bool hold);
  bool holdingOffScreenSaver() const { return holdingOffScreenSaver_; }
  SceneRenderer* scene() { return scene_.get(); }  // made by the first Render
  SDL_Window* sdlWindow() { return window_; }
  SDL_Renderer* sdlRenderer() { return renderer_; }
  Color barColor{0.09f, 0.05f, 0.03f, 1};

 private:
  void UpdatePause(World& world);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<RasterDiskCache> rasterCache_;  // outlives scene_
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<KeptFrame> kept_;
  const Resources* sceneResources_ = nullptr;
  bool vsync_ = false;
  bool pictureLost_ = true;
  bool focused_ = true, minimised_ = false, background_ = false, paused_ = false;
  bool fullscreen_ = false, holdingOffScreenSaver_ = false;
  int64_t finger_ = -1;  // the finger that acts as the pointer
  bool fingerDown_ = false;
};

// Opens a web address in the system's browser (no shell involved).
void OpenUrl(const std::string& url);

// An error the player must see, in a dialog of its own (a game started from a menu has no
// terminal). Works before any window exists; does nothing where there is no display.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine::sdl
