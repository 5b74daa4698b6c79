// cookie-sim: the real game, headless and as fast as the CPU allows. Testers replay a bug from a
// seed and a script; designers let the bot play a level many times and read the pass rate.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/content_folder.h"
#include "app/game_language.h"
#include "app/option_checks.h"
#include "app/sim/booster_choice.h"
#include "app/sim/level_check.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_script.h"
#include "app/sim/sim_session.h"
#include "board/board.h"
#include "core/game_names.h"
#include "engine/files.h"
#include "engine/language.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// Bounds of --runs and --jobs: a day of the bot's runs, and more processes than a machine has cores.
constexpr int kMaxRuns = 1000000;
constexpr int kMaxJobs = 64;

// Filled once by main from the command line and only read afterwards. The defaults here stand for
// options not given: level 0 together with an empty levelFile means that no level was chosen, and
// an empty dataDir means that the simulator makes a folder of its own and removes it.
struct Options {
  std::string content;  // --content, else found (app/content_folder.h)
  std::string dataDir;
  int level = 0;
  std::string levelFile;
  uint64_t seed = 1;
  std::string script;
  bool autoplay = false;
  int runs = 1;
  int jobs = 1;
  bool checkInvariants = false;
  double fps = 60;
  bool verbose = false;
  bool checkLevels = false;
  bool boosters = false;
  int boosterStock = 1;
};

// The peak resident memory of the calling process, taken from the kernel's VmHWM line, which
// counts in kB: "VmHWM:   51200 kB" gives 50. stod skips the blanks before the number and stops at
// the unit. Without such a line the result is 0.
double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The seed and the folder are passed separately because they change from run to run, while
// everything else is the same for all runs of one command line.
sim::SessionOptions SessionFor(const Options& o, uint64_t seed, const fs::path& dataDir) {
  sim::SessionOptions s;
  s.contentDir = o.content;
  s.dataDir = dataDir;
  s.level = o.level;
  s.levelFile = o.levelFile;
  s.seed = seed;
  s.fps = o.fps;
  s.checkInvariants = o.checkInvariants;
  return s;
}

// The names of boosters, as a JSON list.
nlohmann::json BoosterNames(const std::vector<BOOSTER_TYPE>& boosters) {
  // Started as an array on purpose: a default json value is null, so a run without boosters would
  // print null instead of [].
  nlohmann::json names = nlohmann::json::array();
  for (BOOSTER_TYPE t : boosters) names.push_back(sim::BoosterName(t));
  return names;
}

// Plays the commands in order on one session, so each starts from the state the one before left.
// Errors are not caught here: the first one ends the script and reaches the handlers in main.
void RunScript(sim::Session& session, const std::vector<sim::Command>& commands, uint64_t seed, bool boosters) {
  for (const sim::Command& c : commands) {
    switch (c.kind) {
      case sim::Command::Kind::Swipe: session.Swipe(c.row, c.column, c.dRow, c.dColumn); break;
      case sim::Command::Kind::Tap: session.Tap(c.row, c.column); break;
      case sim::Command::Kind::Wait: session.Wait(c.seconds); break;
      case sim::Command::Kind::Settle: session.Settle(); break;
      case sim::Command::Kind::Dump: std::cout << session.Dump() << std::endl; break;
      case sim::Command::Kind::Map: session.EnterMap(); break;
      case sim::Command::Kind::Click: session.Click(c.name); break;
      case sim::Command::Kind::Away: session.Away(c.seconds); break;
      case sim::Command::Kind::Text:
        std::cout << nlohmann::ordered_json{{"object", c.name}, {"text", session.TextOf(c.name)}}.dump() << std::endl;
        break;
      case sim::Command::Kind::Autoplay: {
        // Checked here because this is where the script's line number is known; Autoplay is given
        // only the session and could not name the line.
        if (!session.InPlay())
          throw sim::SessionError("line " + std::to_string(c.line) + ": autoplay: not in the play scene");
        // A new hand for each autoplay command, so nothing is carried over from an earlier one in
        // the same script. The bot gets a null pointer instead when boosters are off.
        sim::BoosterHand hand;
        const std::string result = sim::Autoplay(session, seed, boosters ? &hand : nullptr);
        std::cout << nlohmann::ordered_json{{"result", result},
                                            {"moves", session.movesUsed()},
                                            {"score", session.board().score},
                                            {"stars", session.Stars()}}
                         .dump()
                  << std::endl;
        break;
      }
    }
  }
}

