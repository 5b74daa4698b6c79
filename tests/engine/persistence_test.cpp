// The key-value store, whole-file writes and local date-times.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// A temporary file of a write left in the folder ("name.tmp-...").
bool AnyTemporaryLeft(const fs::path& file) {
  // The rfind from position 0 is a starts-with test, so prefs.json matches names such as
  // prefs.json.tmp-1 but not prefs.json itself. The parent folder must exist, or the iterator
  // throws.
  for (const auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(file.filename().string() + ".tmp", 0) == 0) return true;
  return false;
}

// The first store is gone before the second opens the same path, so every value checked below has
// come through the file.
TEST(KeyValueStore, RoundTripsEveryTypeThroughTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  {
    engine::KeyValueStore store(file);
    store.SetInt("string_life", 4);
    store.SetFloat("string_timer", 123.5f);
    store.SetString("string_exit_date_time", "12/23/2026 06:53:58");
    store.SetString("LastChestOpen", "639000000000000000");
    ASSERT_TRUE(store.Save());
  }
  engine::KeyValueStore store(file);
  EXPECT_EQ(store.GetInt("string_life"), 4);
  EXPECT_FLOAT_EQ(store.GetFloat("string_timer"), 123.5f);
  EXPECT_EQ(store.GetString("string_exit_date_time"), "12/23/2026 06:53:58");
  EXPECT_EQ(store.GetString("LastChestOpen"), "639000000000000000");
  EXPECT_TRUE(store.HasKey("string_life"));
  // Missing keys and keys of another type read as the default.
  EXPECT_EQ(store.GetInt("music_on", 1), 1);
  // This key holds a float. GetInt does not convert it but returns the caller's default, -1.
  EXPECT_EQ(store.GetInt("string_timer", -1), -1);
  store.DeleteKey("string_life");
  EXPECT_FALSE(store.HasKey("string_life"));
}

// Destroying a store must not save it. The last SetInt lives only in memory, so a new store reads
// the 1 that was saved before it.
TEST(KeyValueStore, UnsavedChangesNeverReachTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  {
    engine::KeyValueStore store(file);
    store.SetInt("sound_on", 1);
    store.Save();
    store.SetInt("sound_on", 0);  // not flushed
  }
  EXPECT_EQ(engine::KeyValueStore(file).GetInt("sound_on"), 1);
  EXPECT_FALSE(AnyTemporaryLeft(file));
}

// The first text is JSON cut off before its closing braces. The second is valid JSON, but its root
// is an array and not an object of entries. In both cases the old file is kept under a new name.
TEST(KeyValueStore, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  for (const char* damage : {"{\"music_on\": {\"int\": 1", "[1,2,3]", "\x00\x01garbage"}) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    std::ofstream(file) << damage;
    engine::LogCapture log;
    engine::KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("music_on"));
    EXPECT_TRUE(log.Contains("Damaged settings store"));
    EXPECT_TRUE(fs::exists(file.string() + ".damaged-1")) << damage;
    // Once the damaged file is out of the way, the store works as a new one: it saves under the
    // original name and a fresh store reads the value back.
    store.SetInt("music_on", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(engine::KeyValueStore(file).GetInt("music_on"), 1);
  }
}

