#pragma once
// The last frame kept in a texture of the window's size, so that the next one can draw only what
// changed: a window's back buffer holds nothing certain once it has been presented, a texture
// does. Each frame is drawn into the texture, which is then copied whole onto the window.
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
  // `enabled` false: Begin never binds anything and every frame is drawn whole, straight onto
  // the window.
  KeptFrame(SDL_Renderer* renderer, bool enabled);
  ~KeptFrame();
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  // Drawing goes into the kept frame from here (a new one for a new window size). True when it
  // still holds the frame shown last, pixel for pixel.
  bool Begin();
  // Drawing goes to the window again, and the kept frame is copied onto it.
  void End();
  // Its pixels are gone or no longer to be trusted (a lost device, a window shown again).
  void Forget() { kept_ = false; }

  // A whole frame: the world's scene in `area` (where it changed, when this holds the last frame
  // and the scene renderer drew it), the bars around it when it is drawn whole, then the copy
  // onto the window.
  void Render(SceneRenderer& scene, World& world, const PixelRect& area, Color bars);
  bool active() const { return enabled_ && !failed_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool enabled_, failed_ = false, bound_ = false, kept_ = false;
  Color bars_{-1, -1, -1, -1};
};

}  // namespace engine::sdl
