/*
 * Turns language names into one spelling, matches the wanted ones against the catalogue folders on
 * disk, and puts the chosen catalogue in use. That shared spelling lets names from the
 * environment, folder names and wanted languages be compared as plain strings. One record for the
 * whole process holds folder, domain and language; UseLanguage fills it, and LanguagesToChoose and
 * ChangeLanguage read it, so they offer nothing but English until UseLanguage has run.
 */
#include "engine/language.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/translation.h"

namespace engine {

// A bad language part gives an empty string, while a bad region costs only the region.
// "pt-br.UTF-8" is cut to "pt-br", split into "pt" and "br", and comes out as "pt_BR";
// "zh-Hant-TW" leaves the seven-character region "Hant-TW" and comes out as "zh".
std::string NormalLanguage(std::string_view name) {
  // The codeset (".UTF-8") and the modifier ("@euro") say nothing about the language.
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  const std::size_t split = name.find_first_of("_-");
  const std::string_view language = name.substr(0, split);
  const std::string_view region = split == std::string_view::npos ? std::string_view{} : name.substr(split + 1);
  if (language.size() < 2 || language.size() > 3) return {};
  std::string out;
  for (const char c : language) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (split == std::string_view::npos) return out;
  // A region of two letters or three digits ("BR", "419"); a script ("zh-Hant") of four letters.
  if (region.size() < 2 || region.size() > 4) return out;
  std::string tail;
  for (const char c : region) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return out;
    tail += region.size() == 4 ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (region.size() == 4) tail[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tail[0])));
  return out + "_" + tail;
}

