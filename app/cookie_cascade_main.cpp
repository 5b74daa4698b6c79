// Cookie Cascade: the window. Opens it, runs the world with the measured frame time, and draws a
// frame only when the picture changed (see app/window_loop.h). Also takes screenshots without a
// display (fixed 60 fps steps, so the same command gives the same picture) and measures start-up
// and frame times.
#include <CLI/CLI.hpp>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "app/autoplay_finger.h"
#include "app/content_folder.h"
#include "app/game_language.h"
#include "app/option_checks.h"
#include "app/game_scenes.h"
#include "app/sim/state_dump.h"
#include "core/game_names.h"
#include "engine/date_time.h"
#include "level/level_loader.h"
#include "app/window_loop.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/sdl/input_script.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/picture_cache_disk.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/sleeping_audio.h"
#include "engine/sdl/window.h"
#include "engine/startup_trace.h"
#include "engine/world.h"
#include "gameplay/guides.h"
#include "services/android_notifications.h"
#ifdef COOKIE_HAVE_LIBNOTIFY
#include "services/desktop/libnotify_notifier.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A closed terminal (SIGHUP) ends the game the way SIGTERM and SIGINT do, through SDL's quit
// event, so it saves on the way out instead of dying with the lives' countdown unsaved.
extern "C" void HangUpAsTerminate(int) { std::raise(SIGTERM); }

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The preference that remembers the whole screen between runs.
constexpr const char* kFullscreenKey = "fullscreen";

// A data folder of the run's own, removed when the run ends (screenshots and measurements without
// --data-dir never touch the player's saved game).
struct TemporaryFolder {
  std::filesystem::path path;
  // Runs on main's early returns as well. The error_code overload keeps the destructor from
  // throwing when something cannot be deleted, and an empty path, as in a run on a named data
  // folder, removes nothing. A copy of this struct would delete the folder when the copy goes, so
  // keep it in one place.
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};
std::filesystem::path MakeTemporaryFolder() {
  std::error_code ec;
  // mkdtemp makes the folder and writes the chosen name over the six X in this same string, which
  // is why the pattern is writable and is returned as the path. On failure the result is an empty
  // path, which the caller has to test for.
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "cookie-cascade-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

// A message for a dialog box, which does not wrap its lines: cut at spaces into lines of about
// 60 characters, and a new line after each "; ".
std::string WrappedForBox(const std::string& text) {
  std::string out, line;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    // The 1 is the space in between: a line of 55 characters takes a word of 4 (60 in all), while
    // a word of 5 makes 61 and opens a new line. The test for an empty line lets a word longer
    // than 60, a path for instance, stand whole on its own line.
    if (!line.empty() && line.size() + 1 + word.size() > 60) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    if (word.back() == ';') {
      out += line + "\n";
      line.clear();
    }
  }
  out += line;
  // On stderr the messages follow "cookie-cascade: " in lower case; in the box they start a
  // sentence. The cast matters because toupper is undefined for the negative values that a UTF-8
  // byte can have as a char.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// The --help text's end: the environment, and the folders as they are for this user.
std::string OrNone(std::string folder) { return folder.empty() ? "(none: no home folder is known)" : folder; }

std::string HelpFooter() {
  return "Environment:\n"
         "  COOKIE_CASCADE_DATA_DIR     the data folder (default $XDG_DATA_HOME/cookie-cascade, else\n"
         "                              ~/.local/share/cookie-cascade)\n"
         "  COOKIE_CASCADE_CACHE_DIR    the picture cache's folder (default $XDG_CACHE_HOME/cookie-cascade, else\n"
         "                              ~/.cache/cookie-cascade)\n"
         "  COOKIE_CASCADE_CONTENT_DIR  the content folder when --content is not given\n"
         "  COOKIE_FONT                 a .ttf file for the game's texts (default: DejaVu Sans, through fontconfig)\n"
         "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
         "                              the language of the texts, as long as the player has chosen none in the game\n"
         "  COOKIE_CASCADE_LOCALE_DIR   the folder of the translations (LANG/LC_MESSAGES/cookie-cascade.mo)\n"
         "  COOKIE_STARTUP_TRACE        when set, each step of the start with its time, on stderr\n"
         "  SDL_VIDEODRIVER, SDL_RENDER_DRIVER, SDL_AUDIODRIVER\n"
         "                              SDL's drivers (\"dummy\" runs without a display or sound card)\n"
         "\n"
         "Files:\n"
         "  data folder:   " + OrNone(engine::DefaultDataFolder().string()) + "\n"
         "    prefs.json (settings, lives, timers), cookie.dat (progress), notifications.json (reminders),\n"
         "    highScore.json (best scores); a damaged file is set aside as NAME.damaged-N and that part starts\n"
         "    afresh. cookie-cascade.lock is held while a game plays on the folder: one game per folder.\n"
         "  picture cache: " + OrNone(engine::sdl::DefaultRasterCacheFolder().string()) + "\n"
         "    the art drawn at this screen's size, kept to start faster; safe to delete.\n"
         "--screenshot and --measure without --data-dir (or COOKIE_CASCADE_DATA_DIR) play on a temporary data\n"
         "folder. F11 or Alt+Enter switches between a window and the whole screen.";
}

// "VmRSS" or "VmHWM" of this process, in kB; 0 when unknown.
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  // A line looks like "VmRSS:   51234 kB": strtol skips the blanks and stops at the unit. The
  // colon belongs to the prefix so that a key does not match a longer name with the same
  // beginning.
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  return 0;
}

