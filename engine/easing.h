#pragma once
// Ease curves for tweens, by the names level designers and tween calls use ("linear", "easeOutBack", ...).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInBounce, EaseOutBounce,
  EaseInElastic, EaseOutElastic,
};

// Maps progress t in [0, 1] to eased progress (back and elastic curves overshoot).
float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
