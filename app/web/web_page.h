#pragma once
// What the browser build exchanges with its page: the options in the page's address, a message
// shown over the canvas, the back button, frame times, and the questions the page (and the
// browser test) may ask the game through exported functions.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
namespace sdl {
class Window;
}
}  // namespace engine

namespace cookie_web {

struct PageOptions {
  bool autoplay = false;  // ?autoplay=1: the simulator's bot plays through the pointer
  bool mute = false;
  uint64_t seed = 0;      // 0: from the clock
  int level = 1;          // the level the "Play" scene opens when started directly
  std::string scene;      // the scene to start in; "Splash" when empty
  bool developer = false; // ?dev=1: any level may be played from the address
  std::string language;   // ?language=de: the texts' language for this visit (else the chosen, else the browser's)
};
PageOptions ReadPageOptions();

// The languages the browser says its player reads, best first (navigator.languages: "pt-BR", "en").
std::vector<std::string> BrowserLanguages();

// A line over the canvas (the game could not start).
void ShowFailure(const std::string& message);

// The game's log lines into the browser's console, each at its level (info, warning, error).
void LogToConsole();

// The page's sound output on or off (its audio context runs or is suspended). On again only
// where the player has touched the page: a browser plays nothing before.
void SetSoundOutput(bool on);

// The page hides its own title picture once the game's first frame is on the canvas.
void FirstFrameShown();

// Whether the page shows its "turn your phone" screen (a phone on its side).
bool PageTurned();

// The game has quit: the page goes back to where the player came from, or offers a new start.
void GameClosed();

// An address the game asks to open, as the page can reach it: the game's own content pages
// ("file:///content/...") are served beside the game; other addresses are left as they are.
std::string PageAddress(const std::string& url);
// Opens it in a new tab.
void OpenPage(const std::string& url);

// True once after each press of the browser's back button.
bool TakeBackPress();

// How long frames take: the time between animation frames, and the time the game spent in a
// frame it drew.
class FrameTimes {
 public:
  void Add(double startMs, double endMs, bool drawn);
  void Reset();
  // {"frames", "drawn", "firstFrameMs", "intervalMs": {...}, "workMs": {...}}
  std::string Json() const;

 private:
  std::vector<double> intervals_, work_;
  long frames_ = 0;
  double lastStartMs_ = -1, firstFrameMs_ = -1;
};

// The objects the exported questions read.
void SetGame(engine::World* world, engine::sdl::Window* window, FrameTimes* times);

}  // namespace cookie_web
