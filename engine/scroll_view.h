#pragma once
// A vertical scroll view for UI on a canvas. Its object is the viewport (its `size` is the area
// that takes drags); `content` is a child moved up and down within [minY, maxY] (local units).
//   - a press inside the viewport, on nothing that stands above it (a popup, its dimming layer),
//     starts tracking; once the pointer has moved more than `dragThreshold` screen pixels the
//     view takes the drag over and the button under the finger gets no click;
//   - on release the content keeps the drag's speed, slowing by `decelerationRate` per second;
//   - past an end the content follows the finger at half speed (elastic) and springs back to the
//     end when let go;
//   - the mouse wheel moves it by `wheelStep` per notch, within the ends.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {

class GameObject;

class ScrollView : public Behaviour {
 public:
  Handle<GameObject> content;
  float minY = 0, maxY = 0;        // allowed local y of the content
  float dragThreshold = 12;        // screen pixels before a press becomes a drag
  float decelerationRate = 0.135f;  // share of the speed left after one second of coasting
  float elasticity = 0.1f;         // seconds the spring back takes (roughly)
  float wheelStep = 160;           // local units per wheel notch
  bool inertia = true;

  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  bool tracking() const { return tracking_; }
  // Stops coasting and any spring back (for code that moves the content itself).
  void StopMovement() { velocity_ = 0; }
  // The content's y, and setting it (clamped to the ends when `clamp`).
  float ContentY() const;
  void SetContentY(float y, bool clamp = false);

  void Update() override;

 private:
  bool PressIsOnView() const;
  float ScreenToLocalY(float pixels) const;

  bool tracking_ = false, dragging_ = false;
  float pressScreenY_ = 0, pressScreenX_ = 0, startY_ = 0, lastY_ = 0;
  float velocity_ = 0;
};

}  // namespace engine
