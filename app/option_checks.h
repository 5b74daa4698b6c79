#pragma once
// Checks of command-line values shared by the game and the simulator: a value out of range is one
// clear line and a non-zero exit, never clamped or wrapped.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

namespace cookie_app {

// A finite number from min to max. CLI11's own Range lets "nan" through, which compares false
// with everything.
CLI::Validator FiniteRange(double min, double max);

// A whole number from min to max, written without sign or fraction where min is 0.
CLI::Validator WholeRange(long long min, long long max);

// A seed: a whole number from 0 to 2^64 - 1 (CLI11 takes "-1" and wraps it).
CLI::Validator SeedNumber();

// --content: a folder that holds a "Levels" folder; anything else would start a game with nothing
// to show.
CLI::Validator ContentFolder();

// --language CODE: English or a language with a catalogue in the folder ("pt-br" is read as
// "pt_BR", so give it to the option with transform(), not check()); anything else names the
// languages there are.
CLI::Validator LanguageCode(const std::filesystem::path& localeFolder);

// A script's whole text, or nothing with "FILE: what is wrong" in `error` (a folder, no such file,
// no read permission).
std::optional<std::string> ReadScriptFile(const std::string& file, std::string* error);

// "maxLevel" of the content folder's settings: --level takes 1 to it, or 400.
int MaxLevelOf(const std::string& contentDir);
// The level a text names, or nothing with "level must be a number from 1 to N (or 400)".
std::optional<int> ParseLevel(const std::string& text, int maxLevel, std::string* error);

// Parse errors as one line, "<program>: <what>", with a non-zero exit.
void OneLineErrors(CLI::App& app, const std::string& program);

// Reads the command line. Nothing when the program goes on; else its exit status: 0 after --help
// or --version, 2 after any usage error (one line on stderr), whichever code CLI11 gives it.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);

// "cookie-cascade 1.0.0": the project's version, set once in the build.
std::string VersionLine(const std::string& program);

}  // namespace cookie_app
