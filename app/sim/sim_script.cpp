/*
 * Turns the text of a script into a list of commands, reading it line by line and word by word.
 * ParseScript cuts off comments, picks the command from the first word and then takes the
 * arguments that command needs; whatever is left on the line is an error. Problems go through one
 * helper that throws with the source and line, so the caller gets either the whole list or an
 * exception. Nothing is played here, and whether a cell or object exists is left to the session.
 */
#include "app/sim/sim_script.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "core/whole_number.h"

namespace sim {

namespace {
// Builds messages such as "bug.txt:3: missing row". It never returns, so callers may use a value
// right after the check that would have failed.
[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
  throw ScriptError(source + ":" + std::to_string(line) + ": " + what);
}

// Refuses a missing, malformed or negative index. There is no upper limit because the board's size
// is not known here; Session::Swipe and Session::Tap reject a cell that does not exist.
int ReadIndex(std::istringstream& words, const std::string& source, int line, const char* what) {
  std::string w;
  if (!(words >> w)) Fail(source, line, std::string("missing ") + what);
  const auto v = whole_number::Parse<int>(w, {.plus = true});
  if (!v || *v < 0) Fail(source, line, std::string("bad ") + what + " '" + w + "'");
  return *v;
}
}  // namespace

std::vector<Command> ParseScript(std::istream& in, const std::string& source) {
  std::vector<Command> commands;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Counted before blank lines and comments are skipped, so the number matches what an editor
    // shows.
    ++line;
    if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream words(text);
    std::string verb;
    if (!(words >> verb)) continue;
    Command c{};
    c.line = line;
    if (verb == "swipe" || verb == "tap") {
      c.kind = verb == "swipe" ? Command::Kind::Swipe : Command::Kind::Tap;
      c.row = ReadIndex(words, source, line, "row");
      c.column = ReadIndex(words, source, line, "column");
      if (c.kind == Command::Kind::Swipe) {
        std::string dir;
        if (!(words >> dir)) Fail(source, line, "missing direction (up, down, left or right)");
        // Rows count downwards, so up is -1. Exactly one of dRow and dColumn is set.
        if (dir == "up") c.dRow = -1;
        else if (dir == "down") c.dRow = 1;
        else if (dir == "left") c.dColumn = -1;
        else if (dir == "right") c.dColumn = 1;
        else Fail(source, line, "bad direction '" + dir + "' (up, down, left or right)");
      }
    } else if (verb == "wait" || verb == "away") {
      c.kind = verb == "wait" ? Command::Kind::Wait : Command::Kind::Away;
      std::string w;
      if (!(words >> w)) Fail(source, line, "missing seconds");
      try {
        // stod stops quietly at the first character it cannot use: "3abc" gives 3 with `used` at
        // 1. Comparing with the word's length turns that into an error.
        size_t used = 0;
        c.seconds = std::stod(w, &used);
        if (used != w.size()) throw std::invalid_argument(w);
      } catch (const std::exception&) {
        Fail(source, line, "bad seconds '" + w + "'");
      }
      // Time away plays no frames, so it may be far longer than a wait.
      const double most = c.kind == Command::Kind::Wait ? kMaxWaitSeconds : kMaxAwaySeconds;
      // stod also accepts "nan" and "inf", hence the test for a finite number.
      if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > most)
        Fail(source, line, "seconds '" + w + "' must be a number from 0 to " + std::to_string(static_cast<long>(most)));
    } else if (verb == "settle") {
      c.kind = Command::Kind::Settle;
    } else if (verb == "dump") {
      c.kind = Command::Kind::Dump;
    } else if (verb == "map") {
      c.kind = Command::Kind::Map;
    } else if (verb == "autoplay") {
      c.kind = Command::Kind::Autoplay;
    } else if (verb == "click" || verb == "text") {
      c.kind = verb == "click" ? Command::Kind::Click : Command::Kind::Text;
      // The rest of the line: object names may hold spaces.
      std::getline(words >> std::ws, c.name);
      while (!c.name.empty() && std::isspace(static_cast<unsigned char>(c.name.back()))) c.name.pop_back();
      if (c.name.empty()) Fail(source, line, "missing object name");
    } else {
      Fail(source, line, "unknown command '" + verb + "'");
    }
    // Catches surplus arguments, as in "tap 1 2 3". A click or text command has already taken the
    // rest of its line.
    std::string extra;
    if (words >> extra) Fail(source, line, "unexpected '" + extra + "'");
    commands.push_back(c);
  }
  return commands;
}

}  // namespace sim
