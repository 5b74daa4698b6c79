/*
 * Chooses the language of the texts and the folder their translations come from. The folder has to
 * be found first, because the languages on offer are those it holds, with English added.
 * UseStartLanguage then has StartLanguage weigh the asked, saved and system languages against that
 * offer, and gives the result to the engine.
 */
#include "app/game_language.h"

#include <algorithm>
#include <cstdlib>

#include "core/store_keys.h"
#include "engine/key_value_store.h"
#include "engine/language.h"

namespace cookie_app {

namespace fs = std::filesystem;

LocaleSearch ThisProgramsLocaleSearch() {
  LocaleSearch s;
  std::error_code ec;
  s.executable = fs::read_symlink("/proc/self/exe", ec);
  if (const char* env = std::getenv(kLocaleEnvironment)) s.fromEnvironment = env;
#ifdef COOKIE_LOCALE_FROM_BINDIR
  s.installedRelative = COOKIE_LOCALE_FROM_BINDIR;
#endif
#ifdef COOKIE_BUILD_FOLDER
  s.buildFolder = COOKIE_BUILD_FOLDER;
#endif
#ifdef COOKIE_BUILD_LOCALE_DIR
  s.buildLocale = COOKIE_BUILD_LOCALE_DIR;
#endif
  return s;
}

fs::path FindLocaleFolder(const LocaleSearch& s) {
  // Taken without looking inside: a folder named here wins even if it holds no catalogues.
  if (!s.fromEnvironment.empty()) return s.fromEnvironment;
  fs::path installed;
  if (!s.executable.empty() && !s.installedRelative.empty())
    installed = (s.executable.parent_path() / s.installedRelative).lexically_normal();
  // The installed catalogues where there are any (also for a program installed into a folder
  // inside its build folder), else a build folder's own.
  if (!installed.empty() && !engine::LanguagesIn(installed, kTextDomain).empty()) return installed;
  std::error_code ec;
  if (!s.buildFolder.empty() && !s.executable.empty()) {
    const fs::path exe = fs::weakly_canonical(s.executable, ec);
    const fs::path build = fs::weakly_canonical(s.buildFolder, ec);
    const fs::path relative = exe.lexically_relative(build);
    if (!build.empty() && !relative.empty() && *relative.begin() != "..") return s.buildLocale;
  }
  // This may be an empty path or a folder without catalogues, so callers cannot take it as proof
  // of translations.
  return installed;
}

std::vector<std::string> LanguagesOffered(const fs::path& localeFolder) {
  std::vector<std::string> offered = engine::LanguagesIn(localeFolder, kTextDomain);
  // Keeps the list from being empty, and the search beforehand avoids a second entry when a
  // catalogue for English exists.
  if (std::find(offered.begin(), offered.end(), engine::kEnglish) == offered.end()) offered.push_back(engine::kEnglish);
  std::sort(offered.begin(), offered.end());
  return offered;
}

std::string StartLanguage(const std::vector<std::string>& offered, const std::string& asked, const std::string& saved,
                          const std::vector<std::string>& system) {
  // Not compared with `offered`: main's --language check has dealt with it. A saved language is
  // compared, as its catalogue may have gone since.
  if (!asked.empty()) return asked;
  const auto has = [&offered](const std::string& l) { return std::find(offered.begin(), offered.end(), l) != offered.end(); };
  if (!saved.empty() && has(saved)) return saved;
  return engine::ChooseLanguage(system, offered);
}

std::string UseStartLanguage(const fs::path& localeFolder, const std::string& asked, const engine::KeyValueStore& prefs,
                             bool system) {
  // Without `system` the environment has no say, but a language saved in the preferences still
  // counts.
  const auto wanted = system ? engine::LanguagesFromEnvironment([](const char* name) { return std::getenv(name); })
                             : std::vector<std::string>{};
  const std::string language =
      StartLanguage(LanguagesOffered(localeFolder), asked, prefs.GetString(StoreKeys::language), wanted);
  engine::UseLanguage(localeFolder, kTextDomain, language);
  return language;
}

}  // namespace cookie_app
