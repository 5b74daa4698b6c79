/*
 * Keeps the last picture so that a frame with few changes is redrawn only in part. With the
 * software renderer the window's own surface holds it; otherwise a texture of the window's size
 * does, drawn into between Begin and End and then copied out. Render decides for each frame
 * whether the kept picture can still be built upon or everything has to be drawn again.
 */
#include "engine/sdl/kept_frame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/sdl/scene_renderer.h"

namespace engine::sdl {

KeptFrame::KeptFrame(SDL_Renderer* renderer, bool enabled) : renderer_(renderer), enabled_(enabled) {
  // SDL's software renderer draws into the window's own surface, which is ours and keeps the last
  // frame after it was presented: no texture, and no copy of the whole window at every frame.
  SDL_RendererInfo info;
  windowKeeps_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

KeptFrame::~KeptFrame() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool KeptFrame::Begin() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  if (!texture_ || w != width_ || h != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    kept_ = false;
    if (!texture_) {
      failed_ = true;
      Log::Warning(std::string("No texture to keep frames in (") + SDL_GetError() + "); every frame is drawn whole");
      return false;
    }
    width_ = w, height_ = h;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
    failed_ = true;
    kept_ = false;
    Log::Warning(std::string("Cannot draw into a kept frame (") + SDL_GetError() + "); every frame is drawn whole");
    return false;
  }
  return true;
}

void KeptFrame::End() {
  SDL_SetRenderTarget(renderer_, nullptr);
  // The copy must fill the whole window, so neither the scene's viewport nor its clip may remain.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void KeptFrame::Clear(Color bars) {
  // Clamps before rounding, so 0.5 gives 128 and 1.2 gives 255 instead of wrapping.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(bars.r), byte(bars.g), byte(bars.b), 255);
  SDL_RenderClear(renderer_);
  bars_ = bars;
}

void KeptFrame::Render(SceneRenderer& scene, World& world, const PixelRect& area, Color bars) {
  if (bars != bars_) Forget();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (windowKeeps_) {
    // Asked before Prepare, against the count stored after the last Submit: if the scene was laid
    // out elsewhere in between, its changes are not relative to the picture kept here.
    const bool holdsLast = kept_ && w == width_ && h == height_ && scene_ == &scene &&
                           sceneFrame_ == scene.framesLaidOut();
    scene.Prepare(world, area);
    const bool whole = !active() || !holdsLast || !scene.changedLittle();
    if (whole) Clear(bars);
    scene.Submit(whole);
    kept_ = active();
    width_ = w, height_ = h;
    scene_ = &scene;
    sceneFrame_ = scene.framesLaidOut();
    return;
  }
  const bool holdsLast = kept_ && texture_ && w == width_ && h == height_ && scene_ == &scene &&
                         sceneFrame_ == scene.framesLaidOut();
  scene.Prepare(world, area);
  // Begin comes last because it redirects drawing into the texture; End must follow only if it
  // succeeded.
  const bool intoTexture = active() && scene.changedLittle() && Begin();
  const bool whole = !intoTexture || !holdsLast;
  if (whole) Clear(bars);
  scene.Submit(whole);
  if (intoTexture) End();
  // A frame drawn straight to the window leaves the texture out of date: after one large change,
  // the first small one is drawn whole into the texture, the next small one only in part.
  kept_ = intoTexture;
  scene_ = &scene;
  sceneFrame_ = scene.framesLaidOut();
}

}  // namespace engine::sdl
