#pragma once
// The first level teaches the swipe: a hand drags a piece onto the neighbour that lines up three
// of a colour, again and again, until the player's first move. It shows only while the board
// waits for a swipe and the player is not touching it, and looks for the pair afresh each time,
// so it always points at a swap that matches on the board as it is.
#include "engine/behaviour.h"
#include "engine/routine.h"

class Board;
class Node;
namespace engine {
class SpriteRenderer;
class World;
}  // namespace engine

class TutorialHand : public engine::Behaviour {
 public:
  Board* board = nullptr;
  float swipeTime = 0.8f;  // one drag from the piece to its neighbour
  float restTime = 0.6f;   // the hand stays there, then starts over

  struct Swipe {
    Node* from = nullptr;
    Node* to = nullptr;
  };
  // The first swap of two neighbouring plain cookies, row by row from the top, after which three
  // or more of one colour stand in a line; both empty when the board has none.
  static Swipe FindSwipe(const Board& board);

  void Start() override;
  void Update() override;

 private:
  engine::Routine Demonstrate();
  bool BoardWaits() const;
  int moves_ = -1;  // the moves left before the first move, once known
  engine::SpriteRenderer* sprite_ = nullptr;
  bool swiping_ = false;
};

// On level 1, a hand over the board of the play scene.
void AddTutorialHand(engine::World& world, Board& board);
