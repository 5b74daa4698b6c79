#include "gameplay/guide_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/back_key.h"
#include "ui/ui_kit.h"

namespace {

// The drawn hand: 96 x 96 picture units over this many world units, fingertip at (38, 8).
constexpr float kHandSize = 1.1f;
constexpr float kTipX = (38 - 48) / 96.f, kTipY = (48 - 8) / 96.f;  // fingertip from the centre, in sizes
constexpr engine::Color kDark{0.04f, 0.02f, 0.01f, 0.68f};
constexpr float kPlateHeight = 68, kPlateWidth = 700;
constexpr int kSortingOrder = 20;  // above the scene's canvas and its popups

}  // namespace

GuideOverlay* GuideOverlay::Create(engine::World& world, const std::string& caption) {
  using namespace ui_kit;
  engine::GameObject* canvas = MakeCanvas(world, "GuideCanvas", kSortingOrder);
  auto* overlay = canvas->AddComponent<GuideOverlay>();
  overlay->caption_ = caption;
  // Unseen, over everything: the scene's buttons get no tap while a guide shows.
  engine::Image* blocker = MakeImage(canvas, "Blocker", "", {0, 0}, {4000, 4000}, engine::Color{0, 0, 0, 0});
  blocker->raycastTarget = true;
  // Until the guide says what the key does, it does nothing: no popup under the guide.
  blocker->gameObject->AddComponent<BackKeyDialog>();
  overlay->blocker_ = blocker->gameObject;
  overlay->dims_ = world.CreateObject("Dims", canvas);
  overlay->plate_ = MakeImage(canvas, "CaptionPlate", "", {0, -460}, {kPlateWidth, kPlateHeight},
                              engine::Color{0.22f, 0.11f, 0.05f, 0.92f})->gameObject;
  overlay->plate_->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* text = MakeText(overlay->plate_, "Caption", caption, {0, 1}, {kPlateWidth - 36, kPlateHeight - 12}, 34, kCream);
  text->shrinkToFit = true;
  overlay->hand_ = MakeImage(canvas, "Hand", "UI/hand", {0, 0}, {100, 100});
  overlay->hand_->raycastTarget = false;
  overlay->hand_->gameObject->SetActive(false);
  return overlay;
}

float GuideOverlay::Scale() const { return std::max(gameObject->transform.localScale.x, 1e-6f); }

engine::Vec2 GuideOverlay::ToCanvas(engine::Vec3 w) const {
  const engine::Vec3 origin = gameObject->transform.localPosition;
  return {(w.x - origin.x) / Scale(), (w.y - origin.y) / Scale()};
}

engine::Image* GuideOverlay::Dark(engine::Vec2 at, engine::Vec2 size) {
  engine::Image* dark = ui_kit::MakeImage(dims_, "Dim", "", at, size, kDark);
  dark->raycastTarget = false;
  return dark;
}

void GuideOverlay::OnBack(std::function<void()> back) { blocker_->GetComponent<BackKeyDialog>()->back = std::move(back); }

void GuideOverlay::ClearDim() {
  for (engine::GameObject* child : std::vector<engine::GameObject*>(dims_->children())) world().Destroy(child);
}

void GuideOverlay::DimCells(const std::vector<engine::Vec3>& cells, float cellSize) {
  ClearDim();
  // A hair larger than a cell, so no light seam shows between two dark squares.
  const float side = cellSize / Scale() + 1;
  for (const engine::Vec3& c : cells) Dark(ToCanvas(c), {side, side});
}

