/*
 * Opens the game's SDL window with a hardware or software renderer, feeds SDL's events to the
 * world, and draws the world into it. In a frame, PumpEvents turns events into input and pause
 * changes, Render draws through a SceneRenderer and the KeptFrame, and Present shows the result.
 * Pointer positions and drawing both go through GameArea, so a touch lands where the picture is.
 * Whatever may spoil the picture on screen sets pictureLost_ and makes kept_ forget.
 */
#include "engine/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app_names.h"
#include "engine/log.h"
#include "engine/sdl/file_source.h"
#include "engine/sdl/kept_frame.h"
#include "engine/sdl/picture_cache_disk.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/startup_trace.h"
#include "engine/world.h"

namespace engine::sdl {


// A constructor that throws gets no destructor call, so each throw below first undoes by hand what
// has been started: renderer failure, for instance, destroys the window and then quits the
// subsystems.
Window::Window(const WindowOptions& options) {
  // The name the session sees (an inhibited screensaver, the sound server's list) is the game's,
  // not "My SDL application", and so is the reason given while it holds the screensaver off.
  const std::string title = options.title.empty() ? CurrentAppNames().title : options.title;
  // The hints come before SDL_InitSubSystem because SDL reads some of them while video starts.
  SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
  // SDL holds the screensaver off by default; with this the choice is left to HoldOffScreenSaver.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (const std::string& reason = CurrentAppNames().screensaverReason; !reason.empty())
    SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, reason.c_str());
  // The click that brings the window to the front also counts as a press in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A full-screen window stays up when another window, perhaps on a second screen, takes the
  // focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Android's back button then arrives as the key SDLK_AC_BACK, which PumpEvents treats like
  // Escape.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  // SDL's desktop OpenGL renderer compiles shader programs (for video formats) as it starts; our
  // textures are RGBA, which fixed-function texturing draws pixel for pixel the same, and Mesa's
  // renderer then starts 6-8 ms sooner.
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  const RendererAsk ask{options.software, options.opengl, std::getenv("SDL_RENDER_DRIVER")};
  const bool software = UseSoftwareRenderer(ask, OpenGLOnHardware());
  if (software) {
    // Without this SDL backs even a software window with an OpenGL context (Mesa, its threads
    // and a hundred megabytes), only to copy our pixels to the screen.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video did not start: ") + SDL_GetError());
  StartupMark("video started");
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // These drivers show nothing, so they are accepted only if the caller allows it or
  // SDL_VIDEODRIVER is set. An empty variable counts as unset.
  if (!options.allowNoDisplay && driver && (!asked || !*asked) &&
      (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw NoDisplayError(std::string("no display to show the game on (SDL found only its \"") + driver +
                         "\" driver); start it in a desktop session, or set SDL_VIDEODRIVER to run it unseen");
  }
  // Asks the same question again as if OpenGL ran on hardware. If the answer changes, the missing
  // device decided and not a wish of the user, and only then is the line logged.
  if (software && !UseSoftwareRenderer(ask, true))
    Log::Info("No graphics device: drawing with SDL's software renderer (--opengl draws with OpenGL)");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  // Made so, not switched after: a window switched before the window manager has mapped it can
  // be mapped at its old size while SDL draws for the new one.
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Made for OpenGL from the start: a plain window that the GL renderer attaches to is made again
  // (mapped, unmapped, mapped a second time), which costs the start-up its longest wait.
  if (!software) window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            options.width, options.height, flags | SDL_WINDOW_OPENGL);
  if (!window_)  // software asked for, or a video driver without OpenGL
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
  if (!window_) {
    // The text is copied first, since the clean-up calls may replace SDL's last error.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("No window: " + why);
  }
  StartupMark("window made");
  // 90 x 160 is itself 9:16, so the smallest window has the shape of the game area.
  SDL_SetWindowMinimumSize(window_, 90, 160);
  if (!software) {
    // The -1 takes the first driver that meets the flags. If none does, the software renderer
    // below steps in, on the window already made.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("No renderer: " + why);
  }
  StartupMark("renderer made");
  // Owned by the window and not by the scene, so it outlasts a scene that Render replaces; scenes
  // only borrow the pointer.
  if (!options.rasterCache.empty())
    rasterCache_ = std::make_unique<RasterDiskCache>(options.rasterCache, PictureCache::RasteriserName());
  SDL_RendererInfo info;
  // Read back from the renderer because vsync is a request that may not be granted. A software
  // renderer does not count, even if it reports the flag.
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
#ifdef __EMSCRIPTEN__
  const bool keepFrames = false;  // the browser's canvas is drawn whole each frame, as before
#else
  const bool keepFrames = true;
#endif
  kept_ = std::make_unique<KeptFrame>(renderer_, keepFrames);
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one shared with plain full screen, so the
  // whole mask is compared. The window is asked because the wish in the options may not have been
  // met.
  fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool on) {
  // On failure fullscreen_ keeps its old value, which is how PumpEvents tells that nothing
  // switched.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot switch the whole screen ") + (on ? "on" : "off") + ": " + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  // The output may have another size now, so nothing kept from earlier frames may be reused.
  pictureLost_ = true;
  kept_->Forget();
}

void Window::HoldOffScreenSaver(bool hold) {
  // Repeated calls with the same value stop here, so it can be called every frame without reaching
  // SDL.
  if (hold == holdingOffScreenSaver_) return;
  holdingOffScreenSaver_ = hold;
  if (hold) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool Window::SetIcon(const std::filesystem::path& picture) {
  SDL_RWops* rw = OpenFileSource(picture);
  // The 1 makes SDL_image close the stream, whether or not the picture loads.
  SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!icon) {
    Log::Warning("No window icon from " + picture.string() + ": " + IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  // SDL keeps a copy of its own for the window, so the surface can go at once.
  SDL_FreeSurface(icon);
  return true;
}

// Falls back to 60 when the display cannot be told or SDL gives its rate as 0, meaning unknown, so
// callers can divide by the result.
int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

// The reverse of the order of making: the scene and the kept frame were built on the renderer, so
// they go while it still exists; then the renderer, its window and last the subsystems.
Window::~Window() {
  scene_.reset();
  kept_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

// Measured anew with each call, in the renderer's pixels and not window units, so a resize needs
// no bookkeeping. An output of 1920 x 1280 gives an area of 720 x 1280 that starts at x = 600.
PixelRect Window::gameArea() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return GameArea(w, h);
}

// The `sdl::` is needed: inside the class a bare FitCamera would find this member and not the free
// function.
void Window::FitCamera(World& world) const { sdl::FitCamera(world.camera(), gameArea()); }

// Goes from window units to output pixels and then to the area's own corner. In a window of 960 x
// 640 with an output of 1920 x 1280 the scale is 2 and the area starts at x = 600, so (480, 320)
// becomes (360, 640), its centre. Points on the bars are not clamped: they come out negative or
// beyond the area's size.
Vec2 Window::ToGamePoint(float windowX, float windowY) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float sx = ww > 0 ? static_cast<float>(ow) / ww : 1.f, sy = wh > 0 ? static_cast<float>(oh) / wh : 1.f;
  const PixelRect area = GameArea(ow, oh);
  return {windowX * sx - area.x, windowY * sy - area.y};
}

// Any one of the three reasons pauses the world, and all must be gone before it resumes. The world
// hears only of changes.
void Window::UpdatePause(World& world) {
  const bool paused = !focused_ || minimised_ || background_;
  if (paused == paused_) return;
  paused_ = paused;
  world.SetApplicationPaused(paused);
}

void Window::PumpEvents(World& world) {
  Input& input = world.input();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: world.Quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
      case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: world.Quit(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
          // All three mean the window is visible again, so each one ends the minimised state,
          // whichever of them the system sends.
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            pictureLost_ = true;
            kept_->Forget();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            pictureLost_ = true;
            kept_->Forget();
            break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:  // textures drawn into lost their pixels
        pictureLost_ = true;
        kept_->Forget();
        break;
      case SDL_KEYDOWN: {
        // Key repeats are dropped: a held F11 would flip the screen back and forth, and a held
        // Escape would go back again and again.
        if (e.key.repeat) break;
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) input.PressBack();
        const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || altEnter) {
          const bool was = fullscreen_;
          SetFullscreen(!fullscreen_);
          // Told only if the switch really happened, and only for switches made by key; a direct
          // call of SetFullscreen does not call it.
          if (fullscreen_ != was && fullscreenSwitched) fullscreenSwitched(fullscreen_);
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches, marked with SDL_TOUCH_MOUSEID. They are
        // skipped in all the mouse cases, as the finger events below already report the touch and
        // a tap would press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.Press(ToGamePoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.Release(ToGamePoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEWHEEL:
        // With reversed scrolling SDL gives the amount with its sign turned, so it is turned back
        // here.
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
          input.Scroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.MoveTo(ToGamePoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        int ww = 0, wh = 0;
        // Finger positions come as fractions of the window, so they are multiplied by its size
        // first: 0.5 in a window 960 wide is 480, which ToGamePoint takes like a mouse position.
        SDL_GetWindowSize(window_, &ww, &wh);
        const Vec2 at = ToGamePoint(e.tfinger.x * ww, e.tfinger.y * wh);
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          // A second finger that lands meanwhile fails both tests, as its id differs. Once the
          // first has lifted, the next finger to come down becomes the pointer; one already
          // resting does not.
          input.Press(at);
        } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
          if (e.type == SDL_FINGERMOTION) {
            input.MoveTo(at);
          } else if (e.type == SDL_FINGERUP) {
            input.Release(at);
            fingerDown_ = false;
          }
        }
        break;
      }
      default: break;
    }
  }
  // Done once after the queue is empty, so a focus lost and regained within one batch does not
  // pause the world at all.
  UpdatePause(world);
}

