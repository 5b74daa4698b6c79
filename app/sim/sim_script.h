#pragma once
// Scripts for the simulator: one command a line, "#" starts a comment.
//   swipe R C DIR   DIR is up, down, left or right: where the finger moves
//   tap R C
//   wait S          seconds of game time, 0 to kMaxWaitSeconds
//   settle          step until the board is idle or the level has ended
//   dump            print the board (on the map: the map) as one line of JSON
//   map             enter the map scene
//   click NAME      tap the object of that name (a map or popup button), then 0.2 s
//   autoplay        the bot plays the level until it ends
//   away S          the device's clock moves S seconds ahead, no frame played (the player away),
//                   0 to kMaxAwaySeconds
//   text NAME       print the text the named label shows, as one line of JSON
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// An hour of game time: longer than any level, short enough to step through.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr double kMaxAwaySeconds = 366.0 * 24 * 3600;

struct Command {
  enum class Kind { Swipe, Tap, Wait, Settle, Dump, Map, Click, Autoplay, Away, Text } kind;
  std::string name;  // click, text
  int row = 0, column = 0;
  int dRow = 0, dColumn = 0;  // swipe direction in cells
  double seconds = 0;  // wait, away
  int line = 0;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the source, the line and what is wrong.
std::vector<Command> ParseScript(std::istream& in, const std::string& source);

}  // namespace sim
