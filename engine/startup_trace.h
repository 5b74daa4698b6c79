#pragma once
// Marks on the way to the first frame, printed to stderr when the game's startup trace variable
// (AppNames) is set: each line says what was reached, on CLOCK_MONOTONIC in ms (so that a launcher
// that notes when it forked can line them up with what the display saw) and since the previous
// mark. Costs one getenv when tracing is off.
#include <string_view>

namespace engine {

void StartupMark(std::string_view what);

}  // namespace engine
