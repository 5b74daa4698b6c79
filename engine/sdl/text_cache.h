#pragma once
// Text drawn with SDL_ttf. The font is found at run time (DejaVu Sans from Debian's
// fonts-dejavu-core); rendered lines are kept as textures by string, pixel size and weight and
// tinted when drawn, so a colour fade does not render anything anew. Unused ones are dropped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/picture_cache.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

enum class TextAlign { Left, Center, Right };

// The font file for bold or regular text: the file the game's font variable names (AppNames) when
// it is set, else DejaVu Sans as fontconfig
// matches it (its own fallback where DejaVu is missing); in the browser, the packed DejaVu Sans.
std::optional<std::filesystem::path> FindFont(bool bold);

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  void BeginFrame(uint64_t frame);
  // White text (to be tinted) of that pixel size, wrapped at wrapWidth pixels when positive;
  // nullptr for empty text or when no font is available (reported once).
  // With an outline of that many pixels: the ring round the letters alone, as wide as the text plus
  // twice the outline each way, to be drawn centred under the text.
  const TextureView* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                         int outline = 0);
  // The largest pixel size, at most pixelSize, at which the text fits on one line of maxWidth pixels.
  int FittingSize(const std::string& text, int pixelSize, bool bold, int maxWidth);
  bool hasFont() const { return !fontFiles_[0].empty() || !fontFiles_[1].empty(); }
  size_t liveTextures() const { return texts_.size(); }
  int framesToKeepUnused = 120;

 private:
  TTF_Font* Font(int pixelSize, bool bold, int outline = 0);
  using Key = std::tuple<std::string, int, bool, int, int, int>;
  struct Entry {
    TextureView view;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::string fontFiles_[2];  // regular, bold
  // by pixel size, weight and outline: SDL_ttf keeps the outline with the font
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::map<Key, Entry> texts_;
  // Sizes found by FittingSize, by text, size asked for, boldness and width: measuring a text
  // shapes it again, and a label that shrinks to fit is drawn with every frame that shows it.
  std::map<std::tuple<std::string, int, bool, int>, int> fitted_;
  uint64_t frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace engine::sdl
