#pragma once
// Where things stand on the map, in canvas units. On the strip y is up from its bottom edge; the
// buttons sit on the road painted on the strip's tiles (content/UI/map_tile.svg, written by
// tools/art/ui.py): x = 150 sin(2 pi y / 1280), one wave per 1280-high tile.
namespace map_layout {

inline constexpr float kTileHeight = 1280;
// Level 1 sits near the strip's bottom edge, where the road comes in: at the bottom of the map
// the road below it is short, not half a screen of empty road.
inline constexpr float kFirstLevelY = 200;
// Above the last level half a screen, so that it can be centred.
inline constexpr float kRoomAboveLastLevel = 640;
inline constexpr float kLevelSpacing = 160;
inline constexpr float kRoadAmplitude = 150;
inline constexpr float kLevelButtonSize = 116;

// The map's controls keep this far from the screen's edges.
inline constexpr float kScreenMargin = 16;
// The columns of controls beside the road: every control there is at most this wide, so it
// stays clear of the level buttons (at most kRoadAmplitude + kLevelButtonSize / 2 = 208 off the
// middle) and of the screen's edge.
inline constexpr float kSideColumnWidth = 124;
inline constexpr float kSideColumnX = 360 - kScreenMargin - kSideColumnWidth / 2;  // 282, either side

float RoadX(float y);
float LevelY(int level);
// The painted tiles, whole ones, may reach past the strip's top end.
float StripLength(int levels);
int TileCount(int levels);

}  // namespace map_layout