// `fresh`: the run starts on an empty data folder (else on the progress saved there).
nlohmann::ordered_json PlayOne(const Options& o, uint64_t seed, const fs::path& dataDir, bool fresh = true) {
  // Started before the folder is cleared and read after the session is gone, so wallSeconds covers
  // setting up and tearing down as well as play.
  const auto start = std::chrono::steady_clock::now();
  if (fresh) fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  // Declared outside the block below so that it outlives the session. The block's end destroys the
  // session before its data folder is removed, and no session is left to save into a deleted
  // folder.
  nlohmann::ordered_json line;
  {
    // Must stay above the session: locals are destroyed in reverse order, so the hand outlives the
    // session that was started through it.
    sim::BoosterHand hand;
    std::unique_ptr<sim::Session> played =
        o.boosters ? hand.Start(SessionFor(o, seed, dataDir), fresh, {o.boosterStock})
                   : std::make_unique<sim::Session>(SessionFor(o, seed, dataDir));
    sim::Session& session = *played;
    const std::string result = sim::Autoplay(session, seed, o.boosters ? &hand : nullptr);
    // The results below are still read from the session after this call, and board() throws once
    // there is no board, so quitting has to leave the play scene standing.
    session.Quit();
    const auto left = session.TargetsLeft();
    // An ordered object, so the fields print in the order written here. RunMany parses this line
    // again and reads result, moves, stars and simSeconds by name; rename them in both places.
    // Simulated time is kept to the millisecond: 12.34567 becomes 12.346.
    line = {{"seed", seed},
            {"result", result},
            {"moves", session.movesUsed()},
            {"score", session.board().score},
            {"stars", session.Stars()},
            {"targetsLeft", {left[0], left[1], left[2], left[3]}},
            {"frames", session.frames()},
            {"simSeconds", std::round(session.gameSeconds() * 1000) / 1000}};
    // These fields appear only with --boosters, so a reader must test for them first, as RunMany
    // does.
    if (o.boosters) {
      line["boosters"] = BoosterNames(hand.used());
      line["recommended"] = BoosterNames(sim::RecommendedBoosters(o.level));
    }
  }
  // The simulator's own folder for the run goes with it: many runs would otherwise pile up there.
  if (o.dataDir.empty()) fs::remove_all(dataDir);
  // Added last and kept out of the block above, since it depends on the machine's speed and not on
  // the seed.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  line["wallSeconds"] = std::round(wall * 10000) / 10000;
  return line;
}

// A message on one line: the job's output is read back line by line (a violation ends with a dump).
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Plays runs [first, first + count) of this job, writing one JSON line per run to `out`.
int PlayJob(const Options& o, const fs::path& dataRoot, int job, int jobs, std::ostream& out) {
  // The runs are dealt out like cards: a job takes every jobs-th index starting at its own number.
  // With 10 runs and 4 jobs, job 1 plays runs 1, 5 and 9. No two jobs share an index, and together
  // they cover them all.
  for (int k = job; k < o.runs; k += jobs) {
    // The seed depends on the run's index alone, so run 5 from seed 100 uses seed 105 however many
    // jobs there are.
    const uint64_t seed = o.seed + static_cast<uint64_t>(k);
    try {
      // The run first: a run that throws must leave no half line behind.
      const std::string result = PlayOne(o, seed, dataRoot / ("run-" + std::to_string(seed))).dump();
      // One record is the run's index, a tab and the JSON. RunMany needs the index to put the
      // lines of all jobs back in order. The JSON is dumped without indentation, so it holds no
      // line break of its own.
      out << k << '\t' << result << '\n';
    } catch (const sim::InvariantViolation& e) {
      // A failed run ends this job with its remaining runs unplayed, while the other jobs carry
      // on. The word between the tabs is what RunMany looks for to tell a failure from a result,
      // and the return value becomes the process's exit code.
      out << k << "\tviolation\t" << "seed " << seed << ": " << OneLine(e.what()) << '\n';
      out.flush();
      return 3;
    } catch (const std::exception& e) {
      out << k << "\terror\t" << OneLine(e.what()) << '\n';
      out.flush();
      return 2;
    }
    // Flushed after each run, so the finished runs are in the file even if the job is killed
    // during a later one.
    out.flush();
  }
  // Index -1 marks a record that is not a run. It is written only when the job got through all its
  // runs, and reports the peak memory of this process alone.
  out << "-1\t" << nlohmann::json{{"peakRssMB", PeakRssMb()}}.dump() << '\n';
  out.flush();  // the job ends with _Exit, which flushes nothing
  return 0;
}

