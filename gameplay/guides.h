#pragma once
// Guides: the first move of each mechanic shown by hand on the level that brings it. Each guide is
// data (content/Guides/guides.json): the level, what the player is shown and a one-line caption.
//
//   {"id": "striped", "level": 6, "swipe": [[3, 4], [4, 4]], "lit": [[4, 2], [4, 3]], "caption": "..."}
//   {"id": "hammer", "level": 7, "booster": "single_breaker", "tap": [4, 4], "caption": "..."}
//   {"id": "five_moves", "level": 4, "start_booster": "begin_five_moves", "caption": "..."}
//
// A swipe guide accepts only the swap of its two cells; a booster guide only a press on the
// booster's button and then on its cell; a start booster guide only the start booster's slot on
// the level popup. A tap anywhere else skips the guide. Each is shown once per player (the ids of
// those shown are saved the moment one is done or skipped) and never on a level already won.
#include <optional>
#include <string>
#include <vector>

#include "core/vocabulary.h"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

struct GuideCell {
  int i = -1, j = -1;  // row from the top, column from the left
  bool operator==(const GuideCell&) const = default;
};

struct Guide {
  enum class Kind { Swipe, Booster, StartBooster };
  std::string id;
  int level = 0;
  Kind kind = Kind::Swipe;
  GuideCell from, to;                               // Swipe: the two neighbours swapped
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;   // Booster: 1 to 5; StartBooster: 6 to 8
  GuideCell tap;                                    // Booster: the cell the booster is used on
  // Cells shown with the move but not part of it (the line it makes, the blocker it breaks): a
  // press there is neither the move nor a skip.
  std::vector<GuideCell> lit;
  std::string caption;
};

struct GuideBook {
  std::vector<Guide> guides;
  // Those of one level, in the file's order (the order they are shown in).
  std::vector<const Guide*> ForLevel(int level, std::optional<Guide::Kind> kind = std::nullopt) const;
  // Reads the list; a fault is written to the log with `origin` and the guides before it stay.
  static GuideBook FromText(const std::string& text, const std::string& origin);
  static GuideBook Load(engine::World& world, const std::string& path = "Guides/guides");
};

// The names the file gives the boosters, as in the saved data ("single_breaker", "begin_rainbow").
std::optional<BOOSTER_TYPE> BoosterByName(const std::string& name);

namespace guide_record {
// False: no guide shows (the simulator's bot plays as a player who knows the game).
inline bool enabled = true;
// Whether the player has been shown the guide (done or skipped).
bool Done(const engine::KeyValueStore& store, const std::string& id);
// Notes it and saves the store at once.
void MarkDone(engine::KeyValueStore& store, const std::string& id);
// Whether a guide of `level` is to be shown: not shown before and the level not won before (the
// highest opened level is past it).
bool ShowOn(const engine::KeyValueStore& store, const Guide& guide, int openedLevel);
}  // namespace guide_record
