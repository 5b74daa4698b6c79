#pragma once
// Scripted pointer input for screenshots of particular states. One command a line:
//   press X Y | move X Y | release X Y   (screen pixels of the game area, origin top-left)
//   back                                 (the back key: Escape, Android's back)
//   wait S                               (seconds of game time)
// Blank lines and lines starting with '#' are skipped. The commands go through engine::Input,
// the path a mouse or finger takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine::sdl {

struct ScriptCommand {
  enum Kind { Press, Move, Release, Back, Wait } kind = Wait;
  Vec2 at;
  double seconds = 0;
  int line = 0;
};

// The commands, or nothing with a message naming the bad line.
std::optional<std::vector<ScriptCommand>> ParseInputScript(std::string_view text, std::string* error);

class InputScript {
 public:
  explicit InputScript(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  // Queues every command that is due at game time `now` (call before the frame is stepped).
  void Feed(Input& input, double now);
  bool done() const { return next_ >= commands_.size(); }

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  double due_ = 0;  // game time the next command waits for
  bool started_ = false;
};

}  // namespace engine::sdl