double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / v.size();
}
// The sample standard deviation, dividing by n - 1. For 10, 12 and 14 the mean is 12, the squares
// add up to 8, and the root of 8 / 2 is 2. A single value has no spread, so fewer than two give 0
// and no division by zero.
double Spread(const std::vector<double>& v) {
  const double m = Mean(v);
  double s = 0;
  for (double x : v) s += (x - m) * (x - m);
  return v.size() < 2 ? 0 : std::sqrt(s / (v.size() - 1));
}
// `digits` is a factor, not a count of places: 1000 keeps three decimals (0.66667 becomes 0.667)
// and 10 keeps one.
double Round(double x, double digits = 1000) { return std::round(x * digits) / digits; }

// Deals the runs out to forked processes and merges what they wrote. Forked processes share no
// memory, so each job writes its records to its own file under dataRoot; the parent waits for all
// of them before it reads any. Returns the highest exit code among the jobs.
int RunMany(const Options& o, const fs::path& dataRoot) {
  const auto start = std::chrono::steady_clock::now();
  // A job without a run would be a wasted process: 3 runs with --jobs 8 start 3 jobs.
  const int jobs = std::max(1, std::min(o.jobs, o.runs));
  std::vector<fs::path> outputs;
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    // Added before the fork, so that the child finds its own file as the last entry of its copy of
    // the list.
    outputs.push_back(dataRoot / ("job-" + std::to_string(j) + ".out"));
    // Taken before the fork: the child compares it with getppid() to learn whether its parent is
    // still there.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      // A job ends with the simulator, however it ends: killed, its jobs would play on for
      // nobody, holding the data folder.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // The signal asked for above is sent only when the parent dies after the request. If it died
      // between fork and prctl, the child already has another parent and would never be told, so
      // it leaves by itself.
      if (getppid() != parent) std::_Exit(4);
      std::ofstream out(outputs.back());
      // _Exit keeps the child from returning into main, where it would go on to remove the data
      // folder that its siblings still use. It also skips destructors, the stream's included.
      std::_Exit(PlayJob(o, dataRoot, j, jobs, out));
    }
    if (pid < 0) {
      // Without this job its runs would be missing: stop the ones started and say so.
      const std::string why = std::strerror(errno);
      // The reason was read from errno above, before these calls can overwrite it. All children
      // are signalled before the first wait, so they stop side by side, and the wait makes sure
      // none still writes when main removes the folder.
      for (pid_t child : children) kill(child, SIGTERM);
      for (pid_t child : children) waitpid(child, nullptr, 0);
      std::cerr << "cookie-sim: cannot start job " << j + 1 << " of " << jobs << " (" << why << "); stopped the "
                << children.size() << " already running, no summary\n";
      return 2;
    }
    children.push_back(pid);
  }
  int worst = 0;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A job ended by a signal has no exit code of its own. It counts as 4, above the 2 and 3 that
    // PlayJob returns, so the maximum keeps it.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 4;
    worst = std::max(worst, code);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<std::pair<int, std::string>> lines;
  double peakRss = 0;
  // Holds a single message: when several jobs failed, the one read last is kept.
  std::string failure;
  for (const auto& file : outputs) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      // Splits at the first tab only: "7\t{...}" gives index 7 and the JSON, while
      // "7\terror\ttext" leaves "error\ttext", whose own tab is used below to reach the message.
      const auto tab = line.find('\t');
      const int index = std::stoi(line.substr(0, tab));
      const std::string rest = line.substr(tab + 1);
      // The peak is that of the largest job, not the sum over jobs that ran at the same time.
      if (index < 0) peakRss = std::max(peakRss, nlohmann::json::parse(rest).value("peakRssMB", 0.0));
      else if (rest.rfind("violation\t", 0) == 0 || rest.rfind("error\t", 0) == 0) failure = rest.substr(rest.find('\t') + 1);
      else lines.emplace_back(index, rest);
    }
  }
  // Sorts by run index, which is unique, so the output follows the seeds whichever job finished
  // first.
  std::sort(lines.begin(), lines.end());
  std::vector<double> moves, stars;
  int wins = 0, boosted = 0;
  double simSeconds = 0;
  // Finished runs are printed even when another run failed; the failure is reported after them.
  for (const auto& [index, text] : lines) {
    std::cout << text << '\n';
    const auto j = nlohmann::json::parse(text);
    moves.push_back(j["moves"].get<double>());
    stars.push_back(j["stars"].get<double>());
    wins += j["result"] == "win";
    // The test for the key comes first because indexing a const json object with a key it lacks is
    // undefined behaviour.
    boosted += j.contains("boosters") && !j["boosters"].empty();
    simSeconds += j["simSeconds"].get<double>();
  }
  // No summary after a failure: its means and pass rate would silently cover only part of the runs
  // asked for.
  if (!failure.empty()) {
    std::cerr << "cookie-sim: " << failure << '\n';
    return worst ? worst : 3;
  }
  // passRate is a fraction: 3 wins in 8 runs give 0.375, and a stuck run counts as not won.
  // simSecondsPerWallSecond adds up the game time of all jobs against the time of the whole batch,
  // so more jobs can raise it: 1200 simulated seconds in 8 real ones give 150.
  nlohmann::ordered_json summary = {
      {"summary", true},
      {"runs", lines.size()},
      {"passRate", Round(lines.empty() ? 0 : static_cast<double>(wins) / lines.size())},
      {"movesMean", Round(Mean(moves))},
      {"movesSpread", Round(Spread(moves))},
      {"starsMean", Round(Mean(stars))},
      {"starsSpread", Round(Spread(stars))},
      {"simSecondsPerWallSecond", Round(wall > 0 ? simSeconds / wall : 0, 10)},
      {"wallSeconds", Round(wall)},
      {"jobs", jobs},
      {"peakRssMB", Round(peakRss, 10)}};
  if (o.boosters) summary["runsWithABooster"] = boosted;
  std::cout << summary.dump() << std::endl;
  return worst;
}

