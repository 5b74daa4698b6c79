#pragma once
// Where things stand on the map's strip, in canvas units with y up from the strip's bottom edge.
// The buttons sit on the road painted on the strip's tiles (content/UI/map_tile.svg, written by
// tools/art/ui.py): x = 170 sin(2 pi y / 1280), one wave per 1280-high tile.
namespace map_layout {

inline constexpr float kTileHeight = 1280;
inline constexpr float kFirstLevelY = 640;  // half a screen: level 1 can be centred
inline constexpr float kLevelSpacing = 160;
inline constexpr float kRoadAmplitude = 170;

float RoadX(float y);
float LevelY(int level);
// The strip ends half a screen above the last level, so that it can be centred; the painted
// tiles, whole ones, may reach past that end.
float StripLength(int levels);
int TileCount(int levels);

}  // namespace map_layout
