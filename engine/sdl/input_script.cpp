/*
 * Turns script text into a list of commands and plays them into an Input by game time. Parsing is
 * all or nothing: the first bad line discards everything read so far. Playback keeps one position
 * and one due time, and Feed passes commands on until it meets a wait that is not over yet.
 */
#include "engine/sdl/input_script.h"

#include <cmath>
#include <sstream>

namespace engine::sdl {

std::optional<std::vector<ScriptCommand>> ParseInputScript(std::string_view text, std::string* error) {
  std::vector<ScriptCommand> out;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) -> std::optional<std::vector<ScriptCommand>> {
    if (error) *error = "line " + std::to_string(number) + ": " + why + " (\"" + line + "\")";
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // Files with \r\n line ends would otherwise carry the \r into the line quoted by an error.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    ScriptCommand c;
    c.line = number;
    if (verb == "press" || verb == "move" || verb == "release") {
      c.kind = verb == "press" ? ScriptCommand::Press : verb == "move" ? ScriptCommand::Move : ScriptCommand::Release;
      double x, y;
      // Within a million pixels: anything a screen has, and still exact as a float.
      if (!(words >> x >> y) || !(std::fabs(x) <= 1e6) || !(std::fabs(y) <= 1e6))
        return fail("expected two numbers X Y, each within 1000000 pixels");
      c.at = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "back") {
      c.kind = ScriptCommand::Back;
    } else if (verb == "wait") {
      c.kind = ScriptCommand::Wait;
      if (!(words >> c.seconds) || !(c.seconds >= 0 && c.seconds <= 3600))
        return fail("expected a number of seconds from 0 to 3600");
    } else {
      return fail("unknown command \"" + verb + "\" (press, move, release, back, wait)");
    }
    std::string extra;
    // A trailing comment is accepted: "wait 0.5 # settle" passes, "back 3" does not.
    if (words >> extra && extra[0] != '#') return fail("unexpected \"" + extra + "\"");
    out.push_back(c);
  }
  return out;
}

void InputScript::Feed(Input& input, double now) {
  if (!started_) {
    started_ = true;
    due_ = now;  // the script's clock starts with its first frame
  }
  // For press, wait 0.5, release first fed at 2.0, the press goes out at once and due_ becomes
  // 2.5, which holds back the release. After a long frame several waits may run out in one call.
  while (next_ < commands_.size() && now + 1e-9 >= due_) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Press: input.Press(c.at); break;
      case ScriptCommand::Move: input.MoveTo(c.at); break;
      case ScriptCommand::Release: input.Release(c.at); break;
      case ScriptCommand::Back: input.PressBack(); break;
      case ScriptCommand::Wait: due_ += c.seconds; break;  // from the script's clock, so waits do not drift
    }
  }
}

}  // namespace engine::sdl