// How long ago the process started, in ms (10 ms steps); negative when unknown.
double MillisSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field is the program's name in parentheses and may itself hold spaces or a ')', so
  // fields can be counted reliably only after the last ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  // What follows the name starts at field 3. The loop reads past fields 3 to 21, which leaves
  // field 22, the start time in clock ticks since boot, as the next one.
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(rest >> startTicks)) return -1;
  timespec now{};
  // CLOCK_BOOTTIME counts time spent suspended, as the start time does; CLOCK_MONOTONIC would fall
  // behind it after a suspend. At 100 ticks a second, a start at tick 250000 is 2500000 ms after
  // boot, to be taken from now.
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
  return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

// Settles the options and the data folder first, then makes the window, the world and the first
// scene in that order, since each needs the one before. After that it either steps to a screenshot
// or runs the window loop. The checks made here return 2 for a bad option value and 1 for what
// stops the game from starting or a PNG that cannot be saved; the parser's own exit code is passed
// on.
int main(int argc, char** argv) {
  const auto started = Clock::now();
  engine::SetAppNames(GameNames());
  engine::StartupMark("main");
  CLI::App app{"Cookie Cascade: a match-3 puzzle game about cookies and baking"};
  std::string content;  // --content, else found (app/content_folder.h)
  std::string dataDir;
  std::string levelText = "1";
  uint64_t seed = 0;
  std::string screenshot, scriptFile, windowSize = "405x720", scene;
  double after = 1.0, measure = 0;
  bool noVsync = false, software = false, opengl = false, mute = false, autoplay = false;
  app.add_option("--content", content,
                 "content folder: levels, pictures, sounds (default: $COOKIE_CASCADE_CONTENT_DIR, else the one "
                 "installed with the game, else the source tree's for a build folder's program)")
      ->check(cookie_app::ContentFolder());
  app.set_version_flag("--version", cookie_app::VersionLine("cookie-cascade"), "print the version and exit");
  app.add_option("--data-dir", dataDir,
                 "folder for saved progress and settings (default: $COOKIE_CASCADE_DATA_DIR, else "
                 "$XDG_DATA_HOME/cookie-cascade, else ~/.local/share/cookie-cascade; a temporary one for "
                 "--screenshot and --measure)");
  auto* levelOption = app.add_option("--level", levelText, "level the play scene opens (1 to the settings' maxLevel, or 400)")
      ->capture_default_str();
  std::string levelFile;
  app.add_option("--level-file", levelFile,
                 "play a level file (a level being edited in Tiled, say) at once; the map shows afterwards")
      ->excludes(levelOption);
  app.add_option("--seed", seed, "seed of the game's random numbers (default: from the clock; 1 for --screenshot)")
      ->check(cookie_app::SeedNumber());
  auto* shot = app.add_option("--screenshot", screenshot,
                              "render, save a PNG of the frame at --after seconds of game time and quit; "
                              "steps at a fixed 60 fps, so a run repeats pixel for pixel (works headless with "
                              "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software)");
  app.add_option("--after", after, "game time in seconds before the --screenshot is taken")
      ->capture_default_str()
      ->check(cookie_app::FiniteRange(0, 3600))
      ->needs(shot);
  app.add_option("--script", scriptFile,
                 "pointer input to play, one command a line: press X Y, move X Y, release X Y (game screen "
                 "pixels), back (the back key), wait SECONDS");
  app.add_flag("--autoplay", autoplay,
               "the simulator's bot plays through the pointer, a swipe whenever the board waits");
  app.add_option("--scene", scene, "scene to start in (default: \"Splash\")");
  app.add_flag("--no-vsync", noVsync, "do not wait for the display between frames");
  auto* softwareFlag = app.add_flag("--software", software,
                                    "draw with SDL's software renderer (also when SDL_RENDER_DRIVER=software; the "
                                    "default on a machine without a graphics device, where OpenGL would be drawn by "
                                    "the CPU at several times the cost)");
  app.add_flag("--opengl", opengl, "draw with OpenGL, also where the CPU draws it (no graphics device)")
      ->excludes(softwareFlag);
  app.add_flag("--mute", mute, "no sound device; play silently");
  app.add_option("--window", windowSize, "window size in screen points, WxH")->capture_default_str();
  // Looked up before the command line is parsed, because the check of --language needs the folder
  // to know which languages there are.
  const std::filesystem::path localeFolder = cookie_app::FindLocaleFolder(cookie_app::ThisProgramsLocaleSearch());
  std::string language;
  app.add_option("--language", language,
                 "language of the texts, e.g. de or pt_BR (default: the one chosen in the game, else the "
                 "environment's; English for --screenshot and --measure)")
      ->transform(cookie_app::LanguageCode(localeFolder));
  app.add_option("--measure", measure,
                 "run this many seconds with vsync off, then print the time to the first frame, the mean, "
                 "99th-percentile and longest times of the frames drawn, and the resident memory")
      ->check(cookie_app::FiniteRange(0.01, 3600))
      ->excludes(shot);
  app.footer(HelpFooter());
  cookie_app::OneLineErrors(app, "cookie-cascade");
  if (const auto exit = cookie_app::ParseCommandLine(app, argc, argv)) return *exit;
  const bool screenshotMode = !screenshot.empty();
  // The default is 0 and the option's range begins at 0.01, so a positive value means --measure
  // was given. The option excludes --screenshot, so the two modes are not on together.
  const bool measuring = measure > 0;
  // A started game tells what stops it in a dialog as well: from a menu nobody reads stderr.
  const auto fail = [&](const std::string& text) {
    std::fprintf(stderr, "cookie-cascade: %s\n", text.c_str());
    if (!screenshotMode && !measuring) engine::sdl::ShowErrorBox("Cookie Cascade cannot start", WrappedForBox(text));
    return 1;
  };

  std::string error;
  if (content.empty()) {
    const auto found = cookie_app::FindContentFolder(cookie_app::ThisProgramsContentSearch());
    if (!found.folder) return fail(found.error);
    content = found.folder->string();
  }
  // The level stays text until here because the highest number allowed comes from the content
  // folder's settings, and that folder has just been found.
  const std::optional<int> level = cookie_app::ParseLevel(levelText, cookie_app::MaxLevelOf(content), &error);
  if (!level) {
    std::fprintf(stderr, "cookie-cascade: --level: %s, not \"%s\"\n", error.c_str(), levelText.c_str());
    return 2;
  }
  if (!levelFile.empty()) {
    std::string why;
    // Read before the data folder is locked and the window opened, so that a wrong path ends as a
    // plain option error. The text itself travels on in launchOptions.
    auto text = engine::ReadFile(levelFile, &why);
    if (!text) {
      std::fprintf(stderr, "cookie-cascade: --level-file: %s: %s\n", levelFile.c_str(), why.empty() ? "no such file" : why.c_str());
      return 2;
    }
    cookie_app::launchOptions.levelFile = levelFile;
    cookie_app::launchOptions.levelText = std::move(*text);
  }
  engine::sdl::WindowOptions options;
  {
    std::smatch m;
    int width = 0, height = 0;
    // regex_match has to cover the whole text, so "405x720px" is refused. At most five digits keep
    // stoi from overflowing: 99999 is still converted and then fails the range test below.
    const bool parsed = std::regex_match(windowSize, m, std::regex(R"((\d{1,5})[xX](\d{1,5}))"));
    if (parsed) width = std::stoi(m[1]), height = std::stoi(m[2]);
    if (!parsed || width < 90 || width > 8192 || height < 160 || height > 8192) {
      std::fprintf(stderr, "cookie-cascade: --window wants WxH, W from 90 to 8192 and H from 160 to 8192 (for example 405x720), not \"%s\"\n",
                   windowSize.c_str());
      return 2;
    }
    options.width = width;
    options.height = height;
  }

  // Declared ahead of the lock, the window and the world: locals are destroyed in reverse order,
  // so the folder is removed only after the things that use it are gone.
  TemporaryFolder temporaryData;
  const bool dataFolderNamed = engine::GetEnvironment(engine::CurrentAppNames().dataFolderVariable) != nullptr;
  if (dataDir.empty() && (screenshotMode || measuring) && !dataFolderNamed) {
    temporaryData.path = MakeTemporaryFolder();
    if (temporaryData.path.empty()) return fail("no temporary data folder could be made; give --data-dir");
    dataDir = temporaryData.path.string();
  }
  // One game on a data folder: a second one would save over this one's progress.
  const std::filesystem::path dataFolder = dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(dataDir);
  if (dataFolder.empty())
    return fail("there is no home folder to keep the game's data in (HOME is not set and the account has none); "
                "give --data-dir or set COOKIE_CASCADE_DATA_DIR");
  // Kept in a local of main so that the lock outlasts the world, which is still using the folder
  // while it shuts down.
  const auto folderLock = engine::FolderLock::Acquire(dataFolder, &error);
  if (!folderLock) {
    // The case of another running game is recognised by how the message begins, and only then does
    // the advice to close it make sense. The wording of that message and this prefix have to
    // change together.
    const bool held = error.rfind("another " + engine::CurrentAppNames().title, 0) == 0;
    return fail(error + (held ? "; close that game first, or give another --data-dir" : ""));
  }
  if (folderLock->readOnly())
    std::fprintf(stderr, "cookie-cascade: the data folder %s is read-only; playing without saving\n",
                 dataFolder.c_str());
  // Waiting for the display would put its refresh interval into the measured frame times and gain
  // a screenshot nothing, as its steps have a fixed length.
  options.vsync = !noVsync && !screenshotMode && !measuring;
  options.software = software;
  options.opengl = opengl;
  options.hidden = screenshotMode;
  options.allowNoDisplay = screenshotMode || measuring;
  // The whole screen as the player left it (each switch is saved when it happens, below).
  options.fullscreen = !screenshotMode && !measuring &&
                       engine::KeyValueStore::PeekInt(dataFolder / "prefs.json", kFullscreenKey) == 1;
  options.rasterCache = engine::sdl::DefaultRasterCacheFolder();

  std::optional<engine::sdl::InputScript> script;
  if (!scriptFile.empty()) {
    const auto text = cookie_app::ReadScriptFile(scriptFile, &error);
    auto commands = text ? engine::sdl::ParseInputScript(*text, &error) : std::nullopt;
    if (!commands) {
      // The script's name goes in front only when the file was read and a command in it failed to
      // parse; a reading error is printed as ReadScriptFile worded it.
      std::fprintf(stderr, "cookie-cascade: --script: %s%s\n", text ? (scriptFile + ": ").c_str() : "", error.c_str());
      return 2;
    }
    script.emplace(std::move(*commands));
  }

  const auto windowStart = Clock::now();
  engine::StartupMark("options read");
  std::unique_ptr<engine::sdl::Window> window;
  try {
    window = std::make_unique<engine::sdl::Window>(options);
  } catch (const engine::sdl::NoDisplayError& e) {
    // No dialog here, unlike the failure below: without a display there is nowhere to show one.
    std::fprintf(stderr, "cookie-cascade: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    return fail(std::string("the window cannot be opened: ") + e.what());
  }
  // After SDL has set its own handlers; a hang-up ignored on purpose (nohup) stays ignored.
  if (std::signal(SIGHUP, SIG_IGN) != SIG_IGN) std::signal(SIGHUP, HangUpAsTerminate);
  const auto audioStart = Clock::now();
  // A seed still at 0 counts as not given. Measurements take theirs from the clock as well, so two
  // of them play differently, with --autoplay too, unless --seed is set.
  if (seed == 0)
    seed = screenshotMode ? 1 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());

  engine::WorldConfig config;
  config.contentDir = content;
  config.dataDir = dataDir;
  config.seed = seed;
  if (mute)
    config.audio = std::make_unique<engine::SilentAudioDevice>();
  else
    config.audio = std::make_unique<engine::sdl::SleepingAudioDevice>();  // opens on its own thread
  const auto area = window->gameArea();
  config.screenWidth = area.w;
  config.screenHeight = area.h;
  const auto worldStart = Clock::now();
  engine::StartupMark("sound started");
  auto world = std::make_unique<engine::World>(std::move(config));
  if (!screenshotMode && !measuring)
    window->fullscreenSwitched = [&world](bool on) { world->prefs().SaveSwitch(kFullscreenKey, on); };
  window->FitCamera(*world);
  world->application().openUrlHandler = engine::sdl::OpenUrl;
  // A screenshot repeats byte for byte: the countdowns (lives, rewards) run on a fixed clock.
  if (screenshotMode) world->clock().UseGameTime(engine::ToTicks({2026, 1, 1, 12, 0, 0}));
#ifdef COOKIE_HAVE_LIBNOTIFY
  // Notifications that fall due while the game runs appear on the desktop (not from screenshots).
  static LibnotifyNotifier desktopNotifier;
  // The notifier is handed over by pointer; being static, it stays valid after main's locals are
  // gone.
  if (!screenshotMode) androidNotifications::InstallDesktopNotifier(&desktopNotifier);
#endif

  // Screenshots and measurements look the same whatever language the machine is set to.
  cookie_app::UseStartLanguage(localeFolder, language, world->prefs(), !screenshotMode && !measuring);
  // Set before the game is installed and the first scene loaded, so that the play scene finds its
  // level. For a level file the number is derived from its path; --level cannot be given beside
  // it.
  cookie_app::launchOptions.level = levelFile.empty() ? *level : LevelLoader::LevelNumberOfFile(levelFile);
  // A level given on its own is played at once (testing, screenshots).
  if (scene.empty() && (app.count("--level") > 0 || !levelFile.empty())) scene = "Play";
  // Before the game is installed: a scene that does not exist leaves the saved data untouched.
  if (!scene.empty() && !IsGameScene(scene)) {
    std::string names;
    for (const std::string& name : GameSceneNames()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "cookie-cascade: --scene: no scene \"%s\"; the scenes are %s\n", scene.c_str(), names.c_str());
    return 2;
  }
  InstallGame(*world, cookie_app::WindowGame());
  // A --scene from the command line wins over the "Play" chosen for a level. That choice goes by
  // whether --level was given, not by its value, so "--level 1" opens the level although 1 is the
  // default, while no option at all leads to "Splash".
  const std::string first = !scene.empty() ? scene : "Splash";
  engine::StartupMark("world made");
  // The bot plays as a player who knows the game: a guide would take its first move.
  if (autoplay) guide_record::enabled = false;
  world->LoadSceneNow(first);
  engine::StartupMark("first scene loaded");
  std::optional<cookie_app::AutoplayFinger> finger;
  // The bot has its own random generator, started from the game's seed, so its choices draw
  // nothing from the world's numbers and a given seed starts it the same way again.
  if (autoplay) finger.emplace(seed);
  const auto loopStartsAt = Clock::now();

  int rc = 0;
  std::vector<double> frameMs;
  double firstFrameMs = -1, firstFrameSinceProcess = -1;
  long framesRun = 0;
  if (screenshotMode) {
    // Fixed 60 fps steps, so that the same command gives the same picture.
    const long screenshotFrame = std::max(1L, std::lround(after * 60));
    // One second is 60 steps and 0.5 is 30; --after 0 still makes one step, so the picture shows a
    // world that has run. If the game asks to quit earlier, the loop stops and the picture is
    // taken of that moment.
    for (long frame = 0; frame < screenshotFrame && !world->application().quitRequested(); ++frame) {
      window->PumpEvents(*world);
      window->FitCamera(*world);
      // Input goes in before the step that is to use it, and the script is timed by the world's
      // clock rather than the real one, so a slow machine plays it at the same frames.
      if (script) script->Feed(world->input(), world->time());
      if (finger) finger->Feed(*world);
      world->Step(1.0 / 60);
    }
    // Drawn once, after the last step: the frames in between are simulated but not rendered.
    window->Render(*world);
    if (!window->SavePng(screenshot)) rc = 1;
  } else {
    // Pacing is switched off for a measurement, like vsync above, so that the frame times show
    // work and not waiting.
    cookie_app::WindowLoop loop(*window, *world, {.paced = !noVsync && !measuring});
    if (script || finger)
      loop.extraInput = [&](engine::World& w) {
        if (script) script->Feed(w.input(), w.time());
        if (finger) finger->Feed(w);
      };
    // A minimised game stands still, but its reminders still fall due.
    loop.whileAway = [] { androidNotifications::DeliverWhileAway(); };
    const std::filesystem::path icon = std::filesystem::path(content) / "Icons" / "window_icon.svg";
    loop.afterFirstFrame = [&] {
      engine::StartupMark("first frame presented");
      firstFrameMs = Millis(Clock::now() - started);
      // This span is longer than the one counted from main: it includes what happens before main,
      // such as loading the shared libraries.
      firstFrameSinceProcess = MillisSinceProcessStart();
      window->SetIcon(icon);  // not needed for the first picture
    };
    const auto loopStart = Clock::now();
    auto awakeCheckedAt = Clock::time_point{};
    while (loop.Frame()) {
      // Tested after a frame, so even the shortest measurement runs one. The time counts from the
      // start of the loop, which leaves the start-up out of it.
      if (measuring && std::chrono::duration<double>(Clock::now() - loopStart).count() >= measure) break;
      // The screen stays lit while a level is played, and only then (a look twice a second).
      if (const auto now = Clock::now(); now - awakeCheckedAt > std::chrono::milliseconds(500)) {
        awakeCheckedAt = now;
        // A paused window gives up the hold even in the middle of a level, so a game left in the
        // background does not keep the screen lit.
        window->HoldOffScreenSaver(!window->paused() && sim::LevelBeingPlayed(*world));
      }
      loop.Wait();
    }
    // Copied out because the loop object ends with this block, while the report is printed further
    // down.
    frameMs = loop.presentedFrameMs();
    framesRun = loop.framesRun();
  }
  // A loop ended by --measure, or a finished screenshot, has had no quit request, so the world is
  // told to quit here. Where a request was already made, it is not made twice.
  if (!world->application().quitRequested()) world->Quit();

  if (measuring) {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double mean = sorted.empty() ? 0 : std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
    // The index is the count times 0.99, rounded down: of 250 frames it is 247, the third longest,
    // and of 50 it is 49, the longest. No frames are handled apart, because size() - 1 would wrap
    // around to a huge index.
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99))];
    const auto stats = window->scene() ? window->scene()->pictures().stats() : engine::sdl::PictureCache::Stats{};
    std::printf("renderer: %s, game area %dx%d, scene \"%s\"\n", window->rendererName().c_str(), window->gameArea().w,
                window->gameArea().h, world->activeScene().c_str());
    std::printf("first frame presented: %.1f ms after main() (%.0f ms after the process started)\n", firstFrameMs,
                firstFrameSinceProcess);
    // The time stamps taken along main cut the start into adjoining spans. The last is a
    // difference of two times since main began: a first frame at 210 ms with the loop starting at
    // 180 ms gives 30 ms. The sound device opens on its own thread, so its span does not show how
    // long the opening takes.
    std::printf("  window %.1f ms, sound device %.1f ms, world and first scene %.1f ms, first frame %.1f ms\n",
                Millis(audioStart - windowStart), Millis(worldStart - audioStart), Millis(loopStartsAt - worldStart),
                firstFrameMs - Millis(loopStartsAt - started));
    std::printf("frames drawn: %zu after the first (%ld run); frame time mean %.2f ms, p99 %.2f ms, longest %.2f ms\n",
                sorted.size(), framesRun, mean, p99, sorted.empty() ? 0 : sorted.back());
    if (window->scene()) {
      const auto& f = window->scene()->lastFrame();
      std::printf("last frame: %d sprites (%d masked), %d widgets, %d texts, %d particles in %d draw calls\n", f.sprites,
                  f.maskedSprites, f.widgets, f.texts, f.particles, f.drawCalls);
      std::printf("frames drawn whole: %ld, only where they changed: %ld\n", window->scene()->wholeFrames(),
                  window->scene()->partFrames());
    }
    if (finger) std::printf("autoplay: %d swipes\n", finger->swipes());
    // StatusKb gives kB and liveBytes is in bytes, hence the different divisors for the same unit.
    std::printf("resident memory: %.1f MB (peak %.1f MB); %zu picture textures, %.1f MB\n", StatusKb("VmRSS") / 1024.0,
                StatusKb("VmHWM") / 1024.0, stats.liveTextures, stats.liveBytes / 1048576.0);
    std::printf("pictures: %ld rasters, %ld of them read from the cache in %s; %zu atlas pages\n", stats.rasters, stats.rastersFromDisk,
                options.rasterCache.empty() ? "(no cache folder)" : options.rasterCache.c_str(), stats.atlasPages);
  }
  // The world goes first, while the window it was drawn in still exists. The window's
  // fullscreenSwitched callback refers to `world`, so no window events may be handled between
  // these two lines.
  world.reset();
  window.reset();
  return rc;
}
