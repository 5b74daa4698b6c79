// Texts in the player's language: catalogues made by msgfmt as a translator's would be, a language
// of three plural forms checked against glibc's own gettext, placeholders a language reorders,
// damaged catalogues and plural rules that leave the texts English, and the choice of language
// from the environment.
#include <gtest/gtest.h>
#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/language.h"
#include "engine/log.h"
#include "engine/translation.h"
#include "tests/support/test_world.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPolishPo = R"(msgid ""
msgstr ""
"Project-Id-Version: test\n"
"PO-Revision-Date: 2027-01-01 00:00+0000\n"
"Last-Translator: test\n"
"Language-Team: test\n"
"Language: pl\n"
"MIME-Version: 1.0\n"
"Content-Transfer-Encoding: 8bit\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "Play"
msgstr "Graj"

msgctxt "noun"
msgid "Play"
msgstr "Gra"

msgid "Level {level}"
msgstr "Poziom {level}"

msgid "{done} of {total} goals"
msgstr "Cele: {total}, zrobione: {done}"

msgid "{count} move left"
msgid_plural "{count} moves left"
msgstr[0] "Został {count} ruch"
msgstr[1] "Zostały {count} ruchy"
msgstr[2] "Zostało {count} ruchów"

msgid "Next life in {time}"
msgstr "Następne życie za {czas}"
)";

// The .mo file msgfmt makes of a .po text, as the build does.
std::string Compile(const fs::path& folder, const std::string& po) {
  const fs::path in = folder / "in.po", out = folder / "out.mo";
  std::ofstream(in) << po;
  const std::string command = std::string(COOKIE_MSGFMT) + " --check -o " + out.string() + " " + in.string();
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return engine::ReadFile(out).value_or("");
}

// The current catalogue for one test, English again after it.
struct Using {
  explicit Using(const std::string& mo) {
    auto catalogue = engine::Catalogue::FromMo(mo);
    EXPECT_TRUE(catalogue);
    if (catalogue) engine::UseCatalogue(std::make_shared<const engine::Catalogue>(std::move(*catalogue)));
  }
  ~Using() { engine::UseCatalogue(nullptr); }
};

std::string Moves(unsigned long n) { return P_("{count} move left", "{count} moves left", n, {{"count", n}}); }

TEST(Translation, APolishCatalogueGivesItsTextsPluralsAndReorderedPlaceholders) {
  testing_support::TempDir dir;
  Using polish(Compile(dir.path(), kPolishPo));
  EXPECT_EQ(_("Play"), "Graj");
  EXPECT_EQ(C_("noun", "Play"), "Gra");
  EXPECT_EQ(_("Level {level}", {{"level", 12}}), "Poziom 12");
  EXPECT_EQ(_("{done} of {total} goals", {{"done", 1}, {"total", 4}}), "Cele: 4, zrobione: 1");
  // The three forms: one, a few (2-4, 22-24, ... but not 12-14), many.
  const std::map<unsigned long, std::string> forms = {
      {1, "Został 1 ruch"},        {2, "Zostały 2 ruchy"},      {4, "Zostały 4 ruchy"},   {5, "Zostało 5 ruchów"},
      {0, "Zostało 0 ruchów"},     {12, "Zostało 12 ruchów"},   {14, "Zostało 14 ruchów"}, {21, "Zostało 21 ruchów"},
      {22, "Zostały 22 ruchy"},    {112, "Zostało 112 ruchów"}, {124, "Zostały 124 ruchy"}};
  for (const auto& [n, text] : forms) EXPECT_EQ(Moves(n), text) << n;
  // What the catalogue lacks stays English, with English's own plural rule.
  EXPECT_EQ(_("Quit"), "Quit");
  EXPECT_EQ(_("Stars {stars}", {{"stars", 3}}), "Stars 3");
  EXPECT_EQ(P_("{count} life", "{count} lives", 1, {{"count", 1}}), "1 life");
  EXPECT_EQ(P_("{count} life", "{count} lives", 5, {{"count", 5}}), "5 lives");
  // A translation naming a placeholder the game does not give ("{czas}") shows the English text.
  EXPECT_EQ(_("Next life in {time}", {{"time", "04:59"}}), "Next life in 04:59");
}

