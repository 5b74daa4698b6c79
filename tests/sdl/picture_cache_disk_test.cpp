// Rasters kept on disk between runs: found only under the key they were written with, a damaged
// entry is never used and is written anew, and the folder keeps to its size limit.
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/log.h"
#include "engine/sdl/picture_cache_disk.h"
#include "tests/sdl/sdl_fixture.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::RasterDiskCache;

// Four bytes a pixel, in a pattern that wraps at 256. Neighbouring bytes differ and so do pictures
// with different seeds, so shifted or mixed-up data shows in a comparison.
std::vector<uint8_t> Pixels(int w, int h, uint8_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + seed);
  return px;
}

const std::string kSvg = "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>";

TEST(RasterDiskCache, AnEntryIsFoundOnlyUnderTheKeyItWasWrittenWith) {
  testing_support::TempDir dir;
  const std::vector<uint8_t> px = Pixels(6, 4, 1);
  {
    RasterDiskCache cache(dir.path(), "rasteriser 1");
    cache.Write(cache.KeyOf(kSvg), kSvg.size(), 6, 4, px);
  }  // written by the time the cache is gone
  // Each failing row changes one part of the lookup. 4 x 6 has as many pixels as 6 x 4, so a
  // matching byte count is not enough. The changed text is looked up with the old length, which
  // leaves the key alone to tell them apart; the changed length keeps the key.
  struct Case {
    const char* what;
    std::string salt, text;
    size_t length;
    int w, h;
    bool found;
  } cases[] = {
      {"the same picture, size and rasteriser", "rasteriser 1", kSvg, kSvg.size(), 6, 4, true},
      {"another size", "rasteriser 1", kSvg, kSvg.size(), 4, 6, false},
      {"another picture text", "rasteriser 1", kSvg + " ", kSvg.size(), 6, 4, false},
      {"another text length", "rasteriser 1", kSvg, kSvg.size() + 1, 6, 4, false},
      {"another rasteriser", "rasteriser 2", kSvg, kSvg.size(), 6, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cache object on the same folder stands for the next run, so whatever is found has come
    // from disk.
    RasterDiskCache cache(dir.path(), c.salt);
    const auto read = cache.Read(cache.KeyOf(c.text), c.length, c.w, c.h);
    ASSERT_EQ(read.has_value(), c.found);
    if (c.found) {
      EXPECT_EQ(*read, px);
    }
  }
}

TEST(RasterDiskCache, ADamagedEntryIsIgnoredRemovedAndWrittenAnew) {
  const auto shorten = [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); };
  const auto lengthen = [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::app) << 'x'; };
  const auto empty = [](const fs::path& f) { fs::resize_file(f, 0); };
  // A negative offset counts from the end of the file, so -3 lands in the last pixel whatever the
  // header's length. The exclusive or flips one bit, which guarantees that the byte really
  // changes.
  const auto flipAt = [](long offset) {
    return [offset](const fs::path& f) {
      std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
      io.seekg(offset >= 0 ? offset : static_cast<long>(fs::file_size(f)) + offset);
      const char c = static_cast<char>(io.get() ^ 0x20);
      // Reading moved the position on by one, and a file stream needs a seek between a read and a
      // write, so the same place is sought again.
      io.seekp(offset >= 0 ? offset : static_cast<long>(fs::file_size(f)) + offset);
      io.put(c);
    };
  };
  const struct {
    const char* what;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"cut short", shorten},      {"longer than its pixels", lengthen}, {"empty", empty},
      {"a pixel changed", flipAt(-3)}, {"another format", flipAt(6)},    {"another width in the header", flipAt(8)},
  };
  const std::vector<uint8_t> px = Pixels(5, 3, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    RasterDiskCache cache(dir.path(), "r");
    const uint64_t key = cache.KeyOf(kSvg);
    cache.Write(key, kSvg.size(), 5, 3, px);
    // The entry has to be on disk before it can be damaged, and Write alone does not promise that.
    cache.Flush();
    const fs::path entry = cache.EntryPath(key, kSvg.size(), 5, 3);
    ASSERT_TRUE(fs::exists(entry));
    c.damage(entry);
    {
      engine::LogCapture log;
      EXPECT_FALSE(cache.Read(key, kSvg.size(), 5, 3));
      EXPECT_TRUE(log.Contains("damaged"));
    }
    // The refused entry must be gone, not just skipped, or every later run would read and reject
    // it again.
    EXPECT_FALSE(fs::exists(entry));
    cache.Write(key, kSvg.size(), 5, 3, px);  // what the picture cache does after rasterising again
    cache.Flush();
    const auto read = cache.Read(key, kSvg.size(), 5, 3);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, px);
  }
}

