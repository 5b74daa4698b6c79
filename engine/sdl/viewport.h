#pragma once
// Where the game shows inside a window, and the camera that goes with it. The game is a portrait
// phone game laid out for 9:16: its canvases match width and height equally, which shows their
// whole 720 x 1280 reference only on a 9:16 screen (a taller one cuts the sides, a wider one the
// top bar). So the game area is the largest 9:16 rectangle in the window, with bars around it.
#include "engine/camera.h"

namespace engine::sdl {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

inline constexpr float kGameAspect = 9.f / 16.f;  // width / height
// A 9-column board (9 x 0.96) with a margin of about half a unit on each side: what a half-height
// of 8.5 shows on a 9:16 screen.
inline constexpr float kMinVisibleWidth = 2.f * 8.5f * 9.f / 16.f;
inline constexpr float kBaseOrthographicSize = 8.5f;

// The game area inside an output of that many pixels, centred.
PixelRect GameArea(int outputWidth, int outputHeight);
// Half-height of the view for a game area of that size: 8.5 at 9:16 and wider, more on a narrower
// area so that the board still fits across.
float OrthographicSizeFor(int width, int height);
// Gives the camera the game area's size and the matching half-height.
void FitCamera(Camera& camera, const PixelRect& area);

}  // namespace engine::sdl
