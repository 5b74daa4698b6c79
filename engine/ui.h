#pragma once
// UI widgets on a canvas. A canvas has a reference size of 720 x 1280 units and is fitted to the
// screen (matching width and height equally). Its root object is scaled so that canvas units become
// world units in front of the camera: a widget's world position is where it shows on screen, so
// board objects can fly to a goal icon. Children of the canvas are placed in canvas units.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

class Camera;

// A list of listeners, invoked in order.
class Event {
 public:
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke() const {
    auto copy = listeners_;  // a listener may change the list
    for (auto& f : copy) f();
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Canvas : public Behaviour {
 public:
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // canvases draw in this order, after the world's sprites
  // Screen pixels per canvas unit.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  // Places and scales the root object for the camera (the world does it every frame).
  void Fit(const Camera& camera);
  void Awake() override;
  void AddVisibleState(StateHash& hash) const override;
  Reach reach() const override { return Reach::Anywhere; }  // its order among the canvases
};

// Receives pointer events when it is the top-most raycast target under the pointer, or one of its parents.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}
};

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  void AddVisibleState(StateHash& hash) const override;
  // An image without a size has its picture's.
  Reach reach() const override;
};

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 40;  // canvas units
  Align alignment = Align::Center;
  bool bold = true;
  // One line that gets smaller when it would not fit the rectangle's width, in place of wrapping.
  bool shrinkToFit = false;
  // A ring of outlineColor this wide (canvas units) round every letter, drawn under them; 0 draws none.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  Text() { raycastTarget = false; }
  void AddVisibleState(StateHash& hash) const override;
};

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  std::string sprite;  // picture path; empty draws a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.f;
  bool preserveAspect = false;
  void AddVisibleState(StateHash& hash) const override;
};

class Button : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  Event onClick;
  void OnPointerClick() override;
};

class Slider : public Behaviour, public PointerHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool interactable = true;
  float value() const { return value_; }
  void SetValue(float v);
  std::function<void(float)> onValueChanged;
  void AddVisibleState(StateHash& hash) const override;
  Reach reach() const override { return Reach::Rectangle; }

 private:
  float value_ = 0;
};

// Finds the canvas an object stands on (itself or a parent), or nullptr for world objects.
Canvas* CanvasOf(const GameObject* object);

}  // namespace engine
