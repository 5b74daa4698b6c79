#pragma once
// What the fuzz targets share: a quiet log, one scratch folder per process, and a check that
// stops the run as a finding when a property of the reader does not hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "engine/files.h"
#include "engine/log.h"

namespace fuzz {

inline void Quiet() {
  static const bool done = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)done;
}

// A folder of this process's own, emptied for each input and removed when the process exits. In
// memory where the system has it, and its saves wait for no disk: the folder goes with the run.
inline std::filesystem::path FreshFolder(const std::string& name) {
  namespace fs = std::filesystem;
  struct Root {
    fs::path path = engine::ScratchRoot() / ("cookie-fuzz-" + std::to_string(::getpid()));
    engine::UnsyncedFolder unsynced{path};
    ~Root() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static const Root root;
  const fs::path dir = root.path / name;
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
