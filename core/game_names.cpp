#include "core/game_names.h"

engine::AppNames GameNames() {
  return {
      .title = "Cookie Cascade",
      .folder = "cookie-cascade",
      .dataFolderVariable = "COOKIE_CASCADE_DATA_DIR",
      .cacheFolderVariable = "COOKIE_CASCADE_CACHE_DIR",
      .fontVariable = "COOKIE_FONT",
      .startupTraceVariable = "COOKIE_STARTUP_TRACE",
      // The screensaver is held off only while a level is played.
      .screensaverReason = "Playing a level",
      // The board's frame over its pieces: the frame's inner edge and the corners where the
      // board's edge steps lie partly over the cells, and a piece coming in or sliding past a
      // corner would be drawn over them.
      .sortingLayers = {"Background", "Default", "Tile", "Ice", "Item", "Cage", "Border", "Effect", "On Top UI"},
  };
}
