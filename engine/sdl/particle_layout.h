#pragma once
// Where every particle of an effect is at a given age. Nothing is simulated: each particle's
// values come from a generator seeded by the system's seed and the particle's number, so the same
// seed and age always give the same picture (screenshots repeat, the headless world pays nothing).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"

namespace engine::sdl {

// Drawing details an effect file may carry besides what the engine reads.
struct ParticleLook {
  float spinMin = 0, spinMax = 0;  // degrees per second
  float grow = 0;                  // size grows by this fraction over a particle's life
  bool align = false;              // turned along its flight
  float rate = 0;                  // particles per second of a looping effect (0: count per lifetime)
  float radius = 0.35f;            // start circle of a "ring"
};
ParticleLook ReadParticleLook(const std::filesystem::path& effectFile);

struct Particle {
  Vec2 position;   // world units
  float size = 0;  // world units across
  float rotation = 0;  // degrees, counter-clockwise
  Color color;
};

// The living particles of an effect emitted at `origin`, `age` seconds after it started.
void LayOutParticles(const EffectDesc& desc, const ParticleLook& look, uint32_t seed, float age, Vec2 origin,
                     std::vector<Particle>& out);

}  // namespace engine::sdl