TEST(KeyValueStore, AValueOutOfItsRangeOrAnEntryOfTheWrongFormCostsOnlyItsOwnEntry) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  const std::string original =
      R"({"music_on": {"int": 0}, "string_timer": {"float": 1e39}, "sound_on": {"int": 0},)"
      R"("string_life": {"int": 19000000000000000000}, "low": {"int": -2147483649},)"
      R"("fraction": {"int": 2.5}, "name": {"string": 5}, "kept": {"float": 0.25},)"
      R"("plain": 5, "two": {"int": 1, "float": 2}, "kind": {"bool": true}})";
  std::ofstream(file) << original;
  engine::LogCapture log;
  engine::KeyValueStore store(file);
  // The refused entries are set aside: the file as it was is kept beside it, and the file itself
  // no longer holds them. The store as a whole was sound.
  const fs::path kept = file.string() + ".damaged-1";
  EXPECT_EQ(engine::ReadFile(kept), original);
  EXPECT_EQ(store.entriesKept(), kept);
  EXPECT_FALSE(store.setAside().has_value());
  EXPECT_FALSE(engine::KeyValueStore(file).HasKey("low"));
  EXPECT_EQ(store.GetInt("music_on", 1), 0);
  EXPECT_EQ(store.GetInt("sound_on", 1), 0);
  EXPECT_FLOAT_EQ(store.GetFloat("kept"), 0.25f);
  for (const char* refused : {"string_timer", "string_life", "low", "fraction", "name", "plain", "two", "kind"}) {
    EXPECT_FALSE(store.HasKey(refused)) << refused;
    EXPECT_TRUE(log.Contains(std::string("entry \"") + refused + "\"")) << refused;
  }
  EXPECT_EQ(store.GetInt("string_life", 5), 5);
  // Not finite: refused on the way in, so the file stays readable whole.
  store.SetFloat("string_timer", std::numeric_limits<float>::infinity());
  store.SetFloat("kept", std::nanf(""));
  EXPECT_FALSE(store.HasKey("string_timer"));
  EXPECT_FLOAT_EQ(store.GetFloat("kept"), 0.25f);
  ASSERT_TRUE(store.Save());
  // One the game refuses later (a value its reader does not accept) joins the same copy.
  store.SetAsideEntry("sound_on", "entry \"sound_on\" is out of range");
  EXPECT_TRUE(log.Contains("kept as " + kept.string()));
  EXPECT_FALSE(store.HasKey("sound_on"));
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-2"));
  engine::KeyValueStore again(file);
  EXPECT_FALSE(again.setAside().has_value());
  EXPECT_FALSE(again.entriesKept().has_value()) << "nothing left to set aside";
  EXPECT_EQ(again.GetInt("music_on", 1), 0);
  EXPECT_FALSE(again.HasKey("sound_on"));
  EXPECT_FLOAT_EQ(again.GetFloat("kept"), 0.25f);
}

// The window reads its mode before the world opens the store: a peek must change nothing, and
// a file the store would set aside reads as the default.
TEST(KeyValueStore, APeekReadsOneIntegerAndLeavesADamagedFileForTheStore) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  struct Case {
    const char* text;  // nullptr: no file
    int expected;
  };
  const Case cases[] = {
      {R"({"fullscreen": {"int": 1}, "music_on": {"int": 0}})", 1},
      {R"({"music_on": {"int": 0}})", 7},
      {R"({"fullscreen": {"string": "1"}})", 7},
      {R"({"fullscreen": {"int": 99999999999}})", 7},
      {R"({"fullscreen": )", 7},
      {"[1, 2]", 7},
      {nullptr, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    if (c.text) std::ofstream(file) << c.text;
    EXPECT_EQ(engine::KeyValueStore::PeekInt(file, "fullscreen", 7), c.expected);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, c.text ? 1u : 0u) << "nothing set aside or made";
  }
}

// The brackets are never closed, so the text is also cut short. The log must name the nesting,
// which shows that the parser stopped at the depth limit and did not read on to the end.
TEST(KeyValueStore, DeepNestingIsADamagedFileNotACrash) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  std::string deep = "1";
  for (int k = 0; k < 80000; ++k) deep = "[" + deep;
  std::ofstream(file) << R"({"music_on": {"int": 0}, "x": {"string": )" << deep;
  engine::LogCapture log;
  engine::KeyValueStore store(file);
  EXPECT_FALSE(store.HasKey("music_on"));
  ASSERT_TRUE(store.setAside().has_value());
  EXPECT_EQ(*store.setAside(), fs::path(file.string() + ".damaged-1"));
  EXPECT_TRUE(log.Contains("nested deeper"));
}

// Fills every name a damaged file could be set aside as, so that setting aside fails.
void TakeEverySetAsideName(const fs::path& file) {
  // Creates .damaged-1 to .damaged-999 as empty files; opening each stream is enough to make its
  // file.
  for (int n = 1; n < 1000; ++n) std::ofstream(file.string() + ".damaged-" + std::to_string(n));
}

