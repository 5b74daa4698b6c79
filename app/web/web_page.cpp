#include "app/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "app/sim/board_idle.h"
#include "app/sim/state_dump.h"
#include "board/board.h"
#include "engine/log.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/window.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "level/level_loader.h"
#include "scenes/player_notes.h"

namespace cookie_web {

namespace {

engine::World* theWorld = nullptr;
engine::sdl::Window* theWindow = nullptr;
FrameTimes* theTimes = nullptr;
bool backPressed = false;
std::string answer;  // what the last question returned; valid until the next one

EM_JS(char*, CookiePageParameter, (const char* name), {
  var v = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

// (joined with ":", as LANGUAGE lists them; navigator.language alone where the list is missing)
EM_JS(char*, CookieBrowserLanguages, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  var v = list.join(":");
  var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

EM_JS(void, CookieShowMessage, (const char* text), { Module.showMessage(UTF8ToString(text), false); });

EM_JS(void, CookieClosed, (), { Module.cookieClosed(); });

EM_JS(void, CookieConsole, (int level, const char* text), {
  var line = UTF8ToString(text);
  if (level >= 2) console.error(line); else if (level === 1) console.warn(line); else console.info(line);
});

EM_JS(void, CookieSoundOutput, (int on), {
  Module.cookieSoundOn = !!on;
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (!on) audio.suspend();
  else if (audio.state === 'suspended' && (!navigator.userActivation || navigator.userActivation.hasBeenActive)) audio.resume();
});

EM_JS(void, CookieFirstFrame, (), { if (Module.cookieFirstFrame) Module.cookieFirstFrame(); });

EM_JS(int, CookiePageTurned, (), { return Module.cookieTurned ? 1 : 0; });

// A new tab (or, installed, the phone's browser) at an address relative to the game's page.
EM_JS(void, CookieOpenPage, (const char* address), {
  var url = new URL(UTF8ToString(address), location.href).href;
  var tab = window.open(url, '_blank');
  if (tab) tab.opener = null; else console.warn('The browser did not open ' + url);
});

// The navigation's time of this moment, in ms (what the page's performance.now() says).
EM_JS(double, CookiePageNow, (), { return performance.now(); });

std::string Parameter(const char* name) {
  char* v = CookiePageParameter(name);
  if (!v) return {};
  std::string s(v);
  free(v);
  return s;
}

bool Flag(const char* name) {
  const std::string v = Parameter(name);
  return v == "1" || v == "true" || v == "yes";
}

nlohmann::json Summary(std::vector<double> v) {
  if (v.empty()) return {{"count", 0}};
  std::sort(v.begin(), v.end());
  const auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(v.size() * q))]; };
  return {{"count", v.size()},
          {"mean", std::accumulate(v.begin(), v.end(), 0.0) / v.size()},
          {"p50", at(0.5)},
          {"p99", at(0.99)},
          {"max", v.back()}};
}

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

PageOptions ReadPageOptions() {
  PageOptions o;
  o.autoplay = Flag("autoplay");
  o.developer = Flag("dev");
  o.mute = Flag("mute");
  o.scene = Parameter("scene");
  o.language = Parameter("language");
  try {
    if (auto s = Parameter("seed"); !s.empty()) o.seed = std::stoull(s);
    if (auto l = Parameter("level"); !l.empty()) {
      o.level = std::clamp(std::stoi(l), 1, 100000);
      if (o.scene.empty()) o.scene = "Play";  // a level given on its own is played at once
    }
  } catch (const std::exception&) {
    // A malformed number is left at its default; the address is the player's to type.
  }
  return o;
}

std::vector<std::string> BrowserLanguages() {
  char* joined = CookieBrowserLanguages();
  std::vector<std::string> list;
  std::string rest = joined ? joined : "";
  std::free(joined);
  for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
    list.push_back(rest.substr(0, colon));
  if (!rest.empty()) list.push_back(rest);
  return list;
}

void ShowFailure(const std::string& message) { CookieShowMessage(message.c_str()); }

void GameClosed() { CookieClosed(); }

void LogToConsole() {
  engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
    CookieConsole(static_cast<int>(level), std::string(message).c_str());
  });
}

void SetSoundOutput(bool on) { CookieSoundOutput(on ? 1 : 0); }

void FirstFrameShown() { CookieFirstFrame(); }

bool PageTurned() { return CookiePageTurned() != 0; }

std::string PageAddress(const std::string& url) {
  // The content folder lives in the build's packed files; the pages of it that the game opens (the
  // privacy policy) are served beside the game under the same path.
  const std::string packed = "file:///content/";
  if (url.rfind(packed, 0) == 0) return "content/" + url.substr(packed.size());
  return url;
}

void OpenPage(const std::string& url) {
  if (url.rfind("file://", 0) == 0 && PageAddress(url) == url) {
    engine::Log::Warning("Not a page the browser can open: " + url);
    return;
  }
  CookieOpenPage(PageAddress(url).c_str());
}

bool TakeBackPress() { return std::exchange(backPressed, false); }