// One line per fault, then a count; non-zero when anything was found.
int CheckLevelsCommand(const std::string& content) {
  const auto faults = sim::CheckLevels(content);
  for (const sim::LevelFault& f : faults) std::cout << f.Text() << '\n';
  size_t levels = 0;
  std::error_code ec;
  // With the error code passed in, a Levels folder that cannot be opened gives an empty range and
  // a count of 0 instead of an exception.
  for (const auto& e : fs::directory_iterator(fs::path(content) / "Levels", ec))
    levels += e.is_regular_file() && e.path().extension() == ".json";
  std::cout << "cookie-sim: " << levels << " level files checked, " << faults.size()
            << (faults.size() == 1 ? " fault" : " faults") << std::endl;
  return faults.empty() ? 0 : 1;
}

}  // namespace

// The order matters: parse the options, find the content folder, check the level against it, read
// the script, and only then create and lock a data folder. A mistake in the command line or the
// script therefore ends the program before anything is written.
int main(int argc, char** argv) {
  engine::SetAppNames(GameNames());
  Options o;
  CLI::App app{"cookie-sim: plays Cookie Cascade headless, from a script or with a bot"};
  app.add_option("--content", o.content,
                 "content folder (default: $COOKIE_CASCADE_CONTENT_DIR, else the one installed with the game, else "
                 "the source tree's for a build folder's program)")
      ->check(cookie_app::ContentFolder());
  app.set_version_flag("--version", cookie_app::VersionLine("cookie-sim"), "print the version and exit");
  app.add_option("--data-dir", o.dataDir,
                 "folder of the saved data, kept as the game keeps it (\"cookie.dat\", \"prefs.json\"); with several "
                 "runs each gets its own folder under it (default: a temporary folder)");
  // Kept as text while parsing: the highest level allowed depends on the content folder, which may
  // be found only after the options are read.
  std::string levelText;
  auto* level = app.add_option("--level", levelText,
                               "play \"Levels/N\" of the content folder, N from 1 to the settings' maxLevel or 400 "
                               "(without it a script starts on the map)");
  auto* file = app.add_option("--level-file", o.levelFile, "play any level file");
  level->excludes(file);
  app.add_option("--seed", o.seed, "seed of the world's generator (runs use S, S+1, ...)")->check(cookie_app::SeedNumber());
  auto* script = app.add_option("--script", o.script,
                 "script to play, '-' for standard input; lines: swipe R C up|down|left|right, tap R C, wait S, settle, dump, "
                 "map, click NAME, autoplay");
  auto* autoplay = app.add_flag("--autoplay", o.autoplay, "let the bot play until the level ends; one JSON line per run");
  app.add_option("--runs", o.runs, "number of autoplayed runs (seeds S, S+1, ...)")
      ->check(cookie_app::WholeRange(1, kMaxRuns));
  auto* jobs = app.add_option("--jobs", o.jobs, "processes to play the runs on (no more are started than there are runs)")
                   ->check(cookie_app::WholeRange(1, kMaxJobs));
  app.add_flag("--check-invariants", o.checkInvariants, "check the board's rules after every frame; the first broken one stops the run");
  app.add_option("--fps", o.fps, "frames per second of the virtual clock")->check(cookie_app::FiniteRange(1, 1000));
  app.add_flag("--verbose", o.verbose, "show the game's log lines");
  // Looked up before parsing, because the check of --language needs the folder.
  const fs::path localeFolder = cookie_app::FindLocaleFolder(cookie_app::ThisProgramsLocaleSearch());
  std::string language = engine::kEnglish;
  app.add_option("--language", language,
                 "language of the game's texts, e.g. de or pt_BR (default: English, whatever the environment says, "
                 "so a script gives the same output everywhere)")
      ->transform(cookie_app::LanguageCode(localeFolder));
  app.add_flag("--check-levels", o.checkLevels,
               "load every Levels/*.json of the content folder and list each fault and each level that can never be won")
      ->excludes(level, file, script, autoplay);
  auto* boosters = app.add_flag("--boosters", o.boosters,
                                "let the bot use the boosters the level offers and the player holds, as a player "
                                "would; a fresh player holds --booster-stock of each and has reached the level, "
                                "which is entered from the map (the start boosters it recommends ticked)");
  app.add_option("--booster-stock", o.boosterStock, "boosters of each kind a fresh player holds with --boosters (default 1)")
      ->check(cookie_app::WholeRange(0, 1000))
      ->needs(boosters);
  jobs->needs(autoplay);
  boosters->needs(autoplay);
  app.footer(
      "A line for every autoplayed run: seed, result (win, lose or stuck), moves used, score, stars, targets left,\n"
      "frames, simulated seconds, wall seconds (the only field that differs between identical runs).\n"
      "With --boosters a line also lists the boosters the bot used, in order, and those the level recommends\n"
      "(the ones first offered on it).\n"
      "Several runs end with a summary line. Errors exit non-zero with one line saying what and where: 2 for a\n"
      "usage error, 3 for a broken rule of the board.\n"
      "\n"
      "Environment:\n"
      "  COOKIE_CASCADE_CONTENT_DIR  the content folder when --content is not given\n"
      "  COOKIE_CASCADE_LOCALE_DIR   the folder of the translations (LANG/LC_MESSAGES/cookie-cascade.mo)\n"
      "  TMPDIR                      where the temporary data folder is made when --data-dir is not given\n"
      "Files: the data folder holds what the game saves (prefs.json, cookie.dat, notifications.json,\n"
      "highScore.json); a damaged file is set aside as NAME.damaged-N and that part starts afresh.");
  cookie_app::OneLineErrors(app, "cookie-sim");
  if (const auto exit = cookie_app::ParseCommandLine(app, argc, argv)) return *exit;
  // --content wins; the search runs only when it was not given.
  if (o.content.empty()) {
    const auto found = cookie_app::FindContentFolder(cookie_app::ThisProgramsContentSearch());
    if (!found.folder) {
      std::cerr << "cookie-sim: " << found.error << '\n';
      return 1;
    }
    o.content = found.folder->string();
  }
  if (!levelText.empty()) {
    std::string error;
    const auto n = cookie_app::ParseLevel(levelText, cookie_app::MaxLevelOf(o.content), &error);
    if (!n) {
      std::cerr << "cookie-sim: --level: " << error << ", not \"" << levelText << "\"\n";
      return 2;
    }
    o.level = *n;
  }
  if (!o.verbose) engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::UseLanguage(localeFolder, cookie_app::kTextDomain, language);
  if (o.checkLevels) return CheckLevelsCommand(o.content);
  // Without a level the session opens on the map, where the bot has no board to play. Only a
  // script can do something there, so one is required.
  if (o.level == 0 && o.levelFile.empty() && o.script.empty()) {
    std::cerr << "cookie-sim: give --level N, --level-file FILE or a --script that starts on the map\n";
    return 2;
  }

  // Parsed once, before the first run, and replayed for each seed. A script error thus shows
  // before any frame is played.
  std::vector<sim::Command> commands;
  try {
    if (!o.script.empty()) {
      if (o.script == "-") {
        commands = sim::ParseScript(std::cin, "standard input");
      } else {
        std::string error;
        const auto text = cookie_app::ReadScriptFile(o.script, &error);
        if (!text) throw sim::ScriptError(error);
        std::istringstream in(*text);
        commands = sim::ParseScript(in, o.script);
      }
    }
  } catch (const sim::ScriptError& e) {
    std::cerr << "cookie-sim: " << e.what() << '\n';
    return 2;
  }

  const bool ownDataDir = o.dataDir.empty();
  std::error_code ec;
  const fs::path temp = ownDataDir ? engine::ScratchRoot() : fs::path();
  // The process id in the name keeps simulators that run at the same time out of each other's
  // temporary folders.
  const fs::path dataRoot = ownDataDir ? temp / ("cookie-sim-" + std::to_string(getpid())) : fs::path(o.dataDir);
  // Tested before the folder is created: with an empty root, dataRoot would be a relative path and
  // land in the current directory.
  if (ownDataDir && temp.empty()) {
    std::cerr << "cookie-sim: no temporary folder for the saved data; give --data-dir\n";
    return 2;
  }
  fs::create_directories(dataRoot, ec);
  if (ec || !fs::is_directory(dataRoot)) {
    std::cerr << "cookie-sim: " << (ownDataDir ? "the temporary folder " : "--data-dir: ") << dataRoot.string()
              << " cannot be used" << (ec ? ": " + ec.message() : std::string()) << '\n';
    return 2;
  }
  // The simulator's own folder is removed at the end: its saves need not wait for the disk. A
  // folder of the user's keeps the game's durability.
  std::optional<engine::UnsyncedFolder> unsynced;
  if (ownDataDir) unsynced.emplace(dataRoot);
  // A folder of the user's is kept as the game keeps it: two programs saving into it (another
  // simulator, or the window) would overwrite each other's progress.
  std::unique_ptr<engine::FolderLock> lock;
  // Held until main returns, so it covers all runs, those of forked jobs included.
  if (!ownDataDir) {
    std::string why;
    lock = engine::FolderLock::Acquire(dataRoot, &why);
    if (!lock) {
      std::cerr << "cookie-sim: " << why << '\n';
      return 2;
    }
  }
  int code = 0;
  try {
    // Only pure bot runs are spread over processes. A script is played in this process, one seed
    // after the other, whatever --jobs says.
    if (o.autoplay && commands.empty() && (o.runs > 1 || o.jobs > 1)) {
      code = RunMany(o, dataRoot);
    } else {
      for (int k = 0; k < o.runs; ++k) {
        const uint64_t seed = o.seed + static_cast<uint64_t>(k);
        // One run on a folder of the user's keeps its saved data there, as the game does.
        const bool keep = !ownDataDir && o.runs == 1;
        // Runs of a batch each get a folder named after their seed, so none starts on the progress
        // another saved. Only a single run on a folder of the user's works in that folder
        // directly, and then nothing in it may be cleared.
        const fs::path dir = keep ? dataRoot : dataRoot / ("run-" + std::to_string(seed));
        if (o.autoplay && commands.empty()) {
          std::cout << PlayOne(o, seed, dir, !keep).dump() << std::endl;
          continue;
        }
        if (!keep) {
          fs::remove_all(dir);
          fs::create_directories(dir);
        }
        sim::Session session(SessionFor(o, seed, dir));
        RunScript(session, commands, seed, o.boosters);
        sim::BoosterHand hand;
        // With both a script and --autoplay, the script sets the scene and the bot plays on from
        // there. This prints the bare result word, not the JSON line of PlayOne.
        if (o.autoplay) std::cout << sim::Autoplay(session, seed, o.boosters ? &hand : nullptr) << std::endl;
        session.Quit();
      }
    }
  } catch (const sim::InvariantViolation& e) {
    std::cerr << "cookie-sim: " << e.what() << '\n';
    code = 3;
  } catch (const std::exception& e) {
    std::cerr << "cookie-sim: " << e.what() << '\n';
    code = 2;
  }
  // Reached after a caught error too, so a failed run does not leave the temporary folder behind.
  if (ownDataDir) fs::remove_all(dataRoot);
  return code;
}