// Covers two cases in turn: a path that cannot be read but can be moved away, and a damaged file
// that cannot be moved. Saving works after the first and must fail after the second, because it
// would destroy the only copy of the player's data.
TEST(KeyValueStore, AFileItCannotReadIsSetAsideAndOneItCannotSetAsideIsNeverSavedOver) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  // Makes a folder where the file should be, with something inside it, so that the check below can
  // tell that the whole folder was moved and not emptied.
  fs::create_directories(file / "inside");
  {
    engine::LogCapture log;
    engine::KeyValueStore store(file);
    ASSERT_EQ(store.setAside(), fs::path(file.string() + ".damaged-1"));
    EXPECT_TRUE(log.Contains("(is a folder)"));
    store.SetInt("music_on", 0);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(file.string() + ".damaged-1/inside"));
  }
  // Starts again from an empty folder, since the first half left both a saved prefs.json and a
  // taken .damaged-1.
  fs::remove_all(dir.path());
  fs::create_directories(dir.path());
  std::ofstream(file) << "{\"music_on\": {\"int\": 0}, \"sound_on\": ";
  TakeEverySetAsideName(file);
  engine::LogCapture log;
  engine::KeyValueStore store(file);
  EXPECT_TRUE(log.Contains("could not be set aside"));
  store.SetInt("sound_on", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.lastSaveFailed());
  // The unreadable bytes must be exactly what they were, cut-off end included.
  EXPECT_EQ(engine::ReadFile(file), "{\"music_on\": {\"int\": 0}, \"sound_on\": ");
}

// A store tells "no file yet" (start anew) from "a file it cannot read" (set it aside, never save
// over it); and a read never waits on a pipe or takes in a file of any size.
TEST(Files, AReadTellsAMissingFileFromOneThatCannotBeRead) {
  TempDir dir;
  // Starts with text in it to show that ReadFile clears the reason. Nothing returned with an empty
  // reason means there is no file; nothing returned with a reason means there is one that could
  // not be read.
  std::string why = "stale";
  EXPECT_FALSE(engine::ReadFile(dir.path() / "none", &why));
  EXPECT_EQ(why, "");
  const fs::path folder = dir.path() / "folder", pipe = dir.path() / "pipe", big = dir.path() / "big";
  fs::create_directory(folder);
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. A reader
  // that opened it that way would hang this test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::ofstream(big) << "{";
  // One byte over the limit for saved files, the smallest size that has to be refused.
  fs::resize_file(big, engine::kMaxSavedFileBytes + 1);
  const struct {
    fs::path file;
    std::uintmax_t limit;
    const char* why;
  } cases[] = {{folder, engine::kMaxReadBytes, "is a folder"},
               {pipe, engine::kMaxReadBytes, "is not a regular file"},
               {big, engine::kMaxSavedFileBytes, "is larger than 4 MB"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(engine::ReadFile(c.file, &why, c.limit)) << c.file;
    EXPECT_EQ(why, c.why) << c.file;
  }
  // The same file is read whole under the default limit, so its size was the only reason for the
  // refusal above. A failed read would give size 0 here and not throw.
  EXPECT_EQ(engine::ReadFile(big, &why).value_or("").size(), engine::kMaxSavedFileBytes + 1);
  EXPECT_EQ(why, "");
  if (geteuid() != 0) {  // root reads every file
    fs::permissions(big, fs::perms::none);
    EXPECT_FALSE(engine::ReadFile(big, &why));
    EXPECT_EQ(why, "cannot be read: Permission denied");
  }
}

TEST(Files, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  const fs::path file = dir.path() / "sub" / "cookie.dat";
  ASSERT_TRUE(engine::WriteFileAtomic(file, std::string("first version, longer")));
  ASSERT_TRUE(engine::WriteFileAtomic(file, std::string("second")));
  EXPECT_EQ(engine::ReadFile(file).value(), "second");
  EXPECT_FALSE(AnyTemporaryLeft(file));
  // A folder that cannot be written: reported, and nothing is claimed.
  engine::LogCapture log;
  EXPECT_FALSE(engine::WriteFileAtomic("/proc/engine-test/cookie.dat", "x"));
  EXPECT_TRUE(log.Contains("Can not write"));
}

// Two threads write the same path 60 times each while a third keeps reading it. At every moment a
// reader must find one writer's complete text.
TEST(Files, TwoWritersOfOneFileNeverLeaveItEmptyOrHalfWritten) {
  TempDir dir;
  const fs::path file = dir.path() / "cookie.dat";
  // Different letters and lengths make a cut or mixed file unequal to both texts.
  const std::string a(3000, 'a'), b(5000, 'b');
  // The file exists before the reader starts, so a read that finds nothing counts as bad from the
  // very first one.
  ASSERT_TRUE(engine::WriteFileAtomic(file, a));
  std::atomic<bool> done{false};
  std::atomic<int> bad{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      const auto text = engine::ReadFile(file);
      bad += !text || (*text != a && *text != b);
      ++reads;
    }
  });
  auto writer = [&](const std::string& bytes) {
    for (int k = 0; k < 60; ++k) EXPECT_TRUE(engine::WriteFileAtomic(file, bytes));
  };
  std::thread first(writer, a), second(writer, b);
  // Both writers finish before done is set, so the reader runs for as long as they write. It is
  // joined before the counters are checked.
  first.join();
  second.join();
  done = true;
  reader.join();
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  EXPECT_FALSE(AnyTemporaryLeft(file));
}