// Opening a pipe for reading normally blocks until something opens it for writing, so an ordinary
// open at this path could hang the game.
TEST(RasterDiskCache, APipeInAnEntrysPlaceIsNeverWaitedOnAndIsWrittenOver) {
  testing_support::TempDir dir;
  RasterDiskCache cache(dir.path(), "r");
  const uint64_t key = cache.KeyOf(kSvg);
  const fs::path entry = cache.EntryPath(key, kSvg.size(), 3, 2);
  std::optional<std::vector<uint8_t>> read;
  {
    engine::LogCapture log;
    EXPECT_TRUE(sdl_test::ReturnsWithoutWaitingOnAPipe(entry, [&] { read = cache.Read(key, kSvg.size(), 3, 2); }));
  }
  EXPECT_FALSE(read);
  // symlink_status looks at what stands at the path itself without following a link.
  EXPECT_FALSE(fs::exists(fs::symlink_status(entry))) << "out of the way of the next raster";
  cache.Write(key, kSvg.size(), 3, 2, Pixels(3, 2, 5));
  cache.Flush();
  EXPECT_EQ(cache.Read(key, kSvg.size(), 3, 2), Pixels(3, 2, 5));
}

TEST(RasterDiskCache, AFolderThatCannotBeWrittenLeavesTheGameWithoutCache) {
  testing_support::TempDir dir;
  // A folder cannot be made beneath a regular file, whatever the user's permissions, so the
  // failure also happens when the tests run as root.
  const fs::path notAFolder = dir.path() / "file";
  std::ofstream(notAFolder) << "x";
  engine::LogCapture log;
  RasterDiskCache cache(notAFolder / "rasters", "r");
  const uint64_t key = cache.KeyOf(kSvg);
  cache.Write(key, kSvg.size(), 2, 2, Pixels(2, 2, 0));
  // A second write, of another size, fails as well, yet the log may hold just one complaint: the
  // player is told once, not for each raster.
  cache.Write(key, kSvg.size(), 3, 3, Pixels(3, 3, 0));
  cache.Flush();
  EXPECT_FALSE(cache.Read(key, kSvg.size(), 2, 2));
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("cannot write") != std::string::npos; }),
            1);
}

// An entry takes 40 + 16 * 16 * 4 = 1064 bytes and the limit is 4256, so four fit exactly. Six
// would need 6384, which forces entries out as the later ones are written.
TEST(RasterDiskCache, TheFolderKeepsUnderItsLimitByDroppingTheOldestEntries) {
  testing_support::TempDir dir;
  const int side = 16;
  const uintmax_t entryBytes = 40 + side * side * 4;  // header and pixels
  RasterDiskCache cache(dir.path(), "r", entryBytes * 4);
  std::vector<fs::path> entries;
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(10);
  for (int i = 0; i < 6; ++i) {
    const std::string text = kSvg + std::to_string(i);
    cache.Write(cache.KeyOf(text), text.size(), side, side, Pixels(side, side, static_cast<uint8_t>(i)));
    cache.Flush();
    entries.push_back(cache.EntryPath(cache.KeyOf(text), text.size(), side, side));
    // Times are set by hand, a minute apart and ten hours back, so the age order does not depend
    // on the file system's clock resolution. Anything written next is newer than all of them.
    fs::last_write_time(entries.back(), past + std::chrono::minutes(i));  // written one after another
  }
  uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) total += e.file_size();
  EXPECT_LE(total, entryBytes * 4);
  EXPECT_FALSE(fs::exists(entries[0]));
  EXPECT_TRUE(fs::exists(entries[5]));  // the newest stays
}

TEST(RasterDiskCache, EntriesLiveInTheUsersCacheFolder) {
  // A null stands for a variable that is unset. The rows drop one source at a time to show the
  // order of preference; the game's own variable is used without a subfolder named after the game,
  // the others with one.
  struct Case {
    const char *own, *xdg, *home;
    fs::path expected;
  } cases[] = {
      {"/own", "/xdg", "/home/p", "/own/rasters"},
      {nullptr, "/xdg", "/home/p", "/xdg/cookie-cascade/rasters"},
      {nullptr, nullptr, "/home/p", "/home/p/.cache/cookie-cascade/rasters"},
      // No HOME: the account's own home folder, never the folder the game was started in.
      {nullptr, nullptr, nullptr, fs::path(getpwuid(getuid())->pw_dir) / ".cache/cookie-cascade/rasters"},
  };
  const char* names[] = {"COOKIE_CASCADE_CACHE_DIR", "XDG_CACHE_HOME", "HOME"};
  // Copies are kept because setenv may invalidate the pointer getenv returned. An empty optional
  // records that the variable was unset, which differs from being set to nothing.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  for (const Case& c : cases) {
    const char* values[] = {c.own, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    EXPECT_EQ(engine::sdl::DefaultRasterCacheFolder(), c.expected);
  }
  // The environment belongs to the whole process, so it is put back for the tests that run
  // afterwards.
  for (int i = 0; i < 3; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
