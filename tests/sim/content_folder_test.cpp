// Where the game finds its content: the environment, the folder installed beside the executable
// (found from the executable's own place, so a moved prefix still works), the source tree's for a
// program still in its build folder, and one clear error when there is none.
#include "app/content_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

fs::path MakeContent(const fs::path& folder) {
  fs::create_directories(folder / "Levels");
  return folder;
}

fs::path MakeProgram(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "";
  return file;
}

TEST(ContentFolder, AnInstalledProgramFindsTheContentBesideItWhereverThePrefixWasMoved) {
  TempDir root;
  for (const char* prefix : {"usr", "opt/moved/elsewhere"}) {
    SCOPED_TRACE(prefix);
    const fs::path base = root.path() / prefix;
    const fs::path content = MakeContent(base / "share/cookie-cascade");
    cookie_app::ContentSearch s;
    s.executable = MakeProgram(base / "games/cookie-cascade");
    s.installedRelative = "../share/cookie-cascade";
    s.buildFolder = root.path() / "build";  // the build it came from, elsewhere
    s.sourceContent = MakeContent(root.path() / "source/content");
    const auto found = cookie_app::FindContentFolder(s);
    ASSERT_TRUE(found.folder) << found.error;
    EXPECT_EQ(fs::canonical(*found.folder), fs::canonical(content));
  }
}

TEST(ContentFolder, AProgramInItsBuildFolderReadsTheSourceTreeAndOnlyThere) {
  TempDir root;
  cookie_app::ContentSearch s;
  s.installedRelative = "../share/cookie-cascade";
  s.buildFolder = root.path() / "build";
  s.sourceContent = MakeContent(root.path() / "source/content");
  s.executable = MakeProgram(root.path() / "build/app/sim/cookie-sim");
  auto found = cookie_app::FindContentFolder(s);
  ASSERT_TRUE(found.folder) << found.error;
  EXPECT_EQ(*found.folder, s.sourceContent);

  // The same program copied out of the build folder, with nothing installed beside it.
  s.executable = MakeProgram(root.path() / "copied/cookie-sim");
  found = cookie_app::FindContentFolder(s);
  EXPECT_FALSE(found.folder);
  EXPECT_NE(found.error.find("content folder is missing"), std::string::npos) << found.error;
  EXPECT_NE(found.error.find((root.path() / "share/cookie-cascade").string()), std::string::npos)
      << "names where it looked: " << found.error;
  EXPECT_NE(found.error.find("COOKIE_CASCADE_CONTENT_DIR"), std::string::npos) << found.error;

  // A build folder whose name begins like another's is not that one.
  s.executable = MakeProgram(root.path() / "build-old/app/cookie-sim");
  EXPECT_FALSE(cookie_app::FindContentFolder(s).folder);
}

TEST(ContentFolder, TheEnvironmentComesFirstAndAWrongOneIsSaidNotPassedOver) {
  TempDir root;
  cookie_app::ContentSearch s;
  s.executable = MakeProgram(root.path() / "usr/bin/cookie-cascade");
  s.installedRelative = "../share/cookie-cascade";
  MakeContent(root.path() / "usr/share/cookie-cascade");
  s.fromEnvironment = MakeContent(root.path() / "mine").string();
  auto found = cookie_app::FindContentFolder(s);
  ASSERT_TRUE(found.folder);
  EXPECT_EQ(*found.folder, root.path() / "mine");

  s.fromEnvironment = (root.path() / "usr").string();  // a folder, but no content
  found = cookie_app::FindContentFolder(s);
  EXPECT_FALSE(found.folder);
  EXPECT_NE(found.error.find("COOKIE_CASCADE_CONTENT_DIR: \"" + s.fromEnvironment + "\" is not a content folder"),
            std::string::npos)
      << found.error;
}

}  // namespace