// The engine's own tests run a game of their own: what the engine names and says comes from the
// names handed in.
engine::AppNames TestNames() {
  return {.title = "Test Game", .folder = "test-game", .dataFolderVariable = "TEST_GAME_DATA_DIR"};
}

TEST(DataFolder, IsTheOneTheGamesNamesGive) {
  testing_support::ScopedAppNames names(TestNames());
  const fs::path account = getpwuid(getuid())->pw_dir;
  struct Case {
    const char *own, *xdg, *home;
    fs::path expected;
  } cases[] = {
      {"/own", "/xdg", "/home/p", "/own"},
      {"", "/xdg", "/home/p", "/xdg/test-game"},  // set to nothing is not set
      {nullptr, "", "/home/p", "/home/p/.local/share/test-game"},
      // No HOME: the account's own home folder, never the folder the game was started in.
      {nullptr, nullptr, nullptr, account / ".local/share/test-game"},
  };
  for (const Case& c : cases) {
    testing_support::ScopedEnvironment env({{"TEST_GAME_DATA_DIR", c.own}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
    EXPECT_EQ(engine::DefaultDataFolder(), c.expected) << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
  }
  // A game that handed in no names has no data folder of its own: the engine makes none up.
  testing_support::ScopedAppNames none({});
  testing_support::ScopedEnvironment env({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}});
  EXPECT_EQ(engine::DefaultDataFolder(), fs::path());
}

class FolderLock : public ::testing::Test {
  testing_support::ScopedAppNames names_{TestNames()};
};

TEST_F(FolderLock, ASecondHolderOfADataFolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  std::string why;
  auto first = engine::FolderLock::Acquire(dir.path(), &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(engine::FolderLock::Acquire(dir.path(), &why), nullptr);
  EXPECT_EQ(why, "another Test Game is using the data folder " + dir.path().string());
  // Another process is refused as well.
  const pid_t child = fork();
  if (child == 0) _exit(engine::FolderLock::Acquire(dir.path(), nullptr) ? 0 : 7);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
  first.reset();
  first = engine::FolderLock::Acquire(dir.path(), &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_FALSE(first->readOnly());
  // A folder in the lock file's place is moved aside, not a reason never to start.
  first.reset();
  fs::remove(dir.path() / "test-game.lock");
  fs::create_directories(dir.path() / "test-game.lock" / "inside");
  first = engine::FolderLock::Acquire(dir.path(), &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / engine::FolderLockName()));
  EXPECT_TRUE(fs::exists(dir.path() / (engine::FolderLockName() + ".damaged-1") / "inside"));
  // A folder that cannot be made says why.
  EXPECT_EQ(engine::FolderLock::Acquire("/proc/engine-test", &why), nullptr);
  EXPECT_EQ(why, "cannot use the data folder /proc/engine-test: No such file or directory");
  // One where no file can be made (sysfs, whoever asks) is no reason to refuse the game: nobody
  // can save there.
  const auto readOnly = engine::FolderLock::Acquire("/sys", &why);
  ASSERT_NE(readOnly, nullptr) << why;
  EXPECT_TRUE(readOnly->readOnly());
}

// Another process's attempt at the folder's lock: true when it was refused because it is held.
bool RefusedElsewhere(const fs::path& folder) {
  const pid_t child = fork();
  if (child == 0) {
    std::string why;
    const bool got = engine::FolderLock::Acquire(folder, &why) != nullptr;
    _exit(!got && why.rfind("another Test Game", 0) == 0 ? 7 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 7;
}

TEST_F(FolderLock, WhateverStandsInTheLockFilesPlaceIsReplacedAndNeverFollowed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& lock, const fs::path& elsewhere)> make;
  };
  const Case cases[] = {
      {"a link to a file that is not there", [](const fs::path& lock, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere, lock);
       }},
      {"a link to a file of the player's", [](const fs::path& lock, const fs::path& elsewhere) {
         std::ofstream(elsewhere) << "the player's";
         fs::create_symlink(elsewhere, lock);
       }},
      {"a pipe", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path data = dir.path() / "data", lock = data / engine::FolderLockName(), elsewhere = dir.path() / "elsewhere";
    fs::create_directories(data);
    c.make(lock, elsewhere);
    const bool hadElsewhere = fs::exists(elsewhere);
    std::string why;
    auto held = engine::FolderLock::Acquire(data, &why);
    ASSERT_NE(held, nullptr) << why;
    EXPECT_FALSE(held->readOnly());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock))) << "a file of its own";
    EXPECT_EQ(fs::exists(elsewhere), hadElsewhere) << "no file made through the link";
    if (hadElsewhere) {
      EXPECT_EQ(engine::ReadFile(elsewhere), "the player's");
    }
    EXPECT_TRUE(RefusedElsewhere(data));
  }
}

