/*
 * Answers lookup questions about level goals and star rewards, and evaluates the curve that icons
 * fly along. A slot number picks a goal out of the level; its kind and colour then select the icon
 * name, picture and scales. Input with no match gets a neutral answer (an empty string, false,
 * scale 1 or 0 coins) instead of an error. The curve sorts its keys and derives their slopes once,
 * on construction, so evaluating it changes nothing.
 */
#include "board/goals.h"

#include <algorithm>

#include "core/configure.h"
#include "level/level_loader.h"

namespace goals {

// Slots count from 1. Any other order gives a default Goal of kind NONE, for which the name and
// picture lookups below return empty strings.
Goal GoalOf(const LevelLoader& level, int order) {
  switch (order) {
    case 1: return {level.target1Type, level.target1Amount, level.target1Color};
    case 2: return {level.target2Type, level.target2Amount, level.target2Color};
    case 3: return {level.target3Type, level.target3Amount, level.target3Color};
    case 4: return {level.target4Type, level.target4Amount, level.target4Color};
    default: return {};
  }
}

std::string FlyingIconName(TARGET_TYPE type) {
  switch (type) {
    case TARGET_TYPE::COOKIE: return "Flying Cookie";
    case TARGET_TYPE::MARSHMALLOW: return "Flying Marshmallow";
    case TARGET_TYPE::ICE: return "Flying Ice";
    case TARGET_TYPE::COLLECTIBLE: return "Flying Collectible";
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return "Flying Column Row Breaker";
    case TARGET_TYPE::BOMB_BREAKER: return "Flying Bomb Breaker";
    case TARGET_TYPE::X_BREAKER: return "Flying X Breaker";
    case TARGET_TYPE::CAGE: return "Flying Cage";
    case TARGET_TYPE::RAINBOW: return "Flying Rainbow";
    case TARGET_TYPE::GINGERBREAD: return "Flying Gingerbread";
    case TARGET_TYPE::CHOCOLATE: return "Flying Chocolate";
    case TARGET_TYPE::ROCK_CANDY: return "Flying Rock Candy";
    default: return {};
  }
}

std::string PictureTemplate(TARGET_TYPE type, int color) {
  switch (type) {
    case TARGET_TYPE::COOKIE:
      switch (color) {
        case 1: return Configure::Cookie1();
        case 2: return Configure::Cookie2();
        case 3: return Configure::Cookie3();
        case 4: return Configure::Cookie4();
        case 5: return Configure::Cookie5();
        case 6: return Configure::Cookie6();
        default: return {};
      }
    case TARGET_TYPE::MARSHMALLOW: return Configure::Marshmallow();
    case TARGET_TYPE::ICE: return Configure::Ice1();
    case TARGET_TYPE::COLLECTIBLE:
      // Without this check a path would be built for any number: 20 gives
      // "Prefabs/Items/collectible_20", while 0 or 21 must give an empty path.
      if (color < 1 || color > 20) return {};
      return "Prefabs/Items/collectible_" + std::to_string(color);
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return Configure::ColumnRowBreaker();
    case TARGET_TYPE::BOMB_BREAKER: return Configure::GenericBombBreaker();
    case TARGET_TYPE::X_BREAKER: return Configure::GenericXBreaker();
    case TARGET_TYPE::CAGE: return Configure::Cage1();
    case TARGET_TYPE::RAINBOW: return Configure::CookieRainbow();
    case TARGET_TYPE::GINGERBREAD: return Configure::GingerbreadGeneric();
    case TARGET_TYPE::CHOCOLATE: return Configure::Chocolate1();
    case TARGET_TYPE::ROCK_CANDY: return Configure::RockCandyGeneric();
    default: return {};
  }
}

float IconScale(TARGET_TYPE type) {
  return type == TARGET_TYPE::ICE || type == TARGET_TYPE::CAGE ? 0.75f : 1.f;
}

// On false, scale is left untouched, so the caller's own value survives.
bool PanelScale(TARGET_TYPE type, engine::Vec3& scale) {
  switch (type) {
    case TARGET_TYPE::COOKIE:
    case TARGET_TYPE::MARSHMALLOW:
    case TARGET_TYPE::COLLECTIBLE: scale = {1, 1, 0}; return true;
    case TARGET_TYPE::ICE:
    case TARGET_TYPE::CAGE: scale = {0.75f, 0.75f, 0}; return true;
    default: return false;
  }
}

// Works on the numeric values of TARGET_TYPE, so reordering or inserting kinds there changes what
// the panel shows.
bool ShownInPanel(TARGET_TYPE type) {
  const int v = static_cast<int>(type);
  return v >= 2 && v <= 13;
}

// Reaching a threshold exactly earns its star: with thresholds 100, 200 and 300, a score of 199
// gives 1 and 200 gives 2. The thresholds are expected in ascending order.
int StarsForScore(int score, int score1Star, int score2Star, int score3Star) {
  if (score < score1Star) return 0;
  if (score < score2Star) return 1;
  if (score < score3Star) return 2;
  return 3;
}

int StarBonus(int star) {
  const Configure* cfg = Configure::instance;
  if (!cfg) return 0;
  switch (star) {
    case 1: return cfg->bonus1Star;
    case 2: return cfg->bonus2Star;
    case 3: return cfg->bonus3Star;
    default: return 0;
  }
}

HermiteCurve::HermiteCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Evaluate walks the keys by rising time, so they are sorted here and may be passed in any
  // order. Slopes given by the caller are overwritten below.
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  const size_t n = keys_.size();
  for (size_t k = 0; k < n; ++k) {
    if (k == 0 || k + 1 == n) {
      keys_[k].slope = 0;
      continue;
    }
    const Key& a = keys_[k - 1];
    const Key& b = keys_[k];
    const Key& c = keys_[k + 1];
    // Two keys at the same time count as a flat segment, which avoids dividing by zero.
    const float left = b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0.f;
    const float right = c.time > b.time ? (c.value - b.value) / (c.time - b.time) : 0.f;
    // Keys (0, 0), (1, 2), (2, 2) have segment slopes 2 and 0, so the middle key gets slope 1.
    keys_[k].slope = 0.5f * (left + right);
  }
}

float HermiteCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The end checks above leave t strictly inside the key range, so this search stops at the last
  // key at the latest.
  size_t k = 1;
  while (keys_[k].time < t) ++k;
  const Key& a = keys_[k - 1];
  const Key& b = keys_[k];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite weights for the two values and two slopes. Slopes are per unit of time, hence
  // the factor span. For the keys (0, 0), (1, 2), (2, 2) at t = 0.5, s is 0.5 and the sum is 0.5 *
  // 2 - 0.125 * 1 = 0.875.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.slope + h01 * b.value + h11 * span * b.slope;
}

}  // namespace goals
