/*
 * Computes the centred game rectangle for an output size, and the camera half-height that keeps
 * the board's width visible in it.
 */
#include "engine/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// For 1920 x 1080 the width becomes 607.5 rounded to 608, and x is (1920 - 608) / 2 = 656.
PixelRect GameArea(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)};
  const float aspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
  int w = outputWidth, h = outputHeight;
  if (aspect > kGameAspect) w = std::clamp(static_cast<int>(std::lround(outputHeight * kGameAspect)), 1, outputWidth);
  else if (aspect < kGameAspect) h = std::clamp(static_cast<int>(std::lround(outputWidth / kGameAspect)), 1, outputHeight);
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

float OrthographicSizeFor(int width, int height) {
  if (width <= 0 || height <= 0) return kBaseOrthographicSize;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // At an aspect of 0.5 the width needs 9.5625 / (2 * 0.5) = 9.5625, which exceeds 8.5 and wins.
  return std::max(kBaseOrthographicSize, kMinVisibleWidth / (2.f * aspect));
}

void FitCamera(Camera& camera, const PixelRect& area) {
  camera.screenWidth = std::max(area.w, 1);
  camera.screenHeight = std::max(area.h, 1);
  camera.orthographicSize = OrthographicSizeFor(area.w, area.h);
}

}  // namespace engine::sdl
