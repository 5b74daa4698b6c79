#pragma once
// Which language the player reads: the one asked for (a command-line option, a saved choice, the
// environment's LANGUAGE, LC_ALL, LC_MESSAGES and LANG, or a browser's languages), matched against
// the catalogues there are, and that catalogue put in use. English, the texts' own language, needs
// no catalogue and is what remains when nothing else fits.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr const char* kEnglish = "en";

// A language as a locale or a browser names it ("pt_BR.UTF-8@euro", "pt-br", "DE") in the spelling
// of the catalogue folders ("pt_BR", "de"); empty for "C", "POSIX" and anything not a language.
std::string NormalLanguage(std::string_view name);

// The languages the environment asks for, best first: each of LANGUAGE's (a list with colons),
// then the locale of the first of LC_ALL, LC_MESSAGES and LANG that is set. LANGUAGE is read also
// where the locale is "C", which glibc's own programs ignore it under: who sets it wants it.
using Environment = std::function<const char*(const char*)>;
std::vector<std::string> LanguagesFromEnvironment(const Environment& environment);

// The first wanted language there is a catalogue for: each as it is, then without its region
// ("pt_BR", "pt"), then the same language of another region ("pt_PT" finds "pt_BR"). English
// (also "en_GB") as a wanted language is taken as it stands; English when none fits.
std::string ChooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available);

// The languages with a catalogue in a locale folder laid out as gettext's:
// FOLDER/LANGUAGE/LC_MESSAGES/DOMAIN.mo. Sorted.
std::vector<std::string> LanguagesIn(const std::filesystem::path& localeFolder, std::string_view domain);

// Puts the language's catalogue in use (English: none). A catalogue that is missing or cannot be
// read is said in the log and leaves the texts English; false then. The folder and domain are kept
// for a later change of language (ChangeLanguage).
bool UseLanguage(const std::filesystem::path& localeFolder, std::string_view domain, const std::string& language);

// The language in use ("en" before any other), and English with the languages the folder of the
// last UseLanguage offers, sorted: what a choice of language lists.
const std::string& LanguageInUse();
std::vector<std::string> LanguagesToChoose();

// The player's choice of language, from the game's settings: put in use from the same folder and
// saved at once under `key` (so it survives the game being killed). False, with nothing changed or
// saved, for a language that is not offered or whose catalogue cannot be read. The caller makes
// its texts again (loads the scene anew).
class KeyValueStore;
bool ChangeLanguage(KeyValueStore& prefs, const std::string& key, const std::string& language);

// A language's name in itself ("Deutsch", "Polski", "Português (Brasil)"), as a list of languages
// shows it whatever language is in use; nothing for a language not in the table.
std::optional<std::string> NativeLanguageName(const std::string& language);

}  // namespace engine