TEST(Translation, EnglishWithoutACatalogue) {
  engine::UseCatalogue(nullptr);
  EXPECT_EQ(_("Play"), "Play");
  EXPECT_EQ(Moves(1), "1 move left");
  EXPECT_EQ(Moves(0), "0 moves left");
  EXPECT_EQ(_("Level {level}", {{"level", 7}}), "Level 7");
  // A text without values is shown as written, braces and all.
  EXPECT_EQ(_("{not a placeholder}"), "{not a placeholder}");
}

// glibc's gettext reads the same file: it must pick the same form for every count.
TEST(Translation, PluralFormsAgreeWithGlibcsGettext) {
  testing_support::TempDir dir;
  const std::string mo = Compile(dir.path(), kPolishPo);
  fs::create_directories(dir.path() / "pl" / "LC_MESSAGES");
  std::ofstream(dir.path() / "pl" / "LC_MESSAGES" / "cookie-test.mo", std::ios::binary) << mo;
  const char* oldLanguage = std::getenv("LANGUAGE");
  const std::string savedLanguage = oldLanguage ? oldLanguage : "";
  const std::string savedLocale = setlocale(LC_MESSAGES, nullptr);
  ASSERT_NE(setlocale(LC_MESSAGES, "C.UTF-8"), nullptr) << "glibc's C.UTF-8 locale is needed";
  setenv("LANGUAGE", "pl", 1);
  bindtextdomain("cookie-test", dir.path().c_str());
  bind_textdomain_codeset("cookie-test", "UTF-8");
  Using polish(mo);
  for (unsigned long n = 0; n < 1000; ++n) {
    const std::string theirs = dngettext("cookie-test", "{count} move left", "{count} moves left", n);
    ASSERT_EQ(engine::Fill(theirs, {{"count", n}}).value_or("?"), Moves(n)) << n;
  }
  EXPECT_STREQ(dgettext("cookie-test", "Play"), "Graj");  // (glibc did read the file)
  if (oldLanguage)
    setenv("LANGUAGE", savedLanguage.c_str(), 1);
  else
    unsetenv("LANGUAGE");
  setlocale(LC_MESSAGES, savedLocale.c_str());
}

