#pragma once
// A behaviour is game code on a scene object. The world calls its hooks:
//   Awake        when it is added to its object (the object's "created" moment)
//   Start        once, before its first Update
//   Update       once per frame, while it is enabled and its object is active in the hierarchy
//   FixedUpdate  once per fixed tick (0.02 s of game time)
//   OnApplicationPause(paused), OnApplicationQuit
//   OnDestroy    when its object is destroyed (after its routines and tweens have been stopped)
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class World;
class StateHash;

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  // Most behaviours have neither: once these find themselves called, the world stops calling them
  // for that behaviour (so an override must not call them).
  virtual void Update() { hasUpdate_ = false; }
  virtual void FixedUpdate() { hasFixedUpdate_ = false; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}
  // Adds whatever of this behaviour shows on screen, so the window draws only frames that differ.
  // Drawn kinds (sprites, widgets, particles) say their fields; game behaviours show nothing of
  // their own.
  virtual void AddVisibleState(StateHash& /*hash*/) const {}
  // Where that shows: nowhere (game behaviours), within the object's rectangle (`size`, placed,
  // turned and scaled as the object is), or anywhere (a sprite of its picture's size, particles).
  // What lies far off the screen is left out of the hash, so a long map's level buttons cost
  // nothing while the player looks at three of them.
  enum class Reach { Nowhere, Rectangle, Anywhere };
  virtual Reach reach() const { return Reach::Nowhere; }

  GameObject* gameObject = nullptr;
  bool enabled = true;

  World& world() const;
  bool isActiveAndEnabled() const;

  // Routines owned by this behaviour; they stop when it is destroyed.
  uint64_t StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(const std::string& name);
  void StopRoutine(uint64_t id);
  void StopAllRoutines();
  bool IsRoutineRunning(const std::string& name) const;

  std::shared_ptr<const LifeToken> lifeToken() const { return token_; }

 private:
  friend class World;
  friend class GameObject;
  bool started_ = false;
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace engine
