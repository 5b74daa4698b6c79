/*
 * Reuses effect instances by path and tracks whether each plays, its age and its seed. Spawn gets
 * a free instance from Next, places it and calls Play. Update then ages it and, unless the effect
 * loops, stops it at its longest lifetime, which makes it free for the next Spawn.
 */
#include "engine/particles.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/resources.h"
#include "engine/state_hash.h"
#include "engine/world.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  age_ = 0;
  // The seed comes from the world's shared generator, so each Play shifts the random numbers drawn
  // after it. Playing one effect more or less changes a seeded run.
  seed_ = world().random().NextU32();
  gameObject->SetActive(true);
}

void ParticleSystem::Stop() {
  playing_ = false;
  gameObject->SetActive(false);
}

void ParticleSystem::Update() {
  if (!playing_ || !desc) return;
  age_ += world().deltaTime();
  if (!desc->loop && age_ >= desc->lifetimeMax) Stop();
}

void ParticleSystem::AddVisibleState(StateHash& hash) const {
  // Particles are laid out from the seed and the age, so those two are the picture.
  hash.Add(playing_), hash.Add(age_), hash.Add(static_cast<uint64_t>(seed_));
  hash.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(desc)));
}

ParticleSystem* ParticlePool::Next(const std::string& effectPath) {
  const EffectDesc* desc = world_.resources().LoadEffect(effectPath);
  if (!desc) return nullptr;
  auto& pool = pools_[effectPath];
  // Handles that have gone empty are dropped first; otherwise they would count against the pool's
  // limit below.
  std::erase_if(pool, [](const auto& h) { return !h; });
  for (auto& h : pool)
    if (!h->isPlaying() && !h->gameObject->destroyRequested()) return h.get();
  if (static_cast<int>(pool.size()) >= std::max(desc->pool, 0)) return nullptr;
  if (!rootHandle_) {
    root_ = world_.CreateObject("Effect Pool");
    rootHandle_ = root_;
  }
  GameObject* obj = world_.CreateObject(effectPath.substr(effectPath.find_last_of('/') + 1), root_);
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->desc = desc;
  // A new instance stays inactive until Play, so Next alone shows nothing.
  obj->SetActive(false);
  pool.emplace_back(ps);
  return ps;
}

ParticleSystem* ParticlePool::Spawn(const std::string& effectPath, Vec3 worldPosition) {
  ParticleSystem* ps = Next(effectPath);
  if (!ps) return nullptr;
  ps->gameObject->SetPosition(worldPosition);
  ps->Play();
  return ps;
}

void ParticlePool::Forget() {
  pools_.clear();
  root_ = nullptr;
  rootHandle_.reset();
}

}  // namespace engine
