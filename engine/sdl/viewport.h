#pragma once
// Where the game shows inside a window, and the camera that goes with it. The game is a portrait
// phone game: a window wider than 9:16 gets bars at the sides (the interface is laid out for
// 9:16 and would lose its top and bottom otherwise); a taller one is used whole up to 9:21, and the
// camera then widens its view so a 9-column board still fits across.
#include "engine/camera.h"

namespace engine::sdl {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

inline constexpr float kWidestAspect = 9.f / 16.f;   // width / height
inline constexpr float kTallestAspect = 9.f / 21.f;
// A 9-column board (9 x 0.96) with a margin of about half a unit on each side: what a half-height
// of 8.5 shows on a 9:16 screen.
inline constexpr float kMinVisibleWidth = 2.f * 8.5f * 9.f / 16.f;
inline constexpr float kBaseOrthographicSize = 8.5f;

// The game area inside an output of that many pixels, centred.
PixelRect GameArea(int outputWidth, int outputHeight);
// Half-height of the view for a game area of that size.
float OrthographicSizeFor(int width, int height);
// Gives the camera the game area's size and the matching half-height.
void FitCamera(Camera& camera, const PixelRect& area);

}  // namespace engine::sdl