// `environment` may return null for a variable that is not set. Empty or unusable names are
// dropped and repeats keep their first place, so LANGUAGE "de::fr:de" gives "de", "fr".
std::vector<std::string> LanguagesFromEnvironment(const Environment& environment) {
  std::vector<std::string> wanted;
  const auto add = [&wanted](std::string_view name) {
    std::string language = NormalLanguage(name);
    if (!language.empty() && std::find(wanted.begin(), wanted.end(), language) == wanted.end())
      wanted.push_back(std::move(language));
  };
  if (const char* list = environment("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      add(rest.substr(0, colon));
      // Needed to end the loop: npos + 1 wraps to 0, so the last name would never be removed.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = environment(name);
    // An empty variable counts as unset, but "C" counts as set: it adds no language and still ends
    // the search, so LANG is not asked after LC_ALL is "C".
    if (locale && *locale) {
      add(locale);
      break;
    }
  }
  return wanted;
}

// Each wanted language tries all its fallbacks before the next one is looked at: wanted "pt_PT",
// "de" with "de", "pt_BR" available gives "pt_BR".
std::string ChooseLanguage(const std::vector<std::string>& wanted, const std::vector<std::string>& available) {
  const auto has = [&available](const std::string& language) {
    return std::find(available.begin(), available.end(), language) != available.end();
  };
  for (const std::string& language : wanted) {
    const std::string base = language.substr(0, language.find('_'));
    if (base == kEnglish) return kEnglish;
    if (has(language)) return language;
    if (has(base)) return base;
    // With several regions to pick from, the first in `available` wins, so the caller's order
    // decides.
    for (const std::string& other : available)
      if (other.substr(0, other.find('_')) == base) return other;
  }
  return kEnglish;
}

std::vector<std::string> LanguagesIn(const std::filesystem::path& localeFolder, std::string_view domain) {
  std::vector<std::string> found;
  std::error_code ec;
  const std::string file = std::string(domain) + ".mo";
  // The error code forms keep a missing or unreadable folder from throwing; the list then ends
  // with what was found. increment sets `ec` anew, so a failed file check below does not stop the
  // loop.
  for (std::filesystem::directory_iterator it(localeFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A folder spelled otherwise, such as "pt-BR", is passed over, because ChooseLanguage compares
    // exact strings.
    if (NormalLanguage(name) == name && std::filesystem::is_regular_file(it->path() / "LC_MESSAGES" / file, ec))
      found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

namespace {
struct InUse {
  std::filesystem::path folder;
  std::string domain;
  std::string language = kEnglish;
};
InUse& TheOneInUse() {
  static InUse inUse;
  return inUse;
}

std::shared_ptr<const Catalogue> ReadCatalogue(const std::filesystem::path& folder, std::string_view domain,
                                               const std::string& language) {
  const std::filesystem::path file = folder / language / "LC_MESSAGES" / (std::string(domain) + ".mo");
  std::string why;
  const auto bytes = ReadFile(file, &why, Catalogue::kMaxBytes);
  auto catalogue = bytes ? Catalogue::FromMo(*bytes, &why) : std::nullopt;
  // `why` still empty here is taken to mean there was no file.
  if (!catalogue) {
    Log::Warning("The texts stay English: " + file.string() + " " + (why.empty() ? "is missing" : why));
    return nullptr;
  }
  return std::make_shared<const Catalogue>(std::move(*catalogue));
}
}  // namespace

// Folder and domain are stored even when the catalogue fails, so another language can still be
// chosen from them. On failure a null catalogue replaces the one before, and the recorded language
// goes back to English with it.
bool UseLanguage(const std::filesystem::path& localeFolder, std::string_view domain, const std::string& language) {
  InUse& inUse = TheOneInUse();
  inUse.folder = localeFolder;
  inUse.domain = std::string(domain);
  auto catalogue = language == kEnglish ? nullptr : ReadCatalogue(localeFolder, domain, language);
  const bool ok = language == kEnglish || catalogue;
  inUse.language = ok ? language : kEnglish;
  UseCatalogue(std::move(catalogue));
  return ok;
}

// The reference follows later changes of language; copy the string to keep the old value.
const std::string& LanguageInUse() { return TheOneInUse().language; }

// Reads the folder again at each call. English is added only if no "en" catalogue has already
// listed it.
std::vector<std::string> LanguagesToChoose() {
  const InUse& inUse = TheOneInUse();
  std::vector<std::string> offered =
      inUse.folder.empty() ? std::vector<std::string>{} : LanguagesIn(inUse.folder, inUse.domain);
  if (std::find(offered.begin(), offered.end(), kEnglish) == offered.end()) offered.push_back(kEnglish);
  std::sort(offered.begin(), offered.end());
  return offered;
}

bool ChangeLanguage(KeyValueStore& prefs, const std::string& key, const std::string& language) {
  const auto offered = LanguagesToChoose();
  if (std::find(offered.begin(), offered.end(), language) == offered.end()) return false;
  const InUse& inUse = TheOneInUse();
  // Read before anything is changed, so that a failure leaves the present language and catalogue
  // as they are, unlike in UseLanguage.
  auto catalogue = language == kEnglish ? nullptr : ReadCatalogue(inUse.folder, inUse.domain, language);
  if (language != kEnglish && !catalogue) return false;
  TheOneInUse().language = language;
  UseCatalogue(std::move(catalogue));
  prefs.SetString(key, language);
  prefs.Save();
  return true;
}

// Matches the exact code with no fallback to the base language: "pt_PT" finds nothing although
// "pt" is listed.
std::optional<std::string> NativeLanguageName(const std::string& language) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},   {"de", "Deutsch"},    {"fr", "Français"},           {"es", "Español"},
      {"it", "Italiano"},  {"pt", "Português"},  {"pt_BR", "Português (Brasil)"}, {"nl", "Nederlands"},
      {"pl", "Polski"},    {"ru", "Русский"},    {"uk", "Українська"},         {"tr", "Türkçe"},
      {"cs", "Čeština"},   {"sv", "Svenska"},    {"da", "Dansk"},              {"nb", "Norsk bokmål"},
      {"fi", "Suomi"},     {"hu", "Magyar"},     {"ro", "Română"},             {"el", "Ελληνικά"},
      {"bg", "Български"}, {"sr", "Српски"},     {"hr", "Hrvatski"},           {"sk", "Slovenčina"},
      {"sl", "Slovenščina"}, {"ca", "Català"},   {"gl", "Galego"},             {"eu", "Euskara"},
      {"lt", "Lietuvių"},  {"lv", "Latviešu"},   {"et", "Eesti"},              {"be", "Беларуская"},
  };
  for (const auto& [code, name] : kNames)
    if (language == code) return std::string(name);
  return std::nullopt;
}

}  // namespace engine
