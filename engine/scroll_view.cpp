#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1.f;  // local units per second below which coasting ends
}

float ScrollView::ContentY() const {
  const GameObject* c = content.get();
  return c ? c->transform.localPosition.y : 0.f;
}

void ScrollView::SetContentY(float y, bool clamp) {
  GameObject* c = content.get();
  if (!c) return;
  if (clamp) y = std::clamp(y, minY, std::max(minY, maxY));
  c->transform.localPosition.y = y;
}

bool ScrollView::PressIsOnView() const {
  // Only what stands on the view (its content, its own picture) lets it take the drag: a popup
  // over the map keeps its presses.
  for (const GameObject* o = world().PointerTargetUI(); o; o = o->parent())
    if (o == gameObject) return true;
  return false;
}

float ScrollView::ScreenToLocalY(float pixels) const {
  // Screen y grows downward, local y upward.
  const float ppu = world().camera().pixelsPerUnit();
  const float scale = gameObject->lossyScale().y;
  if (ppu <= 0 || scale == 0) return 0;
  return -pixels / ppu / scale;
}

void ScrollView::Update() {
  GameObject* c = content.get();
  if (!c) return;
  World& w = world();
  const Pointer& p = w.input().pointer();
  const float dt = w.deltaTime();
  const float top = std::max(minY, maxY);

  if (p.pressedThisFrame && PressIsOnView()) {
    tracking_ = true;
    dragging_ = false;
    pressScreenX_ = p.position.x;
    pressScreenY_ = p.position.y;
    startY_ = lastY_ = ContentY();
    velocity_ = 0;
  }
  if (tracking_ && (p.down || p.releasedThisFrame)) {
    const float dy = p.position.y - pressScreenY_;
    if (!dragging_ && std::hypot(p.position.x - pressScreenX_, dy) > dragThreshold) {
      dragging_ = true;
      w.CancelPointerPress();
    }
    if (dragging_) {
      float y = startY_ + ScreenToLocalY(dy);
      // Past an end the content lags behind the finger: half of the overshoot shows.
      if (y > top) y = top + (y - top) * 0.5f;
      else if (y < minY) y = minY + (y - minY) * 0.5f;
      c->transform.localPosition.y = y;
      if (dt > 0) velocity_ = velocity_ * 0.3f + (y - lastY_) / dt * 0.7f;
      lastY_ = y;
    }
  }
  if (tracking_ && !p.down) {
    tracking_ = false;
    dragging_ = false;
    if (!inertia) velocity_ = 0;
    return;
  }
  if (tracking_) return;

  float y = ContentY();
  if (const float notches = w.input().scrollThisFrame(); notches != 0) {
    velocity_ = 0;
    y = std::clamp(y - notches * wheelStep, minY, top);
  }
  if (velocity_ != 0 && dt > 0) {
    y += velocity_ * dt;
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
  }
  if (y > top || y < minY) {
    // Spring back to the end it passed; coasting stops there.
    const float end = y > top ? top : minY;
    velocity_ = 0;
    const float keep = elasticity > 0 && dt > 0 ? std::exp(-dt / (elasticity * 0.5f)) : 0.f;
    y = end + (y - end) * keep;
    if (std::abs(y - end) < 0.5f) y = end;
  }
  c->transform.localPosition.y = y;
}

}  // namespace engine
