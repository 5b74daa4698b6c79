#pragma once
// The last frame kept in a texture of the window's size, so that the next one can draw only what
// changed: a window's back buffer holds nothing certain once it has been presented, a texture
// does. A frame that changed little is drawn into the texture (only where it changed, when the
// texture holds the frame before), which is then copied whole onto the window; a frame that
// changed much is drawn whole straight onto the window, which saves the copy, and the next frame
// that changes little starts the texture again. SDL's software renderer draws into a window
// surface of our own that keeps its pixels once presented: there frames are drawn straight onto
// it, only where they changed.
#include <cstdint>

#include "engine/math.h"
#include "engine/sdl/viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class World;
}

namespace engine::sdl {

class SceneRenderer;

class KeptFrame {
 public:
  // `enabled` false: every frame is drawn whole, straight onto the window.
  KeptFrame(SDL_Renderer* renderer, bool enabled);
  ~KeptFrame();
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  // A whole frame: the world's scene in `area`, and the bars around it when it is drawn whole.
  void Render(SceneRenderer& scene, World& world, const PixelRect& area, Color bars);
  // Its pixels are gone or no longer to be trusted (a lost device, a window shown again).
  void Forget() { kept_ = false; }
  bool active() const { return enabled_ && !failed_; }

 private:
  // Drawing goes into the texture from here (a new one for a new window size); false when it
  // cannot.
  bool Begin();
  // Drawing goes to the window again, and the texture is copied onto it.
  void End();
  // The whole target in the bars' colour.
  void Clear(Color bars);

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool enabled_, failed_ = false, kept_ = false;
  bool windowKeeps_ = false;  // the window's own pixels are kept between frames
  Color bars_{-1, -1, -1, -1};
  // The frame the texture holds: which scene renderer laid it out, and its number there.
  const SceneRenderer* scene_ = nullptr;
  uint64_t sceneFrame_ = 0;
};

}  // namespace engine::sdl
