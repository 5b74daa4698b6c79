#pragma once
// GuideOverlay: what a guide draws over the scene, on a canvas of its own above every other: a
// dark square on each board cell but the lit ones (or a dark frame round one spot of the screen),
// the hand swiping from cell to cell or tapping one spot, the caption on a plate, and an unseen
// surface over the whole screen that takes every tap on the scene's buttons (the guide decides
// what a tap does). Places are given in world units; the canvas follows the camera.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

class GuideOverlay : public engine::Behaviour {
 public:
  // A canvas named "GuideCanvas" with the caption; nothing dimmed and no hand yet.
  static GuideOverlay* Create(engine::World& world, const std::string& caption);

  // Dark squares of `cellSize` world units at `cells` (centres).
  void DimCells(const std::vector<engine::Vec3>& cells, float cellSize);
  // A dark frame round the rectangle at `centre` of `size` world units, over the rest of the screen.
  void DimAround(engine::Vec3 centre, engine::Vec2 size);
  void ClearDim();
  // The hand drags from one point to the other, over and over; or presses one point, over and over.
  void HandSwipe(engine::Vec3 from, engine::Vec3 to);
  void HandTap(engine::Vec3 at);
  void HideHand();
  // The caption sits just under `y` (world units), or just above it when `above`.
  void PlaceCaption(float y, bool above);
  // The back key, while the guide is up, does `back` and nothing else: the guide is the top
  // dialog, so nothing opens under it.
  void OnBack(std::function<void()> back);
  void Close();

  bool handShown() const;
  engine::Vec3 fingertip() const;  // world point under the hand's fingertip
  const std::string& caption() const { return caption_; }

  void Update() override;

 private:
  engine::Routine Swiping(engine::Vec3 from, engine::Vec3 to);
  engine::Routine Tapping(engine::Vec3 at);
  // World units per canvas unit, and a world point in the canvas's units.
  float Scale() const;
  engine::Vec2 ToCanvas(engine::Vec3 world) const;
  engine::Image* Dark(engine::Vec2 at, engine::Vec2 size);

  std::string caption_;
  engine::GameObject* blocker_ = nullptr;
  engine::GameObject* dims_ = nullptr;
  engine::Image* hand_ = nullptr;
  engine::GameObject* plate_ = nullptr;
  engine::Vec3 handAt_;  // the fingertip, in world units
  std::optional<float> captionY_;
  bool captionAbove_ = false;
};