void GuideOverlay::DimAround(engine::Vec3 centre, engine::Vec2 size) {
  ClearDim();
  // The four dark pieces meet on whole pixels, or a seam of a pixel shows where they meet.
  const engine::Camera& camera = world().camera();
  const engine::Vec2 a = camera.WorldToScreen(centre - engine::Vec3{size.x / 2, size.y / 2, 0});
  const engine::Vec2 b = camera.WorldToScreen(centre + engine::Vec3{size.x / 2, size.y / 2, 0});
  const float left = std::round(std::min(a.x, b.x)), right = std::round(std::max(a.x, b.x));
  const float top = std::round(std::min(a.y, b.y)), bottom = std::round(std::max(a.y, b.y));
  const float far = 4.f * static_cast<float>(std::max(camera.screenWidth, camera.screenHeight));
  auto dark = [&](float x0, float y0, float x1, float y1) {
    const engine::Vec3 p = camera.ScreenToWorld({(x0 + x1) / 2, (y0 + y1) / 2});
    const float perPixel = 1.f / camera.pixelsPerUnit() / Scale();  // canvas units
    Dark(ToCanvas(p), {(x1 - x0) * perPixel, (y1 - y0) * perPixel});
  };
  dark(-far, -far, far, top);     // above
  dark(-far, bottom, far, far);   // below
  dark(-far, top, left, bottom);  // left
  dark(right, top, far, bottom);  // right
}

void GuideOverlay::HandSwipe(engine::Vec3 from, engine::Vec3 to) {
  StopRoutine("Hand");
  StartRoutine(Swiping(from, to), "Hand");
}

void GuideOverlay::HandTap(engine::Vec3 at) {
  StopRoutine("Hand");
  StartRoutine(Tapping(at), "Hand");
}

void GuideOverlay::HideHand() {
  StopRoutine("Hand");
  hand_->gameObject->SetActive(false);
}

void GuideOverlay::PlaceCaption(float y, bool above) {
  captionY_ = y;
  captionAbove_ = above;
}

void GuideOverlay::Close() { world().Destroy(gameObject); }

bool GuideOverlay::handShown() const { return hand_->gameObject->activeSelf(); }

engine::Vec3 GuideOverlay::fingertip() const { return handAt_; }

void GuideOverlay::Update() {
  // The canvas may have been fitted to a new screen: everything is placed from world points again.
  const float side = kHandSize / Scale() * hand_->gameObject->transform.localScale.x;
  const engine::Vec2 tip = ToCanvas(handAt_);
  hand_->gameObject->size = {kHandSize / Scale(), kHandSize / Scale()};
  // A spot on the screen's bottom edge (the booster bar): the hand is lifted until it shows whole,
  // its fingertip on the spot's upper part.
  const engine::Camera& camera = world().camera();
  const float bottom = ToCanvas(camera.ScreenToWorld({0, static_cast<float>(camera.screenHeight)})).y;
  hand_->gameObject->transform.localPosition = {tip.x - kTipX * side, std::max(tip.y - kTipY * side, bottom + side / 2), 0};
  if (captionY_) {
    const float y = ToCanvas({0, *captionY_, 0}).y + (captionAbove_ ? 1 : -1) * (kPlateHeight / 2 + 14);
    // Inside the reference screen whatever the board's height.
    plate_->transform.localPosition = {0, std::clamp(y, -600.f, 600.f), 0};
  }
}

engine::Routine GuideOverlay::Swiping(engine::Vec3 from, engine::Vec3 to) {
  constexpr double kSwipe = 0.8, kRest = 0.6;
  for (;;) {
    handAt_ = from;
    hand_->gameObject->SetActive(true);
    co_await engine::Wait(0.35);  // rest on the piece first, so it reads as a press
    const double start = world().time();
    for (double t = 0; t < 1; t = (world().time() - start) / kSwipe) {
      const float e = 0.5f - 0.5f * std::cos(static_cast<float>(t) * 3.14159265f);
      handAt_ = from + (to - from) * e;
      co_await engine::NextFrame();
    }
    handAt_ = to;
    co_await engine::Wait(kRest);
    hand_->gameObject->SetActive(false);
    co_await engine::Wait(0.4);
  }
}

engine::Routine GuideOverlay::Tapping(engine::Vec3 at) {
  handAt_ = at;
  hand_->gameObject->SetActive(true);
  for (;;) {
    // Pressed (a little smaller, as a finger on glass), then lifted.
    hand_->gameObject->transform.localScale = {0.88f, 0.88f, 1};
    co_await engine::Wait(0.35);
    hand_->gameObject->transform.localScale = {1, 1, 1};
    co_await engine::Wait(0.65);
  }
}
