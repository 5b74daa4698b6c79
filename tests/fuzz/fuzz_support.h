#pragma once
// What the fuzz targets share: a quiet log, one scratch folder per process, and a check that
// stops the run as a finding when a property of the reader does not hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "engine/log.h"

namespace fuzz {

inline void Quiet() {
  static const bool done = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)done;
}

// A folder of this process's own, emptied for each input. In memory where the system has it:
// every save syncs its file, and a disk makes that the whole cost of an input.
inline std::filesystem::path FreshFolder(const std::string& name) {
  namespace fs = std::filesystem;
  static const fs::path root =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("cookie-fuzz-" + std::to_string(::getpid()));
  const fs::path dir = root / name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::abort();
}

inline void Expect(bool holds, const std::string& what) {
  if (!holds) Finding(what);
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
