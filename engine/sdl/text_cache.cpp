/*
 * Finds a font file for regular and for bold text and turns strings into white SDL textures that
 * are kept for reuse. The constructor settles the two files; Get looks for a finished texture and
 * otherwise renders one with a font from Font, which opens a size, weight and outline when first
 * asked for it. FittingSize measures through the same fonts. Get stamps what it returns with the
 * frame number last given to BeginFrame, and BeginFrame drops textures by that stamp.
 */
#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#ifdef COOKIE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/app_names.h"
#include "engine/log.h"
#include "engine/sdl/file_source.h"

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

// DejaVu Sans where Debian installs it (fonts-dejavu-core), in that weight or (`eitherWeight`)
// the other one.
std::optional<fs::path> DebianFont(bool bold, bool eitherWeight) {
  // The wanted weight stands first, so the loop reaches the other one only with `eitherWeight` and
  // only when the first file is missing.
  const char* names[] = {bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", bold ? "DejaVuSans.ttf" : "DejaVuSans-Bold.ttf"};
  for (int i = 0; i < (eitherWeight ? 2 : 1); ++i) {
    const fs::path file = fs::path("/usr/share/fonts/truetype/dejavu") / names[i];
    // With an error code a missing folder counts as no file; the overload without one could throw.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

#ifdef COOKIE_HAVE_FONTCONFIG
// DejaVu Sans in that weight: at Debian's place, else the file fontconfig chooses (the font
// where it is installed elsewhere, else the closest scalable font the machine's configuration
// names in its place). Debian's place first: fontconfig reads the machine's whole font
// configuration when it starts, some 10 ms before the first frame.
std::optional<fs::path> MatchFont(bool bold) {
  if (auto file = DebianFont(bold, false)) return file;
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
  if (!pattern) return std::nullopt;
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to come before FcFontMatch, which expects a pattern already filled in
  // by the configuration and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<fs::path> file;
  FcChar8* name = nullptr;
  // The name belongs to `match`, so it is copied into a path before the match is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch && name) {
    std::error_code ec;
    if (fs::is_regular_file(reinterpret_cast<const char*>(name), ec)) file = fs::path(reinterpret_cast<const char*>(name));
  }
  if (match) FcPatternDestroy(match);
  return file;
}
#else
// Where there is no fontconfig (the browser), the font is packed at Debian's path.
std::optional<fs::path> MatchFont(bool bold) { return DebianFont(bold, true); }
#endif

}  // namespace

std::optional<fs::path> FindFont(bool bold) {
  // A variable that names no regular file is passed over without a message, and the search goes on
  // as if it were unset.
  if (const char* env = GetEnvironment(CurrentAppNames().fontVariable)) {
    std::error_code ec;
    if (fs::is_regular_file(env, ec)) return fs::path(env);
  }
  return MatchFont(bold);
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  // After a failure here ttfReady_ stays false: Get then returns nullptr and FittingSize hands
  // back the size it was asked for, at most 512.
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  if (auto f = FindFont(false)) fontFiles_[0] = f->string();
  if (auto f = FindFont(true)) fontFiles_[1] = f->string();
  if (!hasFont()) {
    const std::string& variable = CurrentAppNames().fontVariable;
    Log::Error(
        "No font found for the game's text: install DejaVu Sans (Debian package fonts-dejavu-core, "
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)" +
        (variable.empty() ? std::string() : " or point " + variable + " at a .ttf file") +
        ". Text will not be drawn.");
  }
}

// The textures belong to the renderer, so the cache has to go before it does. Fonts are closed
// before TTF_Quit, which takes down the library they live in.
TextCache::~TextCache() {
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.view.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

void TextCache::BeginFrame(uint64_t frame) {
  frame_ = frame;
  // The sweep runs on every 30th frame only. With 120 frames to keep, a texture last used in frame
  // 5 is due after frame 125 and goes in frame 150.
  if (frame % 30 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Added on the left, not subtracted on the right: frame_ - 120 would wrap round to a huge
    // unsigned number in the first frames and drop everything.
    if (it->second.lastUsed + static_cast<uint64_t>(framesToKeepUnused) < frame_) {
      SDL_DestroyTexture(it->second.view.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
  const auto key = std::make_tuple(pixelSize, bold, outline);
  // A font that failed to open is stored as nullptr and found here as well, so its error is logged
  // once for each key and not with every text.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // When only one weight was found, its file serves both.
  const std::string& file = !fontFiles_[bold ? 1 : 0].empty() ? fontFiles_[bold ? 1 : 0] : fontFiles_[bold ? 0 : 1];
  SDL_RWops* rw = file.empty() ? nullptr : OpenFileSource(file);
  // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once when opening
  // fails.
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f && !file.empty()) Log::Error("Cannot open font " + file + ": " + TTF_GetError());
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;
  return f;
}

int TextCache::FittingSize(const std::string& text, int pixelSize, bool bold, int maxWidth) {
  pixelSize = std::min(pixelSize, 512);
  if (!ttfReady_ || !hasFont()) return pixelSize;
  auto key = std::make_tuple(text, pixelSize, bold, maxWidth);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  if (fitted_.size() >= 4096) fitted_.clear();  // a countdown's every second would pile up
  // The reference stays good while Font runs, since that touches another map. The key is moved
  // from here and must not be used below.
  int& fitted = fitted_[std::move(key)];
  // Each pass shrinks by at least one pixel, so the loop ends, at size 1 even if that is still too
  // wide. For 200 pixels, a text 300 wide at size 40 goes to 40 * 200 / 300 = 26; if it then
  // measures 203, to 25.
  while (pixelSize > 1) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= maxWidth) break;
    // Widths grow about in step with the size; the loop mends the rounding of hinted glyphs.
    pixelSize = std::max(1, std::min(pixelSize - 1, pixelSize * maxWidth / w));
  }
  fitted = pixelSize;
  return pixelSize;
}

const TextureView* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                                  int outline) {
  if (text.empty() || pixelSize <= 0 || !ttfReady_ || !hasFont()) return nullptr;
  pixelSize = std::min(pixelSize, 512);
  outline = std::clamp(outline, 0, 64);
  const bool multiline = wrapWidth > 0 || text.find('\n') != std::string::npos;
  // Wrap width and alignment make no difference to a single line, so they are set to 0 and the
  // same word asked for left and centred shares one texture.
  const Key key{text, pixelSize, bold, multiline ? std::max(wrapWidth, 0) : 0, multiline ? static_cast<int>(align) : 0, outline};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.view;
  }
  TTF_Font* font = Font(pixelSize, bold, outline);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = nullptr;
  if (multiline) {
    // The alignment is a setting of the shared font, so it is set again before each wrapped
    // rendering.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
  } else {
    s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Entry e;
  e.view = {t, s->w, s->h, 0, 0, s->w, s->h};
  e.lastUsed = frame_;
  SDL_FreeSurface(s);
  // A failed texture is not stored, so the next call renders the text again.
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Map entries do not move when others are added, so the pointer holds until BeginFrame drops
  // this entry or the cache is destroyed.
  return &(texts_[key] = e).view;
}

}  // namespace engine::sdl
