#include "engine/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/app_names.h"

namespace engine {

namespace {
double MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
}  // namespace

void StartupMark(std::string_view what) {
  // Read at the first mark: the game hands its names in before it makes one. Set, even to nothing.
  static const bool on = [] {
    const std::string& variable = CurrentAppNames().startupTraceVariable;
    return !variable.empty() && std::getenv(variable.c_str()) != nullptr;
  }();
  if (!on) return;
  static double previous = 0;
  const double now = MonotonicMs();
  std::fprintf(stderr, "startup: %.*s at %.2f ms (+%.2f)\n", static_cast<int>(what.size()), what.data(), now,
               previous > 0 ? now - previous : 0.0);
  previous = now;
}

}  // namespace engine
