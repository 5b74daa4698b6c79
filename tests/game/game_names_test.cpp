// The names the game hands the engine: a player's saved game, a packager's settings and the
// window's own message about a second copy stay where they always were.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include "core/game_names.h"
#include "engine/files.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;
using testing_support::ScopedAppNames;
using testing_support::ScopedEnvironment;
using testing_support::TempDir;

namespace {

TEST(GameNames, FindThePlayersDataFolderWhereItAlwaysWas) {
  ScopedAppNames names(GameNames());
  struct Case {
    const char *own, *xdg, *home;
    fs::path expected;
  } cases[] = {
      {"/own", "/xdg", "/home/p", "/own"},
      {nullptr, "/xdg", "/home/p", "/xdg/cookie-cascade"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/cookie-cascade"},
      {nullptr, nullptr, nullptr, fs::path(getpwuid(getuid())->pw_dir) / ".local/share/cookie-cascade"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment env({{"COOKIE_CASCADE_DATA_DIR", c.own}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
    EXPECT_EQ(engine::DefaultDataFolder(), c.expected);
  }
}

// The window tells a held folder from one it cannot use by the start of the reason.
TEST(GameNames, LockTheDataFolderUnderItsOldNameAndSayWhoHoldsIt) {
  ScopedAppNames names(GameNames());
  TempDir dir;
  std::string why;
  const auto held = engine::FolderLock::Acquire(dir.path(), &why);
  ASSERT_NE(held, nullptr) << why;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "cookie-cascade.lock"));
  EXPECT_EQ(engine::FolderLock::Acquire(dir.path(), &why), nullptr);
  EXPECT_EQ(why, "another Cookie Cascade is using the data folder " + dir.path().string());
}

}  // namespace