// With nullptr SDL leaves the event in the queue, so PumpEvents still receives it.
void Window::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void Window::Render(World& world) {
  // The scene is made at the first frame and again when the world's resources are another object,
  // told apart by address. The kept frame came from the old scene and is forgotten with it.
  if (!scene_ || sceneResources_ != &world.resources()) {
    scene_ = std::make_unique<SceneRenderer>(renderer_, world.resources());
    scene_->pictures().SetDiskCache(rasterCache_.get());
    sceneResources_ = &world.resources();
    kept_->Forget();
  }
  kept_->Render(*scene_, world, gameArea(), barColor);
}

// A picture wanted through ReadPixels or SavePng has to be read after Render and before this call,
// as the back buffer's contents cannot be relied on afterwards.
void Window::Present() { SDL_RenderPresent(renderer_); }

std::vector<uint8_t> Window::ReadPixels(int* width, int* height) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  // Without a rectangle SDL reads the current viewport, so that is first set back to the whole
  // output.
  SDL_RenderSetViewport(renderer_, nullptr);
  if (w <= 0 || h <= 0 || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
    // Failure is reported as an empty vector with both sizes 0, which SavePng checks for; the
    // alpha loop below then has nothing to do.
    pixels.clear();
    w = h = 0;
  }
  // The frame is opaque; what a back buffer keeps in its alpha is not part of the picture.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (width) *width = w;
  if (height) *height = h;
  return pixels;
}

bool Window::SavePng(const std::filesystem::path& file) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = ReadPixels(&w, &h);
  if (pixels.empty()) return false;
  // The surface borrows the memory of `pixels` and does not free it, so the vector has to outlive
  // the surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const int rc = IMG_SavePNG(s, file.string().c_str());
  if (rc != 0) Log::Error("Cannot save " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return rc == 0;
}

void ShowErrorBox(const std::string& title, const std::string& text) {
  // Needs no parent window, so it can also report that a Window could not be made.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open " + url + ": " + SDL_GetError());
}

}  // namespace engine::sdl
