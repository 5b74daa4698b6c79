#pragma once
// One simulated game: a headless world on the real game code with the game's saved data in its
// data folder, started in the play scene of a level (entered the way the map enters it) or on the
// map, and the operations a script or the bot needs (swipe, tap, click, map, wait, settle, dump),
// with the invariant checks run after every frame when asked for.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/handle.h"

namespace engine {
class GameObject;
class World;
}
class Board;
class Item;

namespace sim {

struct SessionOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  int level = 0;                    // "Levels/<level>" when no file is given; 0 and no file: the map
  std::filesystem::path levelFile;  // any level file
  std::string levelText;            // a level's text itself, played as level 1 (tools, fuzzing)
  uint64_t seed = 1;
  double fps = 60;
  bool checkInvariants = false;
  // The guides of a mechanic's first level shown (the bot's moves would skip them).
  bool guides = false;
};

// A broken rule found by the invariant checks; the message holds the frame, the rule and a dump.
class InvariantViolation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Something a run cannot get past: a missing level, a timeout of settle.
class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();

  void StepFrame();
  void Wait(double seconds);
  // Steps until the board is idle or the level has ended; throws after 600 s of game time.
  void Settle();
  void Swipe(int row, int column, int dRow, int dColumn);
  void Tap(int row, int column);
  // A press and release on the centre of the named object (a map or popup button), then 0.2 s
  // for the button's click to land. Throws when there is no such object or something covers it.
  void Click(const std::string& name);
  // Enters the map scene.
  void EnterMap();
  // Moves the device's local clock ahead without playing a frame: the player away.
  void Away(double seconds);
  // The text of the label on the named object (or on its first labelled child); throws when no
  // such object is shown.
  std::string TextOf(const std::string& name) const;
  // The board as JSON in the play scene; the map's state on the map.
  std::string Dump() const;
  // Quits the way the window does (the lives state and the store are written).
  void Quit();

  bool IsIdle() const;
  bool LevelEnded() const;
  bool Won() const;
  bool InPlay() const { return board_.get() != nullptr; }
  // The board of the play scene; throws SessionError elsewhere.
  Board& board() const;
  engine::World& world() const { return *world_; }
  uint64_t frames() const;
  double gameSeconds() const;
  int movesUsed() const;
  int Stars() const;
  std::array<int, 4> TargetsLeft() const;
  std::vector<std::string> OpenPopups() const;

 private:
  void CheckInvariants();
  std::string Violation(const std::string& rule) const;
  std::string DumpMap() const;
  void FollowScene();

  SessionOptions options_;
  std::unique_ptr<engine::World> world_;
  engine::Handle<Board> board_;
  int startMoves_ = 0;
  bool moved_ = false;
  std::set<int> cagedAtMoveStart_;
};

}  // namespace sim