// Root opens every file, so a player's view of a lock file is taken by a child that becomes an
// unprivileged user (nobody) before it asks for the lock.
constexpr uid_t kNobody = 65534;

// The child's outcome: 'L' holding a lock, 'R' read-only, 'F' refused. While it holds the lock it
// waits for a byte on `release`.
char AcquireAsNobody(const fs::path& folder, int report, int release) {
  if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
      setresuid(kNobody, kNobody, kNobody) != 0)
    return 'E';
  auto lock = engine::FolderLock::Acquire(folder, nullptr);
  const char outcome = !lock ? 'F' : lock->readOnly() ? 'R' : 'L';
  if (write(report, &outcome, 1) != 1) return 'E';
  char byte;
  if (outcome == 'L' && read(release, &byte, 1) < 0) return 'E';
  return outcome;
}

TEST_F(FolderLock, ALockFileThePlayerCannotOpenIsReplacedInAFolderTheyCanWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  struct Case {
    const char* what;
    uid_t folderOwner;
    mode_t folderMode;
    uid_t lockOwner;
    mode_t lockMode;
    char expected;  // what the player's game gets
  };
  const Case cases[] = {
      {"root's own lock file, left by a run with sudo", kNobody, 0755, 0, 0600, 'L'},
      {"the player's own lock file, mode 000", kNobody, 0755, kNobody, 0000, 'L'},
      {"a folder the player cannot write", 0, 0755, 0, 0600, 'R'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path data = dir.path() / "data", lock = data / engine::FolderLockName();
    fs::create_directories(data);
    { std::ofstream(lock) << ""; }
    ASSERT_EQ(chown(lock.c_str(), c.lockOwner, c.lockOwner), 0);
    ASSERT_EQ(chmod(lock.c_str(), c.lockMode), 0);
    ASSERT_EQ(chown(data.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(data.c_str(), c.folderMode), 0);
    int report[2], release[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) _exit(AcquireAsNobody(data, report[1], release[0]));
    char outcome = '?';
    EXPECT_EQ(read(report[0], &outcome, 1), 1);
    EXPECT_EQ(outcome, c.expected);
    if (outcome == 'L') {
      // The player's game holds the folder: a second game (root's, which can open anything) is
      // refused while the first one saves.
      std::string why;
      EXPECT_EQ(engine::FolderLock::Acquire(data, &why), nullptr);
      EXPECT_EQ(why, "another Test Game is using the data folder " + data.string());
      EXPECT_NE(fs::status(lock).permissions() & fs::perms::others_read, fs::perms::none)
          << "the new lock file can be locked by another user's game";
    } else {
      // Nothing at all was written into a folder the player cannot write.
      std::vector<fs::path> names;
      for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename());
      EXPECT_EQ(names, std::vector<fs::path>{engine::FolderLockName()});
    }
    EXPECT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.expected);
    for (int fd : {report[0], report[1], release[0], release[1]}) close(fd);
  }
}

