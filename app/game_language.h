#pragma once
// The language the game starts in, for the window, the simulator and the browser: where the
// compiled translations are, the check of --language, and the order of the choices (the option,
// then the player's own choice, then the system's).
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace cookie_app {

// The translations' domain: each language's catalogue is LANG/LC_MESSAGES/cookie-cascade.mo.
inline constexpr const char* kTextDomain = "cookie-cascade";
inline constexpr const char* kLocaleEnvironment = "COOKIE_CASCADE_LOCALE_DIR";

struct LocaleSearch {
  std::filesystem::path executable;         // the running program's own file
  std::string fromEnvironment;              // $COOKIE_CASCADE_LOCALE_DIR, empty when unset
  std::filesystem::path installedRelative;  // from the executable's folder to the installed locale folder
  std::filesystem::path buildFolder;        // the build folder the executable was made in
  std::filesystem::path buildLocale;        // where that build compiles the translations
};
LocaleSearch ThisProgramsLocaleSearch();

// $COOKIE_CASCADE_LOCALE_DIR, else the build's folder for a program still in its build folder,
// else the one installed beside the program (share/locale under its prefix). A folder without
// the game's catalogues leaves it English.
std::filesystem::path FindLocaleFolder(const LocaleSearch& search);

// "en" and the languages the folder has a catalogue for, sorted.
std::vector<std::string> LanguagesOffered(const std::filesystem::path& localeFolder);

// The language to start in: `asked` (--language, already checked) when given, else the player's
// `saved` choice while it still has a catalogue, else the first of the system's that has one, else
// English.
std::string StartLanguage(const std::vector<std::string>& offered, const std::string& asked, const std::string& saved,
                          const std::vector<std::string>& system);

// Puts the start language in use before the first scene makes its texts: `asked` (--language),
// else the player's choice saved in `prefs`, else, with `system`, the environment's.
std::string UseStartLanguage(const std::filesystem::path& localeFolder, const std::string& asked,
                             const engine::KeyValueStore& prefs, bool system);

}  // namespace cookie_app
