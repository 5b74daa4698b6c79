// Cookie Cascade in a browser. The same window, window loop, world and game as the desktop; what
// differs is here: the loop's frames come from the browser's animation frames (a blocking loop
// would freeze the page), the data folder lives in the browser's persistent storage, the options
// come from the page's address, and the page can ask the game what it shows.
//
// Address options: ?autoplay=1 (the bot plays), seed=S, level=N (a level the player has opened;
// any level with dev=1), scene=NAME, mute=1.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_finger.h"
#include "app/game_language.h"
#include "app/game_scenes.h"
#include "app/window_loop.h"
#include "app/web/web_page.h"
#include "core/game_names.h"
#include "core/store_keys.h"
#include "engine/files.h"
#include "engine/language.h"
#include "engine/log.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/web_storage.h"
#include "engine/sdl/window.h"
#include "engine/world.h"
#include "gameplay/guides.h"

namespace {

// Where the page's packed data holds the compiled translations (LANG/LC_MESSAGES/...).
constexpr const char* kWebLocaleFolder = "/locale";

struct Game {
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<cookie_app::WindowLoop> loop;
  std::optional<cookie_app::AutoplayFinger> finger;
  // Why the game stands still: the tab is hidden, the phone is turned on its side (the page shows
  // a screen over the game), or another tab has taken over.
  bool hidden = false, turned = false, stopped = false;
  bool paused = false;
  bool closed = false;  // the game has quit: its frames have ended
  cookie_web::FrameTimes times;
};
Game* game = nullptr;

// One animation frame: the window's own loop step (the world run for the time that passed, a
// frame drawn only when the picture changed).
void Frame() {
  Game& g = *game;
  const double startMs = emscripten_get_now();
  if (cookie_web::TakeBackPress()) g.world->input().PressBack();
  const long drawnBefore = g.loop->framesDrawn();
  const bool running = g.loop->Frame();
  g.times.Add(startMs, emscripten_get_now(), g.loop->framesDrawn() > drawnBefore);
  if (!running) {
    // A page cannot close its tab: the game stops and the page leaves (its data is saved).
    g.closed = true;
    emscripten_cancel_main_loop();
    cookie_web::GameClosed();
  }
}

// The game pauses (and saves) while anything keeps it from the player, and its sound with it:
// the mixer holds every voice and the page's audio output stops, as an app's does in the
// background. The frames stop too (a hidden tab gets none anyway).
void UpdatePause() {
  Game& g = *game;
  if (g.closed) return;
  const bool paused = g.hidden || g.turned || g.stopped;
  const bool changed = paused != g.paused;
  if (changed) {
    g.paused = paused;
    g.world->SetApplicationPaused(paused);
    cookie_web::SetSoundOutput(!paused);
  }
  if (g.stopped) {
    g.closed = true;
    emscripten_cancel_main_loop();
  } else if (changed) {
    if (paused) emscripten_pause_main_loop();
    else emscripten_resume_main_loop();
  }
}

// Hidden tab: the browser stops the animation frames, so the pause is delivered here at once (the
// game saves on pause).
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (!game || !game->world) return EM_FALSE;
  game->hidden = e->hidden != 0;
  UpdatePause();
  return EM_FALSE;
}

}  // namespace

// The page shows its "turn your phone" screen over the game, or takes it away.
extern "C" EMSCRIPTEN_KEEPALIVE void cookie_web_set_turned(int turned) {
  if (!game || !game->world) return;
  game->turned = turned != 0;
  UpdatePause();
}

// Another tab takes over: the game saves (as on any pause) and stops for good in this tab.
extern "C" EMSCRIPTEN_KEEPALIVE void cookie_web_stop() {
  if (!game || !game->world) return;
  game->stopped = true;
  UpdatePause();
}

// Called by the page once the saved data has been read from the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void cookie_web_start() {
  if (game) return;
  const cookie_web::PageOptions options = cookie_web::ReadPageOptions();
  game = new Game();
  engine::sdl::WindowOptions windowOptions;
  windowOptions.vsync = true;
  try {
    game->window = std::make_unique<engine::sdl::Window>(windowOptions);
  } catch (const std::exception& e) {
    cookie_web::ShowFailure(std::string("Cookie Cascade cannot draw here: ") + e.what());
    return;
  }
  engine::WorldConfig config;
  config.contentDir = "/content";
  config.dataDir = engine::sdl::kWebDataFolder;
  const uint64_t seed = options.seed ? options.seed
                                      : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  config.seed = seed;
  config.audio = options.mute ? std::make_unique<engine::SilentAudioDevice>() : engine::sdl::OpenAudioDevice();
  const auto area = game->window->gameArea();
  config.screenWidth = area.w;
  config.screenHeight = area.h;
  game->world = std::make_unique<engine::World>(std::move(config));
  engine::World& world = *game->world;
  game->window->FitCamera(world);
  world.application().openUrlHandler = cookie_web::OpenPage;
  // The texts in the player's language: the address's, else the one chosen in the game, else the
  // browser's (packed with the content, see stage_content.py).
  {
    const auto offered = cookie_app::LanguagesOffered(kWebLocaleFolder);
    const std::string asked = engine::NormalLanguage(options.language);
    const bool known = std::find(offered.begin(), offered.end(), asked) != offered.end();
    const std::string language = cookie_app::StartLanguage(offered, known ? asked : "",
                                                           world.prefs().GetString(StoreKeys::language),
                                                           cookie_web::BrowserLanguages());
    engine::UseLanguage(kWebLocaleFolder, cookie_app::kTextDomain, language);
  }
  cookie_app::launchOptions.level = std::max(options.level, 1);
  // An address is anyone's to type: only a developer may play a level the player has not opened.
  cookie_app::launchOptions.anyLevel = options.developer;
  InstallGame(world, cookie_app::WindowGame());
  const std::string first = IsGameScene(options.scene) ? options.scene : "Splash";
  // The bot plays as a player who knows the game: a guide would take its first move.
  if (options.autoplay) guide_record::enabled = false;
  world.LoadSceneNow(first);
  game->loop = std::make_unique<cookie_app::WindowLoop>(*game->window, world, cookie_app::LoopPacing{});
  if (options.autoplay) {
    game->finger.emplace(seed);
    game->loop->extraInput = [](engine::World& w) { game->finger->Feed(w); };
  }
  game->loop->afterFirstFrame = cookie_web::FirstFrameShown;
  cookie_web::SetGame(game->world.get(), game->window.get(), &game->times);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  // (a tab opened in the background, or a phone already on its side)
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) game->hidden = visibility.hidden != 0;
  // The browser calls Frame before each repaint; main() has already returned, so no loop is
  // simulated here.
  emscripten_set_main_loop(Frame, 0, false);
  game->turned = cookie_web::PageTurned();
  UpdatePause();
}

int main() {
  engine::SetAppNames(GameNames());
  cookie_web::LogToConsole();
  // The saved data first: cookie_web_start runs once the browser has handed it over.
  engine::sdl::MountWebStorage("cookie_web_start");
  return 0;
}
