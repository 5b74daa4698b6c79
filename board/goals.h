#pragma once
// What the goal counting, the flying goal icons and the goal panel share: the look of each goal
// kind, the curve an icon flies along, and the star rule.
#include <string>
#include <vector>

#include "core/vocabulary.h"
#include "engine/math.h"

class LevelLoader;

namespace goals {

// Goal slot k (1 to 4) of a level: what it counts, how many, and of which colour or kind.
struct Goal {
  TARGET_TYPE type = TARGET_TYPE::NONE;
  int amount = 0;
  int color = 0;
};
Goal GoalOf(const LevelLoader& level, int order);

// Name of the flying icon of a goal kind ("Flying Cookie", ...); empty for NONE and SCORE.
std::string FlyingIconName(TARGET_TYPE type);
// Template whose picture shows the goal: cookies by colour 1 to 6, collectibles by kind 1 to 20.
// Empty when the kind shows nothing or the colour is out of range.
std::string PictureTemplate(TARGET_TYPE type, int color);
// Ice and cage icons fly smaller than the pieces.
float IconScale(TARGET_TYPE type);
// True when the panel image of this kind gets a scale of its own; the others keep the scene's.
bool PanelScale(TARGET_TYPE type, engine::Vec3& scale);
// Kinds 2 to 13 take a slot in the panel; NONE, SCORE and anything else do not.
bool ShownInPanel(TARGET_TYPE type);

// Stars for a final score: the first band that holds, tried from no star upwards.
int StarsForScore(int score, int score1Star, int score2Star, int score3Star);
// Coins paid for a win with 1, 2 or 3 stars; 0 for anything else.
int StarBonus(int star);

// A cubic Hermite curve through keys. The first and last keys are flat; inner keys take the mean of
// the slopes of their two neighbouring segments, so the curve runs smoothly through a waypoint.
class HermiteCurve {
 public:
  struct Key {
    float time;
    float value;
    float slope = 0;
  };
  explicit HermiteCurve(std::vector<Key> keys);
  // Before the first key and after the last the curve holds the end values.
  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace goals
