#pragma once
// One simulated game: a headless world on the real game code, a level entered the way the map
// enters it, and the operations a script or the bot needs (swipe, tap, wait, settle, dump),
// with the invariant checks run after every frame when asked for.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class World;
}
class Board;
class Item;

namespace sim {

struct SessionOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  int level = 0;                    // "Levels/<level>" when no file is given
  std::filesystem::path levelFile;  // any level file
  uint64_t seed = 1;
  double fps = 60;
  bool checkInvariants = false;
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
  std::string Dump() const;

  bool IsIdle() const;
  bool LevelEnded() const;
  bool Won() const;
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
  void Press(float x, float y);

  SessionOptions options_;
  std::unique_ptr<engine::World> world_;
  Board* board_ = nullptr;
  int startMoves_ = 0;
  bool moved_ = false;
  std::set<int> cagedAtMoveStart_;
};

}  // namespace sim
