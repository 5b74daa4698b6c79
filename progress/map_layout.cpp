#include "progress/map_layout.h"

#include <algorithm>
#include <cmath>

namespace map_layout {

float RoadX(float y) { return kRoadAmplitude * std::sin(2 * 3.14159265f * y / kTileHeight); }

float LevelY(int level) { return kFirstLevelY + kLevelSpacing * static_cast<float>(level - 1); }

int TileCount(int levels) {
  const float top = LevelY(std::max(levels, 1)) + kFirstLevelY;
  return static_cast<int>(std::ceil(top / kTileHeight - 1e-4f));
}

float StripLength(int levels) { return kTileHeight * static_cast<float>(TileCount(levels)); }

}  // namespace map_layout
