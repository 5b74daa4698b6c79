/*
 * Turns command-line text into checked values. The validators are CLI11 ones whose function
 * returns an empty string to accept the text and a message to refuse it; they capture their limits
 * by value, so they outlive the call that made them. ParseLevel and ReadScriptFile report through
 * an optional and an error pointer instead. OneLineErrors has to run before ParseCommandLine,
 * because the failure message it installs is what app.exit prints there.
 */
#include "app/option_checks.h"

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/game_language.h"
#include "core/configure.h"
#include "core/settings.h"
#include "core/whole_number.h"
#include "engine/files.h"
#include "engine/language.h"

namespace cookie_app {

namespace {
// Stream formatting keeps limits short in messages: 0.5 stays "0.5", where std::to_string would
// give "0.500000".
std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

CLI::Validator FiniteRange(double min, double max) {
  const std::string range = Number(min) + " to " + Number(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        char* end = nullptr;
        // strtod sets errno on overflow but never clears it, so a leftover ERANGE would refuse a
        // good number.
        errno = 0;
        const double v = std::strtod(text.c_str(), &end);
        // Empty text needs its own test: strtod then leaves `end` on the terminator and returns 0.
        // For "1.5x" `end` stops at the x. The range test is negated as a whole so that NaN, which
        // fails both comparisons, is refused.
        if (text.empty() || *end != '\0' || errno == ERANGE || !(v >= min && v <= max))
          return "must be a number from " + range + ", not \"" + text + "\"";
        return {};
      },
      "NUMBER " + range);
}

CLI::Validator WholeRange(long long min, long long max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const auto v = whole_number::Parse<long long>(text);
        if (!v || *v < min || *v > max)
          return "must be a whole number from " + range + ", not \"" + text + "\"";
        return {};
      },
      "INT " + range);
}

CLI::Validator SeedNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The type's own limits are the range, so parsing is the whole check.
        if (!whole_number::Parse<unsigned long long>(text))
          return "must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
        return {};
      },
      "SEED");
}

CLI::Validator ContentFolder() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Given an error code, is_directory returns false on a failure instead of throwing out of
        // the parse.
        std::error_code ec;
        if (!std::filesystem::is_directory(text, ec)) return "no such folder: \"" + text + "\"";
        if (!std::filesystem::is_directory(std::filesystem::path(text) / "Levels", ec))
          return "\"" + text + "\" is not a content folder (it holds no Levels folder)";
        return {};
      },
      "FOLDER");
}

CLI::Validator LanguageCode(const std::filesystem::path& localeFolder) {
  return CLI::Validator(
      [localeFolder](std::string& text) -> std::string {
        const std::string code = engine::NormalLanguage(text);
        const auto offered = LanguagesOffered(localeFolder);
        if (!code.empty() && std::find(offered.begin(), offered.end(), code) != offered.end()) {
          // Rewritten only on success, so the refusal below quotes the text as typed.
          text = code;
          return {};
        }
        std::string list;
        for (const auto& l : offered) list += (list.empty() ? "" : ", ") + l;
        return "no translation \"" + text + "\"; the languages are " + list;
      },
      "CODE");
}

std::optional<std::string> ReadScriptFile(const std::string& file, std::string* error) {
  std::string why;
  auto text = engine::ReadFile(file, &why);
  if (!text && error) *error = file + ": " + (why.empty() ? "no such file" : why);
  return text;
}

int MaxLevelOf(const std::string& contentDir) {
  Configure configure;
  const auto text = engine::ReadFile(std::filesystem::path(contentDir) / "settings.json");
  // Unreadable settings are not reported here; a default Settings is applied instead.
  ApplyConfigureSettings(configure, text ? Settings::FromText(*text, contentDir + "/settings.json") : Settings());
  return configure.maxLevel;
}

std::optional<int> ParseLevel(const std::string& text, int maxLevel, std::string* error) {
  // With maxLevel 100, both 100 and 400 pass but 101 fails.
  if (const auto v = whole_number::Parse<int>(text); v && ((*v >= 1 && *v <= maxLevel) || *v == 400)) return *v;
  if (error) *error = "level must be a number from 1 to " + std::to_string(maxLevel) + " (or 400)";
  return std::nullopt;
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, the version or the one-line error; a usage error of any kind
    // (CLI11 has a code for each: 105 for a value, 109 for an extra argument, ...) exits 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
}

std::string VersionLine(const std::string& program) { return program + " " + COOKIE_VERSION; }

void OneLineErrors(CLI::App& app, const std::string& program) {
  app.failure_message([program](const CLI::App*, const CLI::Error& e) {
    std::string what = e.what();
    while (!what.empty() && what.back() == '\n') what.pop_back();
    // Trailing line breaks are already gone, so only inner ones become spaces.
    for (char& c : what)
      if (c == '\n') c = ' ';
    return program + ": " + what + " (see --help)\n";
  });
}

}  // namespace cookie_app
