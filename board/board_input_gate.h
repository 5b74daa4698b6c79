#pragma once
// A say over the player's input on the board, owned by the board and filled from above (a lesson
// that takes only the move it shows). The board asks before it takes a press or starts a swap;
// without a gate it takes every input as usual.
class Item;
class Node;

class BoardInputGate {
 public:
  virtual ~BoardInputGate() = default;
  // A press on `piece` (a swipe's start, or a piece handed to the armed booster): false drops it.
  virtual bool AllowPress(const Item& piece) = 0;
  // The swap a swipe from `from` to its neighbour `to` asks for: false ends the swipe unswapped.
  virtual bool AllowSwap(const Node& from, const Node& to) = 0;
};
