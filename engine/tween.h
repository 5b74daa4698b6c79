#pragma once
// Tweens: move, move along way points, scale, rotate, punch scale, shake rotation and plain
// numbers, over a time with an ease. Positions are local positions. A tween of zero or negative
// duration completes on its next update; a finished tween leaves its object exactly at the target.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class GameObject;

using TweenArgs = std::map<std::string, std::any>;
using TweenCallback = std::function<void(const TweenArgs&)>;

enum class LoopType { None, Loop, PingPong };

struct TweenOptions {
  float time = 1.f;
  float delay = 0.f;
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  std::string name;
  TweenCallback onStart;
  TweenArgs onStartParams;
  TweenCallback onComplete;
  TweenArgs onCompleteParams;
};

class Tweens {
 public:
  Tweens();
  ~Tweens();

  uint64_t MoveTo(GameObject* target, Vec3 localPosition, TweenOptions options);
  // Moves through the way points at an even speed. With leadIn the way starts at the object's
  // position when the tween starts; without it the object jumps to the first point.
  uint64_t MovePath(GameObject* target, std::vector<Vec3> path, bool leadIn, TweenOptions options);
  uint64_t ScaleTo(GameObject* target, Vec3 localScale, TweenOptions options);
  uint64_t RotateTo(GameObject* target, Vec3 eulerAngles, TweenOptions options);
  // Springs the scale by up to `amount` and back to where it was.
  uint64_t PunchScale(GameObject* target, Vec3 amount, TweenOptions options);
  // Jitters the rotation by up to `amount` degrees, fading out, and restores it.
  uint64_t ShakeRotation(GameObject* target, Vec3 amount, TweenOptions options);
  // A number from `from` to `to`; onUpdate receives every value. The owner's destruction stops it.
  uint64_t ValueTo(GameObject* owner, float from, float to, std::function<void(float)> onUpdate, TweenOptions options);

  void Stop(uint64_t id);
  void StopByName(const GameObject* target, const std::string& name);
  void StopAll(const GameObject* target);
  bool IsRunning(uint64_t id) const;
  bool IsRunningOn(const GameObject* target) const;
  // A tween that moves or scales the object (swaps, falls, growth, shrinking), rotations aside.
  bool IsMovingOrScaling(const GameObject* target) const;
  int CountRunning() const;

  // Advances every tween by dt seconds (the world's tween phase).
  void Update(float dt);
  void Clear();

 private:
  struct Tween;
  uint64_t Add(std::unique_ptr<Tween> tween);
  uint64_t AddTo(int kind, GameObject* target, Vec3 to, TweenOptions options);
  void Apply(Tween& tween, float eased, float raw);
  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