TEST(PluralRule, ExpressionsEvaluateAsCWouldAndHostileOnesAreRefused) {
  struct Case {
    const char* expression;
    int forms;
    std::map<unsigned long, std::optional<std::size_t>> expected;
  };
  const Case cases[] = {
      {"n != 1", 2, {{0, 1}, {1, 0}, {2, 1}}},
      {"n>1", 2, {{0, 0}, {1, 0}, {2, 1}}},
      {"0", 1, {{0, 0}, {7, 0}}},
      // Russian and Ukrainian.
      {"(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
       3,
       {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {23, 1}, {5, 2}, {111, 2}, {101, 0}}},
      // Precedence: * before +, + before <, < before ==, == before &&, && before ||; ! binds tightest.
      {"n + 2 * 3 == 7", 2, {{1, 1}, {7, 0}}},
      {"n < 2 == 1", 2, {{1, 1}, {3, 0}}},
      {"n == 1 || n == 2 && 0", 2, {{1, 1}, {2, 0}}},
      {"!n + 1", 3, {{0, 2}, {5, 1}}},
      {"n ? n == 1 ? 0 : 1 : 2", 3, {{0, 2}, {1, 0}, {9, 1}}},
      // Unsigned as in C: 0 - 1 is the largest value, not below 0.
      {"n - 1 > 5", 2, {{0, 1}, {3, 0}}},
      // A form the language does not have, and a division by zero: no form.
      {"n", 3, {{2, 2}, {3, std::nullopt}}},
      {"n / (n - 1)", 2, {{1, std::nullopt}, {3, 1}}},
      {"1 % (n > 5)", 2, {{0, std::nullopt}, {6, 0}}},
      // || and && skip their right side as C does (no division by zero here).
      {"n == 0 || 1 / n", 2, {{0, 1}, {1, 1}}},
      {"n != 0 && 1 / n", 2, {{0, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    const auto rule = engine::PluralRule::Parse(c.expression, c.forms);
    ASSERT_TRUE(rule) << c.expression;
    for (const auto& [n, form] : c.expected) EXPECT_EQ(rule->FormOf(n), form) << c.expression << " n=" << n;
  }
  const std::string deep = std::string(200, '(') + "n" + std::string(200, ')');
  const std::string longSum = [] {
    std::string s = "n";
    for (int k = 0; k < 400; ++k) s += "+n";
    return s;
  }();
  for (const std::string& bad : {std::string(""), std::string("n ="), std::string("n == 1 ?"), std::string("(n"),
                                 std::string("n)"), std::string("-n"), std::string("m"), std::string("n == 1; n"),
                                 std::string("99999999999999999999999"), std::string("n ? 1"), deep, longSum})
    EXPECT_FALSE(engine::PluralRule::Parse(bad, 2)) << bad.substr(0, 40);
  EXPECT_FALSE(engine::PluralRule::Parse("0", 0));
  EXPECT_FALSE(engine::PluralRule::Parse("0", 17));
  EXPECT_TRUE(engine::PluralRule::Parse(std::string(30, '(') + "n" + std::string(30, ')'), 2));
}

TEST(PluralRule, ReadFromAHeader) {
  const auto rule = engine::PluralRule::FromHeader(
      "Language: ru\nPlural-Forms: nplurals=3;  plural=(n%10==1 && n%100!=11 ? 0 : 2);\nX-Other: 1\n");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->forms(), 3);
  EXPECT_EQ(rule->FormOf(21), 0u);
  EXPECT_EQ(rule->FormOf(11), 2u);
  EXPECT_FALSE(engine::PluralRule::FromHeader("Language: ru\n"));
  EXPECT_FALSE(engine::PluralRule::FromHeader("Plural-Forms: nplurals=x; plural=0;\n"));
  EXPECT_FALSE(engine::PluralRule::FromHeader("Plural-Forms: plural=0;\n"));
}

TEST(Placeholders, AreFilledInAnyOrderAndASlipIsNoText) {
  EXPECT_EQ(engine::Fill("{b} then {a}, {a} again", {{"a", 1}, {"b", "two"}}), "two then 1, 1 again");
  EXPECT_EQ(engine::Fill("{{literal}} {x}", {{"x", 5}}), "{literal} 5");
  EXPECT_EQ(engine::Fill("no placeholder", {{"x", 5}}), "no placeholder");
  for (const char* slip : {"{missing}", "{x", "x}", "{x}}", "{}"}) EXPECT_FALSE(engine::Fill(slip, {{"x", 5}})) << slip;
}

// A catalogue is outside input: damaged ones are refused or read in part, never a crash, and what
// they cannot give stays English.
TEST(Catalogue, DamagedFilesAreRefusedAndTheTextsStayEnglish) {
  testing_support::TempDir dir;
  const std::string mo = Compile(dir.path(), kPolishPo);
  ASSERT_GT(mo.size(), 28u);
  std::string why;
  EXPECT_FALSE(engine::Catalogue::FromMo("", &why));
  EXPECT_FALSE(engine::Catalogue::FromMo("not a catalogue at all, but long enough", &why));
  EXPECT_NE(why.find("no magic number"), std::string::npos);
  // Every cut of the file: refused or whole, as long as its tables lie inside what is left.
  for (std::size_t size = 0; size < mo.size(); ++size) {
    const auto cut = engine::Catalogue::FromMo(std::string_view(mo).substr(0, size));
    if (cut) {
      EXPECT_LE(cut->size(), 6u);
    }
  }
  const auto patched = [&mo](std::size_t at, std::uint32_t value) {
    std::string copy = mo;
    for (int k = 0; k < 4; ++k) copy[at + k] = static_cast<char>((value >> (8 * k)) & 0xff);
    return copy;
  };
  EXPECT_FALSE(engine::Catalogue::FromMo(patched(8, 0x7fffffff), &why));   // a count beyond the file
  EXPECT_FALSE(engine::Catalogue::FromMo(patched(12, 0xfffffff0), &why));  // the originals' table outside
  EXPECT_FALSE(engine::Catalogue::FromMo(patched(4, 2u << 16), &why));     // a later format
  const std::uint32_t originals = static_cast<unsigned char>(mo[12]) | static_cast<unsigned char>(mo[13]) << 8;
  EXPECT_FALSE(engine::Catalogue::FromMo(patched(originals + 4, 0xffffff00), &why));  // a text outside
  EXPECT_NE(why.find("damaged"), std::string::npos);

  // Another charset: refused whole.
  std::string latin = kPolishPo;
  latin.replace(latin.find("charset=UTF-8"), 13, "charset=ISO-8859-2");
  latin = latin.substr(0, latin.find("msgid \"Level")) ;
  EXPECT_FALSE(engine::Catalogue::FromMo(Compile(dir.path(), latin), &why));
  EXPECT_NE(why.find("UTF-8"), std::string::npos);
}

TEST(Catalogue, APluralRuleThatCannotBeUsedLeavesTheCountsEnglish) {
  testing_support::TempDir dir;
  for (const char* rule : {"nplurals=3; plural=(n==1 ? 0 : 1;", "nplurals=3; plural=n%0;", "nplurals=3; plural=n;"}) {
    std::string po = kPolishPo;
    const std::size_t at = po.find("nplurals=3;");
    po.replace(at, po.find("\\n\"", at) - at, rule);
    // msgfmt --check refuses the first two itself; a hand-made or old file may still hold them.
    const fs::path in = dir.path() / "bad.po", out = dir.path() / "bad.mo";
    std::ofstream(in) << po;
    ASSERT_EQ(std::system((std::string(COOKIE_MSGFMT) + " -o " + out.string() + " " + in.string() + " 2>/dev/null").c_str()), 0);
    Using polish(engine::ReadFile(out).value_or(""));
    EXPECT_EQ(_("Play"), "Graj") << rule;  // the texts that do not count are still translated
    EXPECT_EQ(Moves(1), rule == std::string("nplurals=3; plural=n;") ? "Zostały 1 ruchy" : "1 move left") << rule;
    EXPECT_EQ(Moves(5), "5 moves left") << rule;
  }
}

TEST(Language, ChosenFromTheEnvironmentAsGettextWouldWithEnglishLast) {
  const std::vector<std::string> shipped = {"de", "pl", "pt_BR", "ru"};
  struct Case {
    std::map<std::string, std::string> environment;
    std::string chosen;
  };
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "de_AT"}}, "de"},
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "en"},
      {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "ru"}}, "ru"},
      // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "pl_PL"}, {"LC_ALL", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, "de"},
      // LANGUAGE's list in order, also under the "C" locale; English in it is a choice.
      {{{"LANGUAGE", "fr:pl:de"}}, "pl"},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "de"},
      {{{"LANGUAGE", "en_US:de"}, {"LANG", "de_DE"}}, "en"},
      {{{"LANGUAGE", ""}, {"LANG", "ru_UA.KOI8-U"}}, "ru"},
      {{{"LANGUAGE", "::fr"}, {"LANG", "pl_PL"}}, "pl"},
      // Regions: as given, without, then the same language elsewhere.
      {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
      {{{"LANG", "pt_PT.UTF-8@euro"}}, "pt_BR"},
      {{{"LANGUAGE", "pt"}}, "pt_BR"},
      // Not languages.
      {{{"LANGUAGE", "POSIX:x:12:-"}, {"LANG", "../../etc"}}, "en"},
  };
  for (const Case& c : cases) {
    const auto wanted = engine::LanguagesFromEnvironment([&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    std::string described;
    for (const auto& [k, v] : c.environment) described += k + "=" + v + " ";
    EXPECT_EQ(engine::ChooseLanguage(wanted, shipped), c.chosen) << described;
  }
}

TEST(Language, BrowserTagsAndFolderNamesAreSpelledAlike) {
  const std::map<std::string, std::string> names = {
      {"pt-BR", "pt_BR"}, {"pt-br", "pt_BR"}, {"DE", "de"},     {"es-419", "es_419"}, {"zh-hant", "zh_Hant"},
      {"de_DE.utf8", "de_DE"}, {"C", ""},   {"POSIX", ""},      {"", ""},            {"a", ""},
      {"deutsch", ""},    {"d3", ""},       {"../pl", ""}};
  for (const auto& [name, normal] : names) EXPECT_EQ(engine::NormalLanguage(name), normal) << name;
}

TEST(Language, TheCataloguesOfAFolderAndADamagedOneLeftEnglish) {
  testing_support::TempDir dir;
  const std::string mo = Compile(dir.path(), kPolishPo);
  const fs::path locale = dir.path() / "locale";
  for (const char* language : {"pl", "ru", "de"}) fs::create_directories(locale / language / "LC_MESSAGES");
  std::ofstream(locale / "pl" / "LC_MESSAGES" / "game.mo", std::ios::binary) << mo;
  std::ofstream(locale / "ru" / "LC_MESSAGES" / "game.mo", std::ios::binary) << mo.substr(0, 40);
  std::ofstream(locale / "de" / "LC_MESSAGES" / "other.mo", std::ios::binary) << mo;
  fs::create_directories(locale / "not a language" / "LC_MESSAGES");
  std::ofstream(locale / "not a language" / "LC_MESSAGES" / "game.mo", std::ios::binary) << mo;
  EXPECT_EQ(engine::LanguagesIn(locale, "game"), (std::vector<std::string>{"pl", "ru"}));
  EXPECT_TRUE(engine::LanguagesIn(dir.path() / "none", "game").empty());

  EXPECT_TRUE(engine::UseLanguage(locale, "game", "pl"));
  EXPECT_EQ(_("Play"), "Graj");
  engine::LogCapture log;
  EXPECT_FALSE(engine::UseLanguage(locale, "game", "ru"));
  EXPECT_EQ(_("Play"), "Play");
  EXPECT_TRUE(log.Contains("The texts stay English"));
  EXPECT_TRUE(engine::UseLanguage(locale, "game", "en"));
  EXPECT_EQ(engine::CurrentCatalogue(), nullptr);
}

// The player's choice in the settings: from the languages the folder in use offers, in use at once
// and saved at once; one that cannot be used changes nothing.
TEST(Language, AChoiceOfThePlayerIsUsedAndSavedAtOnce) {
  testing_support::TempDir dir;
  const fs::path locale = dir.path() / "locale";
  fs::create_directories(locale / "pl" / "LC_MESSAGES");
  fs::create_directories(locale / "ru" / "LC_MESSAGES");
  const std::string mo = Compile(dir.path(), kPolishPo);
  std::ofstream(locale / "pl" / "LC_MESSAGES" / "game.mo", std::ios::binary) << mo;
  std::ofstream(locale / "ru" / "LC_MESSAGES" / "game.mo", std::ios::binary) << "damaged";
  ASSERT_TRUE(engine::UseLanguage(locale, "game", "en"));
  EXPECT_EQ(engine::LanguagesToChoose(), (std::vector<std::string>{"en", "pl", "ru"}));

  const fs::path file = dir.path() / "prefs.json";
  engine::KeyValueStore prefs(file);
  EXPECT_TRUE(engine::ChangeLanguage(prefs, "language", "pl"));
  EXPECT_EQ(engine::LanguageInUse(), "pl");
  EXPECT_EQ(_("Play"), "Graj");
  EXPECT_EQ(engine::KeyValueStore(file).GetString("language"), "pl");  // on disk already
  {
    engine::LogCapture quiet;
    for (const char* refused : {"ru", "fr", "../pl", ""}) {
      EXPECT_FALSE(engine::ChangeLanguage(prefs, "language", refused)) << refused;
      EXPECT_EQ(engine::LanguageInUse(), "pl") << refused;
      EXPECT_EQ(_("Play"), "Graj") << refused;
    }
  }
  EXPECT_EQ(engine::KeyValueStore(file).GetString("language"), "pl");
  EXPECT_TRUE(engine::ChangeLanguage(prefs, "language", "en"));
  EXPECT_EQ(_("Play"), "Play");
  EXPECT_EQ(engine::KeyValueStore(file).GetString("language"), "en");
}

TEST(Language, EveryShippedLanguageHasItsOwnName) {
  for (const char* language : {"en", "de", "fr", "es", "it", "pt_BR", "nl", "pl", "ru", "uk", "tr"})
    EXPECT_TRUE(engine::NativeLanguageName(language)) << language;
  EXPECT_EQ(engine::NativeLanguageName("pl"), "Polski");
  EXPECT_EQ(engine::NativeLanguageName("ru"), "Русский");
  EXPECT_FALSE(engine::NativeLanguageName("qps"));
}

}  // namespace
