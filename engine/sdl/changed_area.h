#pragma once
// Where one frame's picture differs from the last one's, worked out from the two frames' quads in
// the order they were drawn. A pixel that no changed quad touches, in either frame, is covered
// by the same quads in the same order in both, so it is the same pixel: only the rectangles
// around the changed quads need drawing again.
#include <cstdint>
#include <vector>

#include "engine/sdl/viewport.h"

namespace engine::sdl {

struct DrawnQuad {
  uint64_t key = 0;  // what it draws: texture and its contents, corners, texture coordinates, colour, clip
  PixelRect box;     // every pixel it may touch, in the game area
  bool drawnWhole = false;  // it must never be cut by a clip rectangle (see GrowAroundWholeQuads)
};

// Rectangles, overlapping none of each other, that hold every pixel where drawing `after` can
// differ from drawing `before`. Quads that both lists begin or end with are the same quads; of
// the quads between, those at the same place in both lists are compared one by one when both
// stretches are equally long, else all of them count as changed.
std::vector<PixelRect> ChangedRects(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after);

// SDL's software renderer scales a picture differently when a clip rectangle cuts it, so a quad
// marked drawnWhole that reaches into a rectangle is taken whole into it; rectangles that come
// to overlap are merged. The rectangles stay inside `bounds`.
void GrowAroundWholeQuads(std::vector<PixelRect>& rects, const std::vector<DrawnQuad>& quads, const PixelRect& bounds);

// Merges rectangles that overlap into their bounding box until none overlap; beyond `most`
// rectangles they all become one.
void MergeOverlapping(std::vector<PixelRect>& rects, size_t most = 8);

bool Overlap(const PixelRect& a, const PixelRect& b);
PixelRect Bounding(const PixelRect& a, const PixelRect& b);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
long long Area(const std::vector<PixelRect>& rects);

}  // namespace engine::sdl
