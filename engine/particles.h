#pragma once
// Particle effects: a pool of ready instances per effect resource. The game asks for the next free
// instance and places it; with none free there is simply no effect. Particles are not simulated
// step by step: a renderer computes each one from the effect's seed and age, so the headless world
// pays only for the bookkeeping.
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

struct EffectDesc;

class ParticleSystem : public Behaviour {
 public:
  const EffectDesc* desc = nullptr;
  bool isPlaying() const { return playing_; }
  float age() const { return age_; }
  uint32_t seed() const { return seed_; }
  void Play();
  void Stop();
  void Update() override;
  void AddVisibleState(StateHash& hash) const override;
  Reach reach() const override { return Reach::Anywhere; }

 private:
  bool playing_ = false;
  float age_ = 0;
  uint32_t seed_ = 0;
};

class ParticlePool {
 public:
  explicit ParticlePool(World& world) : world_(world) {}
  // The next instance of the effect that is not playing, creating one while the pool has room;
  // nullptr when the effect is unknown or every instance is busy.
  ParticleSystem* Next(const std::string& effectPath);
  // Next(), placed at a world position and started.
  ParticleSystem* Spawn(const std::string& effectPath, Vec3 worldPosition);
  void Forget();  // the scene that held the instances has gone

 private:
  World& world_;
  std::map<std::string, std::vector<Handle<ParticleSystem>>> pools_;
  GameObject* root_ = nullptr;
  Handle<GameObject> rootHandle_;
};

}  // namespace engine
