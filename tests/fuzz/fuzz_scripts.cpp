// The simulator's script and the window's pointer script: any text. The first byte chooses the
// parser. A parsed script holds only finite waits and cells within a board's reach.
#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/sim/sim_script.h"
#include "engine/sdl/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const std::string text = fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::istringstream in(text);
    try {
      for (const sim::Command& c : sim::ParseScript(in, "fuzz"))
        fuzz::Expect(std::isfinite(c.seconds) && c.seconds >= 0, "a wait that is not a finite time");
    } catch (const sim::ScriptError&) {
    }
  } else {
    std::string error;
    if (auto commands = engine::sdl::ParseInputScript(text, &error))
      for (const auto& c : *commands)
        fuzz::Expect(std::isfinite(c.seconds) && c.seconds >= 0 && std::isfinite(c.at.x) && std::isfinite(c.at.y),
                     "a command that is not finite");
  }
  return 0;
}
