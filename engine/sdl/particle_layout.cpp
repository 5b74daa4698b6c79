/*
 * Computes an effect's visible particles directly from its age. LayOutParticles picks the particle
 * numbers that could be alive, and LayOutOne gives each its own generator, rejects those not alive
 * and fills in the rest from motion formulas. No state passes from one call to the next, so ages
 * may be asked for in any order. ReadParticleLook supplies the extra drawing values that both use.
 */
#include "engine/sdl/particle_layout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_read.h"
#include "engine/random.h"

namespace engine::sdl {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Takes a pair or a single number, which sets both ends: 90 reads as 90 to 90. Any other form
// leaves the defaults in place.
void ReadRange(const nlohmann::json& j, const char* key, float& lo, float& hi) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) {
    lo = v[0].get<float>();
    hi = v[1].get<float>();
  } else if (v.is_number()) {
    lo = hi = v.get<float>();
  }
}

// The base direction of a particle, in degrees, before the spread.
float BaseAngle(const std::string& direction, Random& r) {
  if (direction == "horizontal") return r.Range(0, 2) * 180.f;
  if (direction == "vertical") return 90.f + r.Range(0, 2) * 180.f;
  if (direction == "both") return r.Range(0, 4) * 90.f;
  return 90.f;  // "any": the spread is measured around straight up
}

// Particle k of the effect, born at `birth`; false when it is not alive at `age`.
bool LayOutOne(const EffectDesc& d, const ParticleLook& look, uint32_t seed, uint64_t k, int countForRing,
               float birth, float age, Vec2 origin, Particle& p) {
  // Every value below is drawn from this generator in turn, so adding, removing or moving a draw
  // changes all the values drawn after it.
  Random r((static_cast<uint64_t>(seed) << 32) ^ (k * 0x9E3779B97F4A7C15ULL));
  const float life = r.Range(d.lifetimeMin, d.lifetimeMax);
  const float t = age - birth;
  // Past this test life is positive and t lies in [0, life), so tau below stays in [0, 1).
  if (t < 0 || life <= 0 || t >= life) return false;
  const float speed = r.Range(d.speedMin, d.speedMax);
  const float size = r.Range(d.sizeMin, d.sizeMax);
  float angle;
  // With 12 to a ring, particle 3 sits near 90 degrees, and so does particle 15, one round later.
  if (d.shape == "ring" && countForRing > 0) {
    // evenly round the ring, with a little jitter so it does not look stamped
    angle = 360.f * static_cast<float>(k % static_cast<uint64_t>(countForRing)) / countForRing + r.Range(-6.f, 6.f);
  } else {
    // The spread is the full width of the fan: 60 means up to 30 degrees to either side.
    angle = BaseAngle(d.direction, r) + r.Range(-0.5f, 0.5f) * d.spread;
  }
  const Color color = d.colors.empty() ? Color::White() : d.colors[static_cast<size_t>(r.Range(0, static_cast<int>(d.colors.size())))];
  const float spin = r.Range(look.spinMin, look.spinMax);
  // Effects without spin stay upright. This is the last draw, so skipping it shifts no other
  // value.
  const float startRotation = look.spinMin != 0 || look.spinMax != 0 ? r.Range(0.f, 360.f) : 0.f;

  const float rad = angle * kDegToRad;
  const Vec2 dir{std::cos(rad), std::sin(rad)};
  Vec2 start = origin;
  if (d.shape == "ring") start = origin + dir * look.radius;
  // Straight flight plus half g t squared. Up is positive y, so a negative gravity pulls down.
  p.position = start + dir * (speed * t) + Vec2{0, 0.5f * d.gravity * t * t};
  const float tau = t / life;
  p.size = size * (1.f + look.grow * tau);
  if (look.align) {
    // The velocity at time t, the derivative of the position above, so the particle turns as
    // gravity bends its path.
    const Vec2 v = dir * speed + Vec2{0, d.gravity * t};
    p.rotation = std::atan2(v.y, v.x) / kDegToRad;
  } else {
    p.rotation = startRotation + spin * t;
  }
  p.color = color;
  if (d.fade) p.color.a *= 1.f - tau;
  return true;
}

}  // namespace

ParticleLook ReadParticleLook(const std::filesystem::path& effectFile) {
  ParticleLook look;
  const auto text = engine::ReadFile(effectFile);
  if (!text) return look;
  // A value of the wrong type throws and ends the reading there: fields already read keep their
  // new values, the others their defaults.
  try {
    const auto j = engine::ParseJson(*text);
    ReadRange(j, "spin", look.spinMin, look.spinMax);
    look.grow = j.value("grow", look.grow);
    look.align = j.value("align", look.align);
    look.rate = j.value("rate", look.rate);
    look.radius = j.value("radius", look.radius);
  } catch (const std::exception&) {
    // the engine has already reported a broken effect file
  }
  return look;
}

void LayOutParticles(const EffectDesc& d, const ParticleLook& look, uint32_t seed, float age, Vec2 origin,
                     std::vector<Particle>& out) {
  out.clear();
  if (age < 0) return;
  Particle p;
  // A burst: all particles are born at age 0.
  if (!d.loop) {
    for (int k = 0; k < d.count; ++k)
      if (LayOutOne(d, look, seed, static_cast<uint64_t>(k), d.count, 0, age, origin, p)) out.push_back(p);
    return;
  }
  // A looping effect emits steadily: particle k is born at k / rate.
  const float rate = look.rate > 0 ? look.rate : (d.lifetimeMax > 0 ? d.count / d.lifetimeMax : 0);
  if (rate <= 0) return;
  // About as many as can be alive at once, so that one round of births fills the circle.
  const int ringCount = std::max(1, static_cast<int>(std::lround(rate * std::max(d.lifetimeMax, 0.01f))));
  const auto last = static_cast<int64_t>(std::floor(age * rate));
  // Nothing born earlier can still live, so the work depends on the lifetime and not on the age.
  // With rate 10, a longest life of 2 and age 5, particles 30 to 50 are tried; LayOutOne drops
  // those whose own life was shorter.
  const auto first = std::max<int64_t>(0, static_cast<int64_t>(std::floor((age - d.lifetimeMax) * rate)));
  for (int64_t k = first; k <= last; ++k)
    if (LayOutOne(d, look, seed, static_cast<uint64_t>(k), ringCount, static_cast<float>(k) / rate, age, origin, p))
      out.push_back(p);
}

}  // namespace engine::sdl