TEST_F(FolderLock, TheHolderRemovesWhatWritesCutShortByAKillLeftBehind) {
  TempDir dir;
  const std::vector<std::string> stale = {"cookie.dat.tmp-4242-7", "prefs.json.tmp-1-12",
                                          engine::FolderLockName() + ".new-31"};
  const std::vector<std::string> kept = {"cookie.dat", "cookie.dat.damaged-1", "notes.tmp-mine", "prefs.json.tmp-"};
  for (const auto& name : stale) std::ofstream(dir.path() / name) << "half a file";
  for (const auto& name : kept) std::ofstream(dir.path() / name) << "kept";
  fs::create_directories(dir.path() / "saves.tmp-1-1");  // not a file of a write
  std::string why;
  auto held = engine::FolderLock::Acquire(dir.path(), &why);
  ASSERT_NE(held, nullptr) << why;
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir.path() / "saves.tmp-1-1"));
}

// The browser build writes the data folder back to the browser's storage from this hook: every
// saved or set-aside file must reach it once the file is in place, and a failed write must not.
TEST(Files, TheChangeHookHearsOfEveryFileInPlaceAndOfNoFailedWrite) {
  TempDir dir;
  std::vector<std::pair<fs::path, std::string>> heard;
  const fs::path file = dir.path() / "cookie.dat";
  engine::SetFileChangedHook([&](const fs::path& f) { heard.emplace_back(f, engine::ReadFile(f).value_or("<gone>")); });
  ASSERT_TRUE(engine::WriteFileAtomic(file, "saved"));
  ASSERT_TRUE(engine::WriteFileAtomic(file, "saved again"));
  {
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteFileAtomic("/proc/engine-test/cookie.dat", "x"));
  }
  ASSERT_TRUE(engine::SetAside(file).has_value());
  engine::SetFileChangedHook(nullptr);
  ASSERT_TRUE(engine::WriteFileAtomic(file, "not heard"));
  const std::vector<std::pair<fs::path, std::string>> expected{
      {file, "saved"}, {file, "saved again"}, {file, "<gone>"}};
  EXPECT_EQ(heard, expected);
}

// A folder that goes with the run (the simulator's own, a test's) saves without waiting for the
// disk; every other folder, the game's data folder among them, syncs each save.
TEST(Files, OnlyFoldersMarkedAsGoingWithTheRunSaveWithoutSyncing) {
  TempDir synced(TempDir::kSynced), unsynced;
  // A synced folder whose name merely begins like the unsynced one's.
  const fs::path lookalike = unsynced.path().string() + "-next";
  fs::create_directories(lookalike);
  struct Case {
    fs::path file;
    std::uint64_t syncs;
  };
  const Case cases[] = {{synced.path() / "cookie.dat", 1},
                        {unsynced.path() / "cookie.dat", 0},
                        {unsynced.path() / "run-1" / "prefs.json", 0},
                        {lookalike / "prefs.json", 1}};
  for (const auto& c : cases) {
    const auto before = engine::SyncedSaves();
    ASSERT_TRUE(engine::WriteFileAtomic(c.file, "whole " + c.file.string()));
    EXPECT_EQ(engine::SyncedSaves() - before, c.syncs) << c.file;
    EXPECT_EQ(engine::ReadFile(c.file).value_or(""), "whole " + c.file.string());
    EXPECT_FALSE(AnyTemporaryLeft(c.file));
  }
  fs::remove_all(lookalike);
  // Unmarked again, the folder syncs like any other.
  const fs::path folder = synced.path() / "scratch";
  {
    engine::UnsyncedFolder mark(folder);
    const auto before = engine::SyncedSaves();
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "a", "1"));
    EXPECT_EQ(engine::SyncedSaves(), before);
  }
  const auto before = engine::SyncedSaves();
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "a", "2"));
  EXPECT_EQ(engine::SyncedSaves() - before, 1u);
}

