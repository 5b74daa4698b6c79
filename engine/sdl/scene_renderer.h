#pragma once
// Draws a world's scene graph into the game area of an SDL renderer, once per frame:
//   1. world sprites, sorted by sorting layer (an ordered list of names), then sorting order, then
//      hierarchy order (parents before children, siblings in order, roots in creation order);
//      a sprite that is visible inside masks shows only inside the union of the sprite masks;
//   2. the world's particle systems, laid out from their seed and age: over the world, under
//      every canvas, so that no effect of the board is drawn over a dialog;
//   3. canvases by sorting order, each subtree in hierarchy order: images, texts, sliders, and
//      the sprites and particle systems placed on a canvas, which draw as widgets in that order.
// Objects inactive in the hierarchy and disabled behaviours are not drawn.
//
// Drawing is batched: every picture becomes two triangles, and a quad joins the latest earlier
// batch of the same texture when nothing queued after that batch overlaps it (overlaps of one
// pixel, which rounding makes between neighbouring tiles, do not count). A board of a few hundred
// sprites then costs a few dozen draw calls. Masks cut quads on the CPU, so masked pieces batch
// too; only a turned, masked sprite falls back to clip rectangles.
//
// Drawing into a target that still holds the last frame (see KeptFrame), only the rectangles
// where this frame's quads differ from the last one's are cleared and drawn again, clipped, with
// every quad that reaches into them: the same pixels as a whole redraw, for a fraction of the
// work when a small thing moves on a still screen (the map's marker bobbing for ever).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/sdl/changed_area.h"
#include "engine/sdl/particle_layout.h"
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class World;
class GameObject;
class Camera;
class ParticleSystem;
class SpriteRenderer;
class Image;
class Text;
struct Placement;
class Slider;
}  // namespace engine

namespace engine::sdl {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, Resources& resources);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Starts with the game's layers (AppNames::sortingLayers), else "Default" alone.
  // Layers draw in list order; a sprite on a layer not in the list draws with "Default" (or first).
  void SetSortingLayers(std::vector<std::string> layers);
  const std::vector<std::string>& sortingLayers() const { return layers_; }

  Color clearColor{0.16f, 0.10f, 0.06f, 1};  // the game area behind everything

  // Draws the world into `area` (output pixels) with the world's camera, in two steps, for a
  // target that may still hold the last frame laid out here: Prepare lays out the frame and works
  // out where it differs from the last one; Submit draws it whole, or only inside changedRects()
  // over the last frame's pixels. Does not present.
  void Prepare(World& world, const PixelRect& area);
  // Little changed since the last frame (same area, background and scene, and the changed
  // rectangles cover at most `wholeBeyond` of the area): drawing only those is worth it.
  bool changedLittle() const { return little_; }
  const std::vector<PixelRect>& changedRects() const { return changed_; }
  void Submit(bool whole);
  uint64_t framesLaidOut() const { return frame_; }

  // The share of the game area above which a whole redraw is cheaper than clipped passes.
  float wholeBeyond = 0.5f;

  PictureCache& pictures() { return pictures_; }
  TextCache& texts() { return texts_; }

  struct FrameStats {
    int sprites = 0, maskedSprites = 0, maskRects = 0, widgets = 0, texts = 0, particles = 0, drawCalls = 0;
    bool whole = true;       // drawn whole, not only where it changed
    long long pixels = 0;    // pixels of the game area cleared and drawn again
  };
  // Frames drawn since the start: whole, and only where they changed.
  long wholeFrames() const { return wholeFrames_; }
  long partFrames() const { return partFrames_; }
  const FrameStats& lastFrame() const { return stats_; }

 private:
  struct SpriteItem {
    const SpriteRenderer* sprite;
    int layer;
    int order;
    int sequence;
  };
  struct Quad {
    float cx = 0, cy = 0, w = 0, h = 0;  // pivot point and size in pixels
    float angle = 0;                      // degrees clockwise on screen, about the pivot
    bool flipX = false, flipY = false;
  };
  struct Batches;
  int LayerIndex(const std::string& name);
  void Collect(GameObject* object, int& sequence);
  void DrawSprite(const SpriteRenderer& sprite, const Camera& camera, bool masked);
  void DrawCanvasTree(GameObject* object, const Camera& camera, float canvasPixels, const Placement& parent);
  // The frame's quads and batches from the world (what Prepare does before comparing).
  void LayOut(World& world);
  void DrawImage(const Image& image, const Camera& camera);
  void DrawText(const Text& text, const Camera& camera, float canvasPixels);
  void DrawSlider(const Slider& slider, const Camera& camera);
  void DrawParticles(const ParticleSystem& system, const Camera& camera);
  // Queues a texture (or the part `src` of it, in texels) drawn over the quad, tinted. `crisp`
  // puts it on whole pixels; the pivot is where (cx, cy) lies in the quad, 0..1 from top-left;
  // `clip` cuts an unturned quad to a rectangle.
  void Blit(const TextureView& texture, const float* src, const Quad& q, Color tint, bool crisp,
            float pivotX = 0.5f, float pivotY = 0.5f, const PixelRect* clip = nullptr);

  SDL_Renderer* renderer_;
  Resources& resources_;
  float targetWidth_ = 1e9f, targetHeight_ = 1e9f;  // the game area being drawn, in pixels
  PictureCache pictures_;
  TextCache texts_;
  TextureView white_;
  std::unique_ptr<Batches> batches_;
  std::vector<std::string> layers_;
  std::map<std::string, int> layerIndex_;
  std::map<std::string, ParticleLook> looks_;
  uint64_t frame_ = 0;
  FrameStats stats_;
  bool software_ = false;  // SDL's software renderer, which cannot cut a scaled picture exactly

  // what the last frame drew, and what this one draws
  PixelRect area_;
  uint64_t frameKey_ = 0, lastFrameKey_ = 0;
  bool haveLast_ = false, little_ = false;
  std::vector<DrawnQuad> quads_, lastQuads_;
  std::vector<PixelRect> changed_;
  long wholeFrames_ = 0, partFrames_ = 0;

  // per frame
  std::vector<SpriteItem> sprites_;
  std::vector<GameObject*> canvases_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<PixelRect> masks_;      // each mask's pixels
  std::vector<PixelRect> maskRects_;  // their union as rectangles that do not overlap
  std::vector<Particle> particles_;
};

// The union of rectangles as rectangles that do not overlap, so that clipping to each in turn
// draws every pixel of the union exactly once.
std::vector<PixelRect> DisjointUnion(const std::vector<PixelRect>& rects);

}  // namespace engine::sdl
