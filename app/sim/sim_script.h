#pragma once
// Scripts for the simulator: one command a line, "#" starts a comment.
//   swipe R C DIR   DIR is up, down, left or right: where the finger moves
//   tap R C
//   wait S          seconds of game time
//   settle          step until the board is idle or the level has ended
//   dump            print the board as one line of JSON
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct Command {
  enum class Kind { Swipe, Tap, Wait, Settle, Dump } kind;
  int row = 0, column = 0;
  int dRow = 0, dColumn = 0;  // swipe direction in cells
  double seconds = 0;
  int line = 0;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the source, the line and what is wrong.
std::vector<Command> ParseScript(std::istream& in, const std::string& source);

}  // namespace sim
