// The curves come from tweeny (Debian's libtweeny-dev); this is the only file that includes it.
#include "engine/easing.h"

#include <tweeny/easing.h>

#include <array>
#include <string_view>
#include <utility>

namespace engine {

// Runs the chosen curve from 0 to 1 with t as the position, so the result is a fraction to scale
// onto another range. Only the input is clamped, not the result.
float Evaluate(Ease ease, float t) {
  using E = tweeny::easing;
  // Progress outside the range is pulled to its ends: -0.2 becomes 0 and 1.3 becomes 1. NaN fails
  // both comparisons and goes on unchanged.
  if (t <= 0.f) t = 0.f;
  if (t >= 1.f) t = 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    // At t = 0.5 this gives 0.25, and the Out form below gives 0.75.
    case Ease::EaseInQuad: return E::quadraticIn.run(t, 0.f, 1.f);
    case Ease::EaseOutQuad: return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::EaseInOutQuad: return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::EaseInCubic: return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::EaseOutCubic: return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::EaseInOutCubic: return E::cubicInOut.run(t, 0.f, 1.f);
    case Ease::EaseInSine: return E::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::EaseOutSine: return E::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::EaseInOutSine: return E::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::EaseInExpo: return E::exponentialIn.run(t, 0.f, 1.f);
    case Ease::EaseOutExpo: return E::exponentialOut.run(t, 0.f, 1.f);
    case Ease::EaseInOutExpo: return E::exponentialInOut.run(t, 0.f, 1.f);
    case Ease::EaseInBack: return E::backIn.run(t, 0.f, 1.f);
    case Ease::EaseOutBack: return E::backOut.run(t, 0.f, 1.f);
    case Ease::EaseInOutBack: return E::backInOut.run(t, 0.f, 1.f);
    case Ease::EaseInBounce: return E::bounceIn.run(t, 0.f, 1.f);
    case Ease::EaseOutBounce: return E::bounceOut.run(t, 0.f, 1.f);
    case Ease::EaseInElastic: return E::elasticIn.run(t, 0.f, 1.f);
    case Ease::EaseOutElastic: return E::elasticOut.run(t, 0.f, 1.f);
  }
  // Reached only when ease holds a value that has no case above; progress then stays linear.
  return t;
}

// The match is exact and case-sensitive, so "EaseInQuad" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
  // The size must match the entries: too small does not compile, and too large leaves pairs with
  // an empty name, which an empty lookup would match as Linear.
  static constexpr std::array<std::pair<std::string_view, Ease>, 20> kNames{{
      {"linear", Ease::Linear},
      {"easeInQuad", Ease::EaseInQuad}, {"easeOutQuad", Ease::EaseOutQuad}, {"easeInOutQuad", Ease::EaseInOutQuad},
      {"easeInCubic", Ease::EaseInCubic}, {"easeOutCubic", Ease::EaseOutCubic}, {"easeInOutCubic", Ease::EaseInOutCubic},
      {"easeInSine", Ease::EaseInSine}, {"easeOutSine", Ease::EaseOutSine}, {"easeInOutSine", Ease::EaseInOutSine},
      {"easeInExpo", Ease::EaseInExpo}, {"easeOutExpo", Ease::EaseOutExpo}, {"easeInOutExpo", Ease::EaseInOutExpo},
      {"easeInBack", Ease::EaseInBack}, {"easeOutBack", Ease::EaseOutBack}, {"easeInOutBack", Ease::EaseInOutBack},
      {"easeInBounce", Ease::EaseInBounce}, {"easeOutBounce", Ease::EaseOutBounce},
      {"easeInElastic", Ease::EaseInElastic}, {"easeOutElastic", Ease::EaseOutElastic},
  }};
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace engine