// Within a batch, saves of the file saved just before take that save's place; the files reach
// the disk in the order they were saved, each whole.
TEST(Files, ABatchWritesEachRunOfSavesOfOneFileOnceAndInOrder) {
  TempDir dir(TempDir::kSynced);
  const fs::path a = dir.path() / "notifications.json", b = dir.path() / "cookie.dat";
  std::vector<std::pair<std::string, std::string>> heard;
  engine::SetFileChangedHook(
      [&](const fs::path& f) { heard.emplace_back(f.filename().string(), engine::ReadFile(f).value_or("<gone>")); });
  const auto syncsBefore = engine::SyncedSaves();
  {
    engine::SaveBatch batch;
    for (const char* text : {"a1", "a2", "a3"}) ASSERT_TRUE(engine::WriteFileAtomic(a, text));
    EXPECT_FALSE(fs::exists(a)) << "put in place before the batch had a save of another file";
    ASSERT_TRUE(engine::WriteFileAtomic(b, "b1"));
    ASSERT_TRUE(engine::WriteFileAtomic(a, "a4"));
    {
      engine::SaveBatch inner;  // a batch inside a batch puts nothing in place when it closes
      ASSERT_TRUE(engine::WriteFileAtomic(a, "a5"));
    }
    // A reader of the file gets the latest save.
    EXPECT_EQ(engine::ReadFile(a).value_or(""), "a5");
    ASSERT_TRUE(engine::WriteFileAtomic(b, "b2"));
    ASSERT_TRUE(engine::WriteFileAtomic(b, "b3"));
    ASSERT_TRUE(engine::WriteFileAtomic(b, "b4"));
  }
  engine::SetFileChangedHook(nullptr);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"notifications.json", "a3"}, {"cookie.dat", "b1"}, {"notifications.json", "a5"}, {"cookie.dat", "b4"}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(engine::SyncedSaves() - syncsBefore, 4u);
  EXPECT_FALSE(AnyTemporaryLeft(a));
  EXPECT_FALSE(AnyTemporaryLeft(b));
}

TEST(Files, ASaveThatFailsInABatchIsReportedAtOnceOrWhenItIsPutInPlace) {
  TempDir dir;
  engine::LogCapture log;
  // No folder to write in: known at once, and the held save of the file before is kept.
  {
    engine::SaveBatch batch;
    const fs::path file = dir.path() / "prefs.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, "kept"));
    EXPECT_FALSE(engine::WriteFileAtomic("/proc/engine-test/prefs.json", "x"));
    EXPECT_TRUE(engine::LastSaveFailed("/proc/engine-test/prefs.json"));
  }
  EXPECT_EQ(engine::ReadFile(dir.path() / "prefs.json").value_or(""), "kept");
  // The folder gone before the batch closed: the store learns of it when the batch closes.
  const fs::path sub = dir.path() / "sub";
  engine::KeyValueStore store(sub / "prefs.json");
  store.SetInt("sound_on", 0);
  {
    engine::SaveBatch batch;
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.lastSaveFailed());
    fs::remove_all(sub);
  }
  EXPECT_TRUE(store.lastSaveFailed());
  EXPECT_TRUE(log.Contains("Can not write " + (sub / "prefs.json").string()));
  // The next save that works clears it.
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.lastSaveFailed());
}

struct SavesThrice : engine::Behaviour {
  void Update() override {
    for (int k = 1; k <= 3; ++k) {
      world().prefs().SetInt("string_life", k);
      world().prefs().Save();
    }
  }
};

