/*
 * Finds the pixel rectangles that differ between two lists of drawn quads. ChangedRects compares
 * the lists by key and collects the boxes of the differing stretch; GrowAroundWholeQuads then
 * widens rectangles around quads that can't be drawn in part. Both use MergeOverlapping to keep
 * the list short and free of overlaps after a change.
 */
#include "engine/sdl/changed_area.h"

#include <algorithm>

namespace engine::sdl {

// Right and bottom edges are exclusive: x 0 with width 10 doesn't overlap a rectangle starting at
// x 10.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

// An empty rectangle adds nothing, so its position can't stretch the result.
PixelRect Bounding(const PixelRect& a, const PixelRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const std::vector<PixelRect>& rects) {
  long long area = 0;
  for (const PixelRect& r : rects) area += static_cast<long long>(std::max(0, r.w)) * std::max(0, r.h);
  return area;
}

void MergeOverlapping(std::vector<PixelRect>& rects, size_t most) {
  std::erase_if(rects, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
  // Counted before merging, so 65 rectangles with a limit of 64 become one bounding box even if
  // they would have merged into fewer.
  if (rects.size() > most) {
    PixelRect all = rects.front();
    for (const PixelRect& r : rects) all = Bounding(all, r);
    rects = {all};
    return;
  }
  // A merged rectangle may reach others it did not before: go round until nothing merges.
  for (bool merged = true; merged;) {
    merged = false;
    // Each merge restarts the scan. With spans 0-10, 20-30 and 5-25, the first and third make
    // 0-25, which reaches the second only on the next round.
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (Overlap(rects[i], rects[j])) {
          rects[i] = Bounding(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
}

std::vector<PixelRect> ChangedRects(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after) {
  const size_t nb = before.size(), na = after.size();
  size_t head = 0;
  while (head < nb && head < na && before[head].key == after[head].key) ++head;
  // The tail stops short of quads already matched by the head, so none is counted twice when keys
  // repeat.
  size_t tail = 0;
  while (tail < nb - head && tail < na - head && before[nb - 1 - tail].key == after[na - 1 - tail].key) ++tail;
  std::vector<PixelRect> rects;
  const size_t midBefore = nb - head - tail, midAfter = na - head - tail;
  // Equal middles are paired by position, and a changed pair gives both its old and new box.
  // Otherwise the whole middle counts: A B C becoming A X B C leaves only X.
  if (midBefore == midAfter) {
    for (size_t i = head; i < head + midBefore; ++i)
      if (before[i].key != after[i].key) {
        rects.push_back(before[i].box);
        rects.push_back(after[i].box);
      }
  } else {
    for (size_t i = head; i < nb - tail; ++i) rects.push_back(before[i].box);
    for (size_t i = head; i < na - tail; ++i) rects.push_back(after[i].box);
  }
  MergeOverlapping(rects, 64);
  return rects;
}

// Repeats because a grown rectangle may touch further quads. Growth is clipped to bounds, and a
// rectangle that already covers its quad isn't counted as grown, which lets the loop end.
void GrowAroundWholeQuads(std::vector<PixelRect>& rects, const std::vector<DrawnQuad>& quads, const PixelRect& bounds) {
  for (bool grew = true; grew;) {
    grew = false;
    for (PixelRect& r : rects)
      for (const DrawnQuad& q : quads) {
        if (!q.drawnWhole || !Overlap(r, q.box)) continue;
        const PixelRect whole = Bounding(r, Intersection(q.box, bounds));
        if (whole == r) continue;
        r = whole;
        grew = true;
      }
    if (grew) MergeOverlapping(rects, 64);
  }
}

}  // namespace engine::sdl
