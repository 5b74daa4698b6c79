/*
 * Places levels, road and tiles by plain arithmetic on the header's constants.
 */
#include "progress/map_layout.h"

#include <algorithm>
#include <cmath>

namespace map_layout {

float RoadX(float y) { return kRoadAmplitude * std::sin(2 * 3.14159265f * y / kTileHeight); }

float LevelY(int level) { return kFirstLevelY + kLevelSpacing * static_cast<float>(level - 1); }

float StripLength(int levels) { return LevelY(std::max(levels, 1)) + kRoomAboveLastLevel; }

// One level needs 840 units, so one tile; seven need 1800, so two. The small subtraction keeps
// rounding error from adding a tile.
int TileCount(int levels) { return static_cast<int>(std::ceil(StripLength(levels) / kTileHeight - 1e-4f)); }

}  // namespace map_layout