// The world's frame is a batch: a store saved three times in a frame is written once.
TEST(Files, AStoreSavedThriceInAFrameIsWrittenOnceByTheFramesEnd) {
  testing_support::TestWorld w;
  w->CreateObject("Saver")->AddComponent<SavesThrice>();
  std::vector<std::string> heard;
  engine::SetFileChangedHook([&](const fs::path& f) { heard.push_back(engine::ReadFile(f).value_or("")); });
  w->Step(1.0 / 60);
  engine::SetFileChangedHook(nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(engine::KeyValueStore(w->dataDir() / "prefs.json").GetInt("string_life"), 3);
}

// Ticks count from 01/01/0001 00:00:00, so that text is tick 0. Text and ticks hold the same local
// time, with no zone conversion between them.
TEST(DateTime, TextAndTicksConvertBothWays) {
  EXPECT_EQ(engine::ZeroDateTimeText(), "01/01/0001 00:00:00");
  EXPECT_EQ(engine::DateTimeFromText(engine::ZeroDateTimeText()).value(), 0);
  // 2026-12-23 06:53:58 local: known tick count of the .NET-style calendar.
  const engine::Ticks t = engine::ToTicks({2026, 12, 23, 6, 53, 58});
  EXPECT_EQ(t, 639336056380000000LL);
  EXPECT_EQ(engine::DateTimeToText(t), "12/23/2026 06:53:58");
  EXPECT_EQ(engine::DateTimeFromText("12/23/2026 06:53:58").value(), t);
  // 2000 is a leap year because it divides by 400, so 29 February must be accepted by both
  // conversions and give the same tick.
  EXPECT_EQ(engine::ToTicks({2000, 2, 29, 23, 59, 59}), engine::DateTimeFromText("02/29/2000 23:59:59").value());
  EXPECT_DOUBLE_EQ(engine::SecondsBetween(t, t + 15 * engine::kTicksPerSecond), 15.0);
  // An empty text, a month of 13, a missing time, a plain word and trailing characters: each gives
  // no value and not a partly read date.
  for (const char* bad : {"", "13/01/2020 00:00:00", "12/23/2026", "yesterday", "12/23/2026 06:53:58 PM"})
    EXPECT_FALSE(engine::DateTimeFromText(bad).has_value()) << bad;
}

TEST(DateTime, EveryMomentIsWrittenWithAFourDigitYearThatReadsBack) {
  const engine::Ticks day = 86400 * engine::kTicksPerSecond;
  struct Case {
    engine::Ticks ticks;
    const char* text;
  };
  const Case cases[] = {
      {engine::kLastTicks, "12/31/9999 23:59:59"},
      {engine::kLastTicks + 400 * day, "12/31/9999 23:59:59"},  // would be year 10000
      {-day, "01/01/0001 00:00:00"},
      {engine::ToTicks({9999, 1, 2, 3, 4, 5}), "01/02/9999 03:04:05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::DateTimeToText(c.ticks), c.text);
    EXPECT_TRUE(engine::DateTimeFromText(c.text).has_value()) << c.text;
  }
  EXPECT_EQ(engine::FromTicks(engine::kLastTicks).subsecondTicks, engine::kTicksPerSecond - 1);
}

// Also run with the machine's clock moved to 9999 and to 12000 (see tests/CMakeLists.txt).
TEST(SystemClock, ReadsTheYearTheMachinesClockSaysUpTo9999) {
  timespec now{};
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  const std::time_t secs = now.tv_sec;
  std::tm local{};
  ASSERT_NE(localtime_r(&secs, &local), nullptr);
  const long year = local.tm_year + 1900L;
  const engine::Ticks read = engine::SystemLocalNow();
  if (year <= 9999) {
    EXPECT_EQ(engine::FromTicks(read).year, year);
    EXPECT_EQ(engine::FromTicks(read).month, local.tm_mon + 1);
  } else {
    EXPECT_EQ(read, engine::kLastTicks) << "a year the game cannot write is its last moment, not an early one";
  }
  EXPECT_TRUE(engine::DateTimeFromText(engine::DateTimeToText(read)).has_value());
  // Far outside what the calendar can hold.
  EXPECT_EQ(engine::LocalTicksAt(std::numeric_limits<int64_t>::max() / 2, 0), engine::kLastTicks);
  EXPECT_EQ(engine::LocalTicksAt(-std::numeric_limits<int64_t>::max() / 2, 0), 0);
}

TEST(DateTime, TheWorldClockCanBeFixedOrFollowGameTime) {
  testing_support::TestWorld w;
  const engine::Ticks start = engine::ToTicks({2026, 1, 1, 12, 0, 0});
  w->clock().UseGameTime(start);
  // In this mode the date moves with the world's own time, so ten simulated seconds move it by
  // about ten without any real waiting.
  w.Run(10);
  EXPECT_NEAR(engine::SecondsBetween(start, w->Now()), 10.0, 0.02);
  w->clock().UseFixed(start);
  // A fixed clock returns exactly the given tick, whatever time the world has already run.
  EXPECT_EQ(w->Now(), start);
  // The real time differs on each run, so it is only compared with a date well in the past.
  w->clock().UseSystemClock();
  EXPECT_GT(w->Now(), engine::ToTicks({2020, 1, 1, 0, 0, 0}));
}

}  // namespace
