#pragma once
// BoardGuide: runs the guides of the level being played (a swipe, a booster's use) one after the
// other. Each waits for the first moment the board takes input, then shows its move over the
// dimmed board and lets through only that move; a tap anywhere else skips it. Once the move is
// made its effect plays out (input stays shut until the board is still) before the next guide or
// the player's own play. The move itself is an ordinary one, through the board's own pointer path.
#include <vector>

#include "board/board_input_gate.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "gameplay/guides.h"

class Board;
class Booster;
class GuideOverlay;

class BoardGuide : public engine::Behaviour, public BoardInputGate {
 public:
  enum class Phase {
    Waiting,      // for the board to take input; no move is taken before the guide shows
    Showing,      // the swipe, or the booster's button
    BoosterArmed, // the booster is armed: its cell is shown
    PlayingOut,   // the move was made; the board settles
    Over,
  };
  Board* board = nullptr;
  Booster* booster = nullptr;
  std::vector<Guide> guides;  // those to show, in order

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool AllowPress(const Item& piece) override;
  bool AllowSwap(const Node& from, const Node& to) override;

  Phase phase() const { return phase_; }
  const Guide* current() const { return next_ < guides.size() ? &guides[next_] : nullptr; }
  GuideOverlay* overlay() const { return overlay_; }

 private:
  bool BoardStill() const;
  void Begin();
  void Skip();
  void Finish();  // done: the guide is noted, and shows no more
  // Whether this frame's press is on what the guide shows; a press elsewhere skips the guide.
  bool PressOnTarget();
  bool Within(engine::Vec3 point, engine::Vec3 centre, engine::Vec2 size) const;
  engine::Vec3 CellCentre(GuideCell c) const;
  engine::Vec2 CellSize() const;
  void ShowCells(const std::vector<GuideCell>& lit);

  Phase phase_ = Phase::Waiting;
  size_t next_ = 0;
  GuideOverlay* overlay_ = nullptr;
  int movesAtStart_ = 0;
  double stillSince_ = -1;
  uint64_t decidedFrame_ = ~uint64_t{0};
  bool decided_ = false;
};

// The guides of the current level not yet shown to the player, on the play scene's board (none
// on a level already won). `book` stands in for the game's own list.
void AddBoardGuides(engine::World& world, Board& board, Booster* booster, const GuideBook* book = nullptr);