void FrameTimes::Add(double startMs, double endMs, bool drawn) {
  ++frames_;
  if (lastStartMs_ >= 0) intervals_.push_back(startMs - lastStartMs_);
  lastStartMs_ = startMs;
  if (!drawn) return;
  if (firstFrameMs_ < 0) firstFrameMs_ = CookiePageNow();
  work_.push_back(endMs - startMs);
}

void FrameTimes::Reset() {
  intervals_.clear();
  work_.clear();
  frames_ = 0;
}

std::string FrameTimes::Json() const {
  return nlohmann::json{{"frames", frames_},
                        {"drawn", work_.size()},
                        {"firstFrameMs", firstFrameMs_},
                        {"intervalMs", Summary(intervals_)},
                        {"workMs", Summary(work_)}}
      .dump();
}

void SetGame(engine::World* world, engine::sdl::Window* window, FrameTimes* times) {
  theWorld = world;
  theWindow = window;
  theTimes = times;
}

}  // namespace cookie_web

using cookie_web::Answer;

extern "C" {

// The browser's back button (the page turns it into this call).
EMSCRIPTEN_KEEPALIVE void cookie_web_back() { cookie_web::backPressed = true; }

// What the game shows: {"scene", "frame", "time", "renderer", "board": the board's state or
// null, "level" (with a board), "idle", "map": the map's state (its open levels) or null, "popups",
// "note": the note to the player on screen or "", "audio" (with sound)}.
EMSCRIPTEN_KEEPALIVE const char* cookie_web_query() {
  using cookie_web::theWorld;
  if (!theWorld) return Answer("null");
  nlohmann::json out{{"scene", theWorld->activeScene()},
                     {"frame", theWorld->frameCount()},
                     {"time", theWorld->time()},
                     {"renderer", cookie_web::theWindow ? cookie_web::theWindow->rendererName() : ""}};
  engine::GameObject* object = theWorld->Find("Board");
  Board* board = object ? object->GetComponent<Board>() : nullptr;
  out["board"] = board ? nlohmann::json::parse(sim::BoardStateJson(*theWorld, *board)) : nlohmann::json();
  if (board && LevelLoader::instance) out["level"] = LevelLoader::instance->level;
  out["idle"] = board && sim::BoardIsIdle(*theWorld, *board);
  out["map"] = theWorld->Find("MapScene") ? nlohmann::json::parse(sim::MapStateJson(*theWorld)) : nlohmann::json();
  out["popups"] = sim::OpenPopups(*theWorld);
  out["note"] = PlayerNotes::instance ? PlayerNotes::instance->Shown() : "";
  // The sound as the mixer has it: paused or not, and how many of its mixes held any sound.
  if (auto* mixer = dynamic_cast<engine::sdl::MixerAudioDevice*>(&theWorld->audio().device()))
    out["audio"] = {{"paused", mixer->paused()}, {"audibleMixes", mixer->audibleMixes()}};
  return Answer(out.dump());
}

// Where an object is, to tap it: {"found", "active", "x", "y"} with x and y in CSS pixels from
// the canvas's top left corner; for a board cell give "cell:ROW:COLUMN".
EMSCRIPTEN_KEEPALIVE const char* cookie_web_object(const char* name) {
  using cookie_web::theWindow;
  using cookie_web::theWorld;
  if (!theWorld || !theWindow || !name) return Answer("null");
  const std::string n = name;
  engine::Vec3 at;
  bool active = true;
  int row = 0, column = 0;
  if (std::sscanf(name, "cell:%d:%d", &row, &column) == 2) {
    engine::GameObject* object = theWorld->Find("Board");
    Board* board = object ? object->GetComponent<Board>() : nullptr;
    if (!board) return Answer(R"({"found":false})");
    at = board->NodeLocalPosition(row, column);
  } else {
    engine::GameObject* object = theWorld->Find(n);
    if (!object) return Answer(R"({"found":false})");
    at = object->position();
    active = object->activeInHierarchy();
  }
  const engine::Vec2 screen = theWorld->camera().WorldToScreen(at);
  // Game-screen pixels to the canvas's CSS pixels: the inverse of Window::ToGamePoint.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(theWindow->sdlWindow(), &ww, &wh);
  SDL_GetRendererOutputSize(theWindow->sdlRenderer(), &ow, &oh);
  const auto area = theWindow->gameArea();
  const double x = ow > 0 ? (screen.x + area.x) * ww / ow : 0, y = oh > 0 ? (screen.y + area.y) * wh / oh : 0;
  return Answer(nlohmann::json{{"found", true}, {"active", active}, {"x", x}, {"y", y}}.dump());
}

// Frame times since the last reset: {"frames", "drawn", "firstFrameMs", "intervalMs", "workMs"},
// the last two with count, mean, p50, p99 and max.
EMSCRIPTEN_KEEPALIVE const char* cookie_web_frame_times(int reset) {
  if (!cookie_web::theTimes) return Answer("null");
  const char* out = Answer(cookie_web::theTimes->Json());
  if (reset) cookie_web::theTimes->Reset();
  return out;
}

}  // extern "C"
