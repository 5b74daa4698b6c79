/*
 * Fits a canvas to the camera, gives the widgets their reactions and adds what shows on screen to
 * the state hash. Fit turns canvas units into world units through the root object's scale, which
 * places the children too. Text and Image hash the Graphic part first and then their own fields,
 * so a new visible field belongs in the matching AddVisibleState.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/state_hash.h"
#include "engine/world.h"

namespace engine {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  // Blending in log2 treats doubling and halving alike: at 1440 x 1280 with an even match, w is 1
  // and h is 0, which gives 2^0.5, about 1.41.
  const float w = std::log2(screenWidth / referenceResolution.x);
  const float h = std::log2(screenHeight / referenceResolution.y);
  return std::pow(2.f, w + (h - w) * matchWidthOrHeight);
}

void Canvas::Fit(const Camera& camera) {
  const float pixelsPerCanvasUnit = ScaleFactor(camera.screenWidth, camera.screenHeight);
  const float worldPerCanvasUnit = pixelsPerCanvasUnit / camera.pixelsPerUnit();
  gameObject->transform.localPosition = {camera.position.x, camera.position.y, 0};
  gameObject->transform.localScale = {worldPerCanvasUnit, worldPerCanvasUnit, 1};
  gameObject->size = referenceResolution;
}

void Canvas::Awake() { Fit(world().camera()); }

void Canvas::AddVisibleState(StateHash& hash) const {
  hash.Add(referenceResolution), hash.Add(matchWidthOrHeight), hash.Add(sortingOrder);
}

void Graphic::AddVisibleState(StateHash& hash) const { hash.Add(color); }

Behaviour::Reach Graphic::reach() const {
  return gameObject->size.x != 0 && gameObject->size.y != 0 ? Reach::Rectangle : Reach::Anywhere;
}

void Text::AddVisibleState(StateHash& hash) const {
  Graphic::AddVisibleState(hash);
  hash.Add(text), hash.Add(fontSize), hash.Add(static_cast<int>(alignment)), hash.Add(bold), hash.Add(shrinkToFit);
  hash.Add(outlineWidth), hash.Add(outlineColor);
}

void Image::AddVisibleState(StateHash& hash) const {
  Graphic::AddVisibleState(hash);
  hash.Add(sprite), hash.Add(static_cast<int>(fillMethod)), hash.Add(fillAmount), hash.Add(preserveAspect);
}

void Slider::AddVisibleState(StateHash& hash) const { hash.Add(minValue), hash.Add(maxValue), hash.Add(value_); }

void Button::OnPointerClick() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Slider::SetValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  // Setting the same value again tells no one, so a listener that writes the value back does not
  // loop.
  if (v == value_) return;
  value_ = v;
  if (onValueChanged) onValueChanged(v);
}

Canvas* CanvasOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
