/*
 * Keeps one process-wide set of names, built empty on first use, and filters environment lookups.
 */
#include "engine/app_names.h"

#include <cstdlib>

namespace engine {

namespace {
AppNames& Names() {
  static AppNames names;
  return names;
}
}  // namespace

void SetAppNames(AppNames names) { Names() = std::move(names); }
// The reference stays valid across SetAppNames, which assigns into the same object.
const AppNames& CurrentAppNames() { return Names(); }

const char* GetEnvironment(const std::string& name) {
  if (name.empty()) return nullptr;
  const char* value = std::getenv(name.c_str());
  return value && *value ? value : nullptr;
}

}  // namespace engine
