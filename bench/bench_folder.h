#pragma once
// The data folder of a benchmark: made in the scratch folder with a name of its own and
// removed when the benchmark ends, and emptied for every session. A folder shared between runs
// would carry one run's saved data into the next, and every run would be slower than the last.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/files.h"

namespace bench {

class BenchFolder {
 public:
  BenchFolder() {
    std::string name = (engine::ScratchRoot() / "cookie-bench-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder under " + name);
    root_ = name;
    // Removed at the end: the saves need not wait for the disk, as in the simulator's own folder.
    unsynced_.emplace(root_);
  }
  ~BenchFolder() {
    unsynced_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // An empty data folder for the next session.
  std::filesystem::path Fresh() {
    const auto dir = root_ / "data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
  }

 private:
  std::filesystem::path root_;
  std::optional<engine::UnsyncedFolder> unsynced_;
};

}  // namespace bench
