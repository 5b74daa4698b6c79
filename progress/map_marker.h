#pragma once
// MapMarker: the player's marker on the map, bobbing above the current level for ever, up by its
// height and down again, a second each way. Its place is worked out from the clock and set only
// when it reaches the next pixel on the screen, and it sleeps until then, quietly (each step is
// drawn and no frame watches for more after it): an idle map wakes the window once per pixel of
// motion (eight times a second on a phone-sized window) instead of at every refresh, and shows
// the same motion the screen could show.
#include "engine/behaviour.h"
#include "engine/math.h"

class MapMarker : public engine::Behaviour {
 public:
  // Bobs from `base` (its local position) up by `height` local units, starting at the bottom now.
  void Bob(engine::Vec3 base, float height);
  // Up from the base at `t` seconds into the bob, in local units, before rounding to the pixel.
  float RiseAt(double t) const;

 private:
  engine::Routine Bobbing();
  // Screen pixels per local unit up the screen (the parents' scale and the camera's).
  float PixelsPerUnit() const;
  engine::Vec3 base_;
  float height_ = 0;
  double start_ = 0;
};
