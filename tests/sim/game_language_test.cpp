// The language a game starts in: --language over the player's saved choice over the system's,
// where the translations are for an installed program and for one in its build folder, and the
// check of --language.
#include "app/game_language.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/option_checks.h"
#include "core/store_keys.h"
#include "engine/key_value_store.h"
#include "engine/translation.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A catalogue of one text in LOCALE/LANG/LC_MESSAGES, compiled as the build does.
void Catalogue(const fs::path& locale, const std::string& language, const std::string& play) {
  const fs::path folder = locale / language / "LC_MESSAGES";
  fs::create_directories(folder);
  std::ofstream(folder / "in.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                     "msgid \"Play\"\nmsgstr \"" << play << "\"\n";
  const std::string command = std::string(COOKIE_MSGFMT) + " -o " + (folder / "cookie-cascade.mo").string() + " " +
                              (folder / "in.po").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  fs::remove(folder / "in.po");
}

TEST(GameLanguage, TheOptionOverTheSavedChoiceOverTheSystem) {
  const std::vector<std::string> offered = {"de", "en", "pl"};
  struct Case {
    std::string asked, saved;
    std::vector<std::string> system;
    std::string chosen;
  };
  const Case cases[] = {
      {"", "", {}, "en"},
      {"", "", {"pl_PL"}, "pl"},
      {"", "de", {"pl_PL"}, "de"},
      {"", "en", {"pl_PL"}, "en"},     // English chosen in the game stays, whatever the system
      {"", "ru", {"pl_PL"}, "pl"},     // a choice whose language is no longer shipped
      {"", "../x", {}, "en"},
      {"de", "pl", {"pl"}, "de"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cookie_app::StartLanguage(offered, c.asked, c.saved, c.system), c.chosen)
        << "asked " << c.asked << ", saved " << c.saved;
}

TEST(GameLanguage, TheTranslationsOfAnInstalledProgramAndOfOneInItsBuildFolder) {
  TempDir root;
  cookie_app::LocaleSearch s;
  s.executable = root.path() / "usr/games/cookie-cascade";
  s.installedRelative = "../share/locale";
  s.buildFolder = root.path() / "build";
  s.buildLocale = root.path() / "build/locale";
  // Installed, away from its build: the installed folder, with or without catalogues yet.
  EXPECT_EQ(cookie_app::FindLocaleFolder(s), root.path() / "usr/share/locale");
  // Still in the build folder: the build's own, unless installed catalogues are there.
  s.executable = root.path() / "build/app/cookie-cascade";
  EXPECT_EQ(cookie_app::FindLocaleFolder(s), s.buildLocale);
  Catalogue(root.path() / "build/share/locale", "de", "Spielen");
  EXPECT_EQ(cookie_app::FindLocaleFolder(s), root.path() / "build/share/locale");
  s.fromEnvironment = "/somewhere";
  EXPECT_EQ(cookie_app::FindLocaleFolder(s), "/somewhere");
}

TEST(GameLanguage, TheOptionTakesAShippedLanguageInEitherSpellingAndTheSavedChoiceIsUsed) {
  TempDir dir;
  const fs::path locale = dir.path() / "locale";
  Catalogue(locale, "pt_BR", "Jogar");
  Catalogue(locale, "pl", "Graj");
  EXPECT_EQ(cookie_app::LanguagesOffered(locale), (std::vector<std::string>{"en", "pl", "pt_BR"}));

  CLI::App app;
  std::string language;
  app.add_option("--language", language)->transform(cookie_app::LanguageCode(locale));
  const auto parse = [&app](std::vector<std::string> args) -> std::string {
    std::reverse(args.begin(), args.end());
    try {
      app.parse(args);
    } catch (const CLI::ParseError& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(parse({"--language", "pt-br"}), "");
  EXPECT_EQ(language, "pt_BR");
  EXPECT_EQ(parse({"--language", "en"}), "");
  const std::string error = parse({"--language", "fr"});
  EXPECT_NE(error.find("no translation \"fr\"; the languages are en, pl, pt_BR"), std::string::npos) << error;

  engine::KeyValueStore prefs(dir.path() / "prefs.json");
  prefs.SetString(StoreKeys::language, "pl");
  EXPECT_EQ(cookie_app::UseStartLanguage(locale, "", prefs, false), "pl");
  EXPECT_EQ(_("Play"), "Graj");
  EXPECT_EQ(cookie_app::UseStartLanguage(locale, "pt_BR", prefs, false), "pt_BR");
  EXPECT_EQ(_("Play"), "Jogar");
  prefs.DeleteKey(StoreKeys::language);
  EXPECT_EQ(cookie_app::UseStartLanguage(locale, "", prefs, false), "en");
  EXPECT_EQ(_("Play"), "Play");
}

// The build's own chain: the template made from the code and the level files, the pseudo-language
// made from it, compiled by msgfmt, read by the game as any language.
TEST(GameLanguage, ThePseudoLanguageTheBuildMakesIsReadAsALanguage) {
  const fs::path locale = COOKIE_PSEUDO_LOCALE_DIR;
  EXPECT_EQ(cookie_app::LanguagesOffered(locale), (std::vector<std::string>{"en", "qps"}));
  TempDir dir;
  engine::KeyValueStore prefs(dir.path() / "prefs.json");
  ASSERT_EQ(cookie_app::UseStartLanguage(locale, "qps", prefs, false), "qps");
  const std::string goal = "Collect 12 blue and 12 green cookies";  // level 2's goal
  const std::string shown = engine::Translate(goal);
  EXPECT_EQ(shown.rfind("[Çölléçt 12 blüé áñd 12 grééñ çöökíéš", 0), 0u) << shown;
  EXPECT_GE(shown.size(), goal.size() * 14 / 10);
  EXPECT_EQ(_("A text no one marked"), "A text no one marked");

  // The environment, read as the window reads it, and only where it is asked to be.
  const char* old = std::getenv("LANGUAGE");
  const std::string saved = old ? old : "";
  setenv("LANGUAGE", "fr:qps", 1);
  EXPECT_EQ(cookie_app::UseStartLanguage(locale, "", prefs, true), "qps");
  EXPECT_EQ(cookie_app::UseStartLanguage(locale, "", prefs, false), "en");
  prefs.SetString(StoreKeys::language, "en");
  EXPECT_EQ(cookie_app::UseStartLanguage(locale, "", prefs, true), "en");  // the player's choice first
  if (old)
    setenv("LANGUAGE", saved.c_str(), 1);
  else
    unsetenv("LANGUAGE");
  engine::UseCatalogue(nullptr);
}

}  // namespace
