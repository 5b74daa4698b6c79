/*
 * Turns a picture's name and a size in pixels into a texture ready to draw, and rasterises SVG
 * files at the sizes really asked for. Get is the centre: Look reads the file once, Find and
 * Nearest search the rasters already made, and Rasterise makes a new one through SvgSurface and
 * places it with Pack on a shared atlas page or in a texture of its own. BeginFrame must come
 * first in each frame, since the pixel budget, the record of sizes and the ageing of rasters all
 * depend on its frame number. BeginCollecting and RasteriseNoted allow a first look at a frame
 * that only notes what it needs, which threads then prepare together.
 */
#include "engine/sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <regex>
#include <system_error>
#include <thread>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/file_source.h"
#include "engine/sdl/picture_cache_disk.h"

namespace engine::sdl {

namespace {

// End of the start tag that begins at `from` (the '>' outside quotes), or npos.
size_t TagEnd(const std::string& s, size_t from) {
  // Holds the quote character that is open, or 0 outside quotes. Only the same character closes
  // it, so a '>' or an apostrophe inside a double-quoted value does not end the tag.
  char quote = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string::npos;
}

// Rounds a drawn size up to whole pixels, from 1 to maxValue; zero, negative and NaN sizes give 1.
// The 0.01 absorbs float noise: 100.005 gives 100, while 100.02 gives 101.
int Ceil(float v, int maxValue) {
  if (!(v > 0)) return 1;
  return std::clamp(static_cast<int>(std::ceil(v - 0.01f)), 1, maxValue);
}

// Runs job(0) to job(n - 1), on a few threads of their own besides this one where there are.
void RunAll(int n, const std::function<void(int)>& job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  for (int i = 0; i < n; ++i) job(i);
#else
  // Every thread claims its next index from this one counter, so each job runs exactly once
  // however unevenly the work falls.
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int i = next++; i < n; i = next++) job(i);
  };
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // The calling thread works too, hence the 1 taken off: 5 jobs on 4 cores start 3 threads. An
  // unknown core count is reported as 0 and ends up as no extra thread.
  const int extra = std::clamp(std::min(n, cores) - 1, 0, 7);
  std::vector<std::thread> threads;
  for (int t = 0; t < extra; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the jobs left are done here
    }
  }
  work();
  // The threads use `next`, `work` and `job` by reference, so they must all have ended before this
  // returns. It also means that callers can read the results at once.
  for (auto& t : threads) t.join();
#endif
}

// The four numbers of a viewBox value.
bool ParseViewBox(const std::string& value, double box[4]) {
  const char* at = value.c_str();
  for (int i = 0; i < 4; ++i) {
    while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
    char* end = nullptr;
    box[i] = std::strtod(at, &end);
    if (end == at) return false;
    at = end;
  }
  // A width or height of zero or less is refused, because SvgAtSize derives the units per row from
  // it.
  return box[2] > 0 && box[3] > 0;
}

// 17 significant digits bring a double back exactly when it is read again, so the edges of
// neighbouring bands do not drift apart through rounding in the text.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

}  // namespace

// Below 65536 pixels a raster stays whole. Above that a band has about 64 rows, with 8 bands at
// most: 256x256 gives 4, 1024x1024 gives 8, and a flat 2000x40 still gives 1.
int RasterBands(int w, int h) {
  if (static_cast<long>(w) * h < 64 * 1024) return 1;
  return std::clamp(h / 64, 1, 8);
}

// Draws band k of the raster into its own rows of `pixels`, which must hold the whole w * h * 4
// bytes. Each band starts where the one before ends: 450 rows in 7 bands start at 0, 64, 128, 192,
// 257 and so on, the last ending at 450. As no row belongs to two bands, threads can fill one
// buffer without a lock.
bool RasteriseBand(const std::string& svg, int w, int h, int k, uint8_t* pixels) {
  const int bands = RasterBands(w, h);
  const int top = h * k / bands, rows = h * (k + 1) / bands - top;
  const std::string band = SvgAtSize(svg, w, h, top, rows);
  SDL_Surface* s = nullptr;
  if (!band.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
    s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
  }
  if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  // A surface of another size would leave rows unfilled or run past the band, so it counts as a
  // failure. The copy goes row by row because a surface's pitch may be wider than w * 4.
  const bool ok = s && s->w == w && s->h == rows;
  if (ok)
    for (int y = 0; y < rows; ++y)
      std::memcpy(pixels + static_cast<size_t>(top + y) * w * 4, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(w) * 4);
  if (s) SDL_FreeSurface(s);
  return ok;
}

// Gives tightly packed RGBA rows, or an empty vector when the text cannot be resized or any band
// fails; SvgSurface then falls back to rasterising the picture whole. The first test is made
// before the pixels are allocated and any thread starts.
std::vector<uint8_t> RasteriseSvgInBands(const std::string& svg, int w, int h) {
  if (SvgAtSize(svg, w, h).empty()) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  std::atomic<bool> ok{true};
  RunAll(RasterBands(w, h), [&](int k) {
    if (!RasteriseBand(svg, w, h, k, pixels.data())) ok = false;
  });
  if (!ok) pixels.clear();
  return pixels;
}

// Rewrites the root tag so that the picture fills exactly w by h pixels, or, when `rows` is not
// negative, only the strip of `rows` rows from `top`. An empty result means that there is no
// usable svg tag or view box. Several threads call this at once, which the regexes allow: they are
// constant and initialised once.
std::string SvgAtSize(const std::string& svg, int w, int h, int top, int rows) {
  size_t start = std::string::npos;
  for (size_t at = svg.find("<svg"); at != std::string::npos; at = svg.find("<svg", at + 4)) {
    const char next = at + 4 < svg.size() ? svg[at + 4] : 0;
    // The character after "<svg" must end the tag's name, so that an element whose name merely
    // begins with svg is passed over.
    if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>') {
      start = at;
      break;
    }
  }
  if (start == std::string::npos) return {};
  const size_t end = TagEnd(svg, start);
  if (end == std::string::npos) return {};
  std::string tag = svg.substr(start + 4, end - start - 4);
  static const std::regex viewBox(R"(\sviewBox\s*=)");
  if (!std::regex_search(tag, viewBox)) return {};
  // The old attributes are removed because a repeated attribute would make the tag ambiguous. The
  // leading \s keeps names such as stroke-width intact, where a hyphen comes before "width".
  static const std::regex sizing(R"(\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))");
  tag = std::regex_replace(tag, sizing, "");
  std::string band;
  if (rows >= 0) {
    // The view box cut to the band's rows, at the whole raster's scale.
    static const std::regex box(R"re(\sviewBox\s*=\s*("([^"]*)"|'([^']*)'))re");
    std::smatch m;
    double b[4];
    if (rows <= 0 || h <= 0 || !std::regex_search(tag, m, box) || !ParseViewBox(m[2].matched ? m[2].str() : m[3].str(), b))
      return {};
    tag = std::regex_replace(tag, box, "");
    // View box units per raster row, worked out before `h` becomes the band's height below. With a
    // view box of 0 0 24 24 and h = 480 it is 0.05, so 60 rows from row 240 become the view box 0
    // 12 24 3.
    const double perRow = b[3] / h;
    band = " viewBox=\"" + Number(b[0]) + " " + Number(b[1] + top * perRow) + " " + Number(b[2]) + " " +
           Number(rows * perRow) + "\"";
    h = rows;
  }
  std::string out;
  out.reserve(svg.size() + 128);
  out.append(svg, 0, start + 4);
  out += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
  out += band;
  out += tag;
  out.append(svg, end, std::string::npos);
  return out;
}

PictureCache::PictureCache(SDL_Renderer* renderer, Resources& resources) : renderer_(renderer), resources_(resources) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return;
  // A limit of 0 means that the renderer states none, so the default stays.
  if (info.max_texture_width > 0 && info.max_texture_height > 0)
    maxTexture_ = std::min({maxTexture_, info.max_texture_width, info.max_texture_height});
  // With its border a picture of 126 takes 128 texels, so a 512 page still holds four by four of
  // the largest.
  if (info.flags & SDL_RENDERER_SOFTWARE) atlasSize_ = 512, atlasPages_ = 16, atlasLargest_ = 126;
}

PictureCache::~PictureCache() {
  // Rasters go first, because Free looks up the page of a packed one. Free destroys only textures
  // that belong to a single raster; the pages' textures are destroyed after that, once each. The
  // renderer must still exist here.
  for (auto& [name, p] : pictures_)
    for (auto& r : p.rasters) Free(r);
  for (auto& page : pages_)
    if (page.texture) SDL_DestroyTexture(page.texture);
}

// Leaves the raster in its picture's list with a null texture; the caller must erase it from
// there, as BeginFrame does.
void PictureCache::Free(Raster& r) {
  if (r.page >= 0) {
    // Its place stays taken until the page empties (or is cleared to make room).
    Page& page = pages_[static_cast<size_t>(r.page)];
    if (--page.live == 0) page.shelves.clear();
  } else if (r.view.texture) {
    SDL_DestroyTexture(r.view.texture);
  }
  r.view.texture = nullptr;
  r.page = -1;
}

// Finds a place of w by h on one page, in rows called shelves that fill from left to right. A
// height of 40 accepts shelves from 40 to 52 high, so that low pictures do not waste tall shelves.
// x and y are set only when this returns true.
bool PictureCache::PackOn(int index, int w, int h, int& x, int& y) {
  Page& page = pages_[static_cast<size_t>(index)];
  // The first shelf tall enough, and not much taller, with room left; else a new shelf.
  for (Shelf& shelf : page.shelves)
    if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.x + w <= atlasSize_) {
      x = shelf.x;
      y = shelf.y;
      shelf.x += w;
      return true;
    }
  const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
  if (top + h > atlasSize_) return false;
  page.shelves.push_back({top, h, w});
  x = 0;
  y = top;
  return true;
}

// Empties a page for reuse but keeps its texture. It erases rasters from the pictures' lists, so
// any Raster pointer held across a call that may lead here (Rasterise, through Pack) can be stale
// afterwards.
void PictureCache::ClearPage(int index) {
  for (auto& [name, p] : pictures_) {
    for (auto& r : p.rasters)
      if (r.page == index) r.view.texture = nullptr;  // gone with the page's contents
    std::erase_if(p.rasters, [](const Raster& r) { return !r.view.texture; });
  }
  pages_[static_cast<size_t>(index)].shelves.clear();
  pages_[static_cast<size_t>(index)].live = 0;
}

// Copies the surface into an atlas page and points the raster's view at it. It tries the existing
// pages first, then a new page, then clearing an old one. False means that Rasterise must give the
// raster a texture of its own.
bool PictureCache::Pack(SDL_Surface* s, Raster& r) {
  const int w = s->w, h = s->h;
  if (w > atlasLargest_ || h > atlasLargest_) return false;
  const int pw = w + 2, ph = h + 2;  // with the border
  int page = -1, x = 0, y = 0;
  for (size_t i = 0; i < pages_.size() && page < 0; ++i)
    if (PackOn(static_cast<int>(i), pw, ph, x, y)) page = static_cast<int>(i);
  if (page < 0 && static_cast<int>(pages_.size()) < atlasPages_) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, atlasSize_, atlasSize_);
    if (!t) return false;
    // Left uncleared: every raster is written with its border, and drawing samples no further
    // than the border, so the rest of a page is never seen. Clearing a 1024 page cost the first frame 5 ms.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages_.push_back({t, {}, 0, frame_});
    page = static_cast<int>(pages_.size()) - 1;
    PackOn(page, pw, ph, x, y);
  }
  if (page < 0) {
    // Every page is full: start again on the one with the fewest pictures left on it, but never
    // on one drawn from in this frame or the last (what is queued still points into it).
    for (size_t i = 0; i < pages_.size(); ++i)
      if (pages_[i].lastUsed + 1 < frame_ && (page < 0 || pages_[i].live < pages_[static_cast<size_t>(page)].live))
        page = static_cast<int>(i);
    if (page < 0) return false;
    ClearPage(page);
    if (!PackOn(page, pw, ph, x, y)) return false;
  }
  // The raster with its edge copied one texel outwards.
  std::vector<uint32_t> px(static_cast<size_t>(pw) * ph);
  for (int j = 0; j < ph; ++j) {
    // Linear filtering at the picture's rim also reads the texel beyond it, which would otherwise
    // belong to a neighbour on the page. Clamping repeats the edge there: for h = 10, rows 0 and 1
    // both copy source row 0, and rows 10 and 11 both copy row 9.
    const int sy = std::clamp(j - 1, 0, h - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
    for (int i = 0; i < pw; ++i) px[static_cast<size_t>(j) * pw + i] = row[std::clamp(i - 1, 0, w - 1)];
  }
  Page& p = pages_[static_cast<size_t>(page)];
  const SDL_Rect at{x, y, pw, ph};
  if (SDL_UpdateTexture(p.texture, &at, px.data(), pw * 4) != 0) return false;
  ++p.live;
  r.page = page;
  r.view = {p.texture, w, h, x + 1, y + 1, atlasSize_, atlasSize_};
  return true;
}

void PictureCache::BeginFrame(uint64_t frame) {
  frame_ = frame;
  budgetLeft_ = pixelBudget;
  made_.clear();  // made ahead for the last frame and not taken after all
  // Ageing walks over every raster, so it runs only on each 60th frame; an unused raster may
  // therefore outlive framesToKeepUnused by up to 59 frames.
  if (frame % 60 != 0) return;
  for (auto& [name, p] : pictures_) {
    for (auto& r : p.rasters)
      if (r.lastUsed + static_cast<uint64_t>(framesToKeepUnused) < frame_) Free(r);
    std::erase_if(p.rasters, [](const Raster& r) { return !r.view.texture; });
  }
}

PictureCache::Picture& PictureCache::Look(const std::string& sprite) {
  Picture& p = pictures_[sprite];
  if (p.looked) return p;
  // Set before anything can fail, so a missing or unreadable file is looked for and reported only
  // once.
  p.looked = true;
  const auto file = resources_.FindPicture(sprite);
  if (!file) {
    p.missing = true;
    Log::Warning("Missing picture: " + sprite);
    return p;
  }
  p.path = file->string();
  p.isSvg = file->extension() == ".svg";
  // An SVG is only read as text here, and its rasters wait until Get knows a size. A bitmap is
  // decoded and uploaded at once, as a single raster at its own size.
  if (p.isSvg) {
    if (auto text = ReadFile(*file)) p.svg = std::move(*text);
    else p.failed = true;
    p.size = resources_.PictureSize(sprite);
  } else if (SDL_RWops* rw = OpenFileSource(*file); SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr) {
    Raster r;
    r.w = s->w;
    r.h = s->h;
    r.view = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, 0, 0, s->w, s->h};
    SDL_FreeSurface(s);
    if (r.view.texture) {
      SDL_SetTextureBlendMode(r.view.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(r.view.texture, SDL_ScaleModeLinear);
      p.rasters.push_back(r);
      p.size = {static_cast<float>(r.w), static_cast<float>(r.h)};
    } else {
      p.failed = true;
    }
  } else {
    p.failed = true;
  }
  if (p.failed) Log::Error("Cannot read picture " + p.path + ": " + SDL_GetError());
  return p;
}

Vec2 PictureCache::PictureSize(const std::string& sprite) {
  Picture& p = Look(sprite);
  return p.size;
}

PictureCache::Raster* PictureCache::Find(Picture& p, int w, int h) {
  for (auto& r : p.rasters)
    if (r.w == w && r.h == h) return &r;
  return nullptr;
}

PictureCache::Raster* PictureCache::Nearest(Picture& p, int w, int h) {
  // The smallest raster that covers the size (drawn smaller it stays sharp), else the largest.
  Raster* best = nullptr;
  // With rasters of 50, 120 and 200 square, asking for 100 gives 120, and asking for 300 gives 200
  // from the second loop. The result is null only when the picture has no raster.
  for (auto& r : p.rasters)
    if (r.w >= w && r.h >= h && (!best || r.w * r.h < best->w * best->h)) best = &r;
  if (best) return best;
  for (auto& r : p.rasters)
    if (!best || r.w * r.h > best->w * best->h) best = &r;
  return best;
}

std::string PictureCache::RasteriserName() {
  // Raise when the way an SVG becomes pixels here changes (SvgAtSize, the conversion to RGBA), so
  // that rasters kept by an older build are not drawn.
  constexpr int kRasterising = 2;  // 2: large rasters in bands
  // The version of the library loaded at run time, not of the headers built against, so replacing
  // the library alone changes the name too.
  const SDL_version* v = IMG_Linked_Version();
  return "SDL_image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) +
         ", rasterising " + std::to_string(kRasterising);
}

// Gives the picture's pixels as an RGBA32 surface, which the caller frees, or null. The surface
// may point straight into `pixels` without owning them, so the caller must keep that vector alive
// and unchanged until the surface is freed.
SDL_Surface* PictureCache::SvgSurface(Picture& p, int w, int h, std::vector<uint8_t>& pixels, bool* fromDisk) {
  *fromDisk = false;
  pixels.clear();
  if (disk_ && !p.diskKey) p.diskKey = disk_->KeyOf(p.svg);
  // Made ahead for this frame, else kept on disk, else rasterised now in bands.
  if (!TakeMade(p.path, w, h, pixels, fromDisk) && disk_) {
    if (auto cached = disk_->Read(*p.diskKey, p.svg.size(), w, h)) {
      pixels = std::move(*cached);
      *fromDisk = true;
    }
  }
  if (pixels.empty()) pixels = RasteriseSvgInBands(p.svg, w, h);
  if (!pixels.empty()) {
    if (!*fromDisk && disk_) disk_->Write(*p.diskKey, p.svg.size(), w, h, pixels);
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  }
  // Reached only when rasterising in bands gave nothing. Text that SvgAtSize can rewrite is drawn
  // whole at w by h; otherwise SDL_image scales it and keeps the proportions, so the surface may
  // come out at another size.
  const std::string sized = SvgAtSize(p.svg, w, h);
  SDL_Surface* s = nullptr;
  if (!sized.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
    s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
  }
  if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = converted;
  }
  // Kept only at the size asked for: a cached raster must be what rasterising would give.
  if (s && disk_ && s->w == w && s->h == h) {
    std::vector<uint8_t> copy(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      std::memcpy(copy.data() + static_cast<size_t>(y) * w * 4, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(w) * 4);
    disk_->Write(*p.diskKey, p.svg.size(), w, h, std::move(copy));
  }
  return s;
}

PictureCache::Raster* PictureCache::Rasterise(Picture& p, const std::string& sprite, int w, int h) {
  // During the first look nothing is made: the size is noted once and null goes back, so Get shows
  // an older raster or nothing.
  if (collecting_) {
    // Counted as made, so that the first look decides as the second will.
    budgetLeft_ -= static_cast<long>(w) * h;
    const bool known = std::any_of(noted_.begin(), noted_.end(), [&](const Noted& n) {
      return n.sprite == sprite && n.w == w && n.h == h;
    });
    if (!known) noted_.push_back({sprite, w, h});
    return nullptr;
  }
  std::vector<uint8_t> pixels;  // what a surface read from the disk cache points into
  bool fromDisk = false;
  SDL_Surface* s = SvgSurface(p, w, h, pixels, &fromDisk);
  Raster r;
  r.w = w;
  r.h = h;
  if (s && !Pack(s, r)) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      r.view = {t, s->w, s->h, 0, 0, s->w, s->h};
    }
  }
  if (!r.view.texture) {
    Log::Error("Cannot rasterise picture " + sprite + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    // From now on Get returns null for this picture at every size, so the error is not logged
    // again each frame.
    p.failed = true;
    return nullptr;
  }
  SDL_FreeSurface(s);
  budgetLeft_ -= static_cast<long>(w) * h;  // the same either way, so that frames repeat exactly
  ++rasters_;
  if (fromDisk) ++rastersFromDisk_;
  rasterPixels_ += static_cast<long long>(w) * h;
  // Added only after packing, since Pack may clear a page and erase rasters from this same list.
  // The pointer returned holds until the list next changes.
  p.rasters.push_back(r);
  return &p.rasters.back();
}

const TextureView* PictureCache::Get(const std::string& sprite, float width, float height) {
  if (sprite.empty()) return nullptr;
  Picture& p = Look(sprite);
  if (p.missing || p.failed) return nullptr;
  // Stamps both the raster and its page with this frame: the first keeps BeginFrame from dropping
  // the raster, the second keeps Pack from clearing a page that is being drawn from.
  auto use = [this](Raster* r) -> const TextureView* {
    if (!r) return nullptr;
    r->lastUsed = frame_;
    if (r->page >= 0) pages_[static_cast<size_t>(r->page)].lastUsed = frame_;
    return &r->view;
  };
  if (!p.isSvg) return p.rasters.empty() ? nullptr : use(&p.rasters.front());

  const int w = Ceil(width, maxTexture_), h = Ceil(height, maxTexture_);
  // On the first request in a new frame, this frame's list becomes last frame's. If the picture
  // was not asked for in the frame just before, the old list says nothing about steadiness and is
  // dropped.
  if (p.askedFrame != frame_) {
    if (p.askedFrame + 1 == frame_) p.askedLastFrame.swap(p.askedThisFrame);
    else p.askedLastFrame.clear();
    p.askedThisFrame.clear();
    p.askedFrame = frame_;
  }
  const std::pair<int, int> key{w, h};
  if (std::find(p.askedThisFrame.begin(), p.askedThisFrame.end(), key) == p.askedThisFrame.end())
    p.askedThisFrame.push_back(key);

  if (Raster* r = Find(p, w, h)) return use(r);
  if (p.rasters.empty()) return use(Rasterise(p, sprite, w, h));  // something must show
  const long pixels = static_cast<long>(w) * h;
  // An exact raster is made only for a size asked for in two frames running, so a picture that is
  // growing does not leave one raster behind per frame.
  const bool steady = std::find(p.askedLastFrame.begin(), p.askedLastFrame.end(), key) != p.askedLastFrame.end();
  if (steady && pixels <= budgetLeft_) return use(Rasterise(p, sprite, w, h));

  // A size in motion: a nearby raster drawn a little smaller does.
  Raster* nearest = Nearest(p, w, h);
  // Asked for 100 by 100, a raster from 100 to 151 on each side will do; a larger one would waste
  // texels and shimmer when shrunk.
  const bool close = nearest->w >= w && nearest->h >= h && nearest->w <= w * 3 / 2 + 1 && nearest->h <= h * 3 / 2 + 1;
  if (close) return use(nearest);
  // Otherwise a raster from the ladder of sizes (steps of 2^(1/4)) that covers this one.
  const int longest = std::max(w, h);
  // For a longest side of 100, 4 * log2(100) is 26.6, so step 27 gives 2^6.75 = 107.6 and a raster
  // 108 long. Squares from 91 to 107 all share it, so a zoom makes few rasters. The 1e-4 keeps an
  // exact step such as 64 from moving up to the next.
  const float step = std::ceil(4.f * std::log2(static_cast<float>(longest)) - 1e-4f);
  const float scale = std::pow(2.f, step / 4.f) / static_cast<float>(longest);
  const int lw = Ceil(w * scale, maxTexture_), lh = Ceil(h * scale, maxTexture_);
  if (Raster* r = Find(p, lw, lh)) return use(r);
  if (static_cast<long>(lw) * lh <= budgetLeft_)
    if (Raster* r = Rasterise(p, sprite, lw, lh)) return use(r);
  return use(Nearest(p, w, h));  // looked up again: making room may have dropped rasters
}

// Starts the first look, after BeginFrame and before the frame is drawn for real. The budget is
// saved because Rasterise spends it while only noting.
void PictureCache::BeginCollecting() {
  collecting_ = true;
  budgetBeforeCollecting_ = budgetLeft_;
  noted_.clear();
}

// Ends the first look and prepares what it noted, for TakeMade to hand out when the frame is drawn
// again; false means that nothing was noted. Some may go unused: a new picture asked for at 44 and
// then 40 notes both, but the second look makes 44 and finds it close enough for 40. BeginFrame
// drops such leftovers.
bool PictureCache::RasteriseNoted() {
  collecting_ = false;
  budgetLeft_ = budgetBeforeCollecting_;
  if (noted_.empty()) return false;
  struct Work {
    Picture* picture;
    // Points into noted_, which must therefore stay unchanged until the results are stored below.
    const Noted* noted;
    Made made;
  };
  std::vector<Work> work;
  for (const Noted& n : noted_) {
    Picture& p = Look(n.sprite);
    if (!p.isSvg || p.missing || p.failed) continue;
    Work job{&p, &n, {}};
    // Kept ones first (a read, well under a millisecond each); the rest are rasterised together.
    if (disk_) {
      if (!p.diskKey) p.diskKey = disk_->KeyOf(p.svg);
      if (auto cached = disk_->Read(*p.diskKey, p.svg.size(), n.w, n.h)) job.made = {std::move(*cached), true};
    }
    work.push_back(std::move(job));
  }
  // Every band of every picture side by side.
  std::vector<std::pair<size_t, int>> bands;
  for (size_t i = 0; i < work.size(); ++i) {
    if (work[i].made.fromDisk) continue;
    const Noted& n = *work[i].noted;
    if (SvgAtSize(work[i].picture->svg, n.w, n.h).empty()) continue;  // rasterised whole when drawn
    // Each buffer gets its full size before any thread starts, so the bands write into memory that
    // no longer moves.
    work[i].made.pixels.assign(static_cast<size_t>(n.w) * n.h * 4, 0);
    for (int k = 0, count = RasterBands(n.w, n.h); k < count; ++k) bands.emplace_back(i, k);
  }
  // One flag per picture, atomic because bands of the same picture may fail on different threads.
  std::vector<std::atomic<bool>> failed(work.size());
  RunAll(static_cast<int>(bands.size()), [&](int j) {
    const auto [i, k] = bands[static_cast<size_t>(j)];
    const Noted& n = *work[i].noted;
    if (!RasteriseBand(work[i].picture->svg, n.w, n.h, k, work[i].made.pixels.data())) failed[i] = true;
  });
  for (size_t i = 0; i < work.size(); ++i) {
    if (failed[i] || work[i].made.pixels.empty()) continue;  // rasterised again when drawn, and reported then
    made_[{work[i].picture->path, work[i].noted->w, work[i].noted->h}] = std::move(work[i].made);
  }
  noted_.clear();
  return true;
}

// Hands over prepared pixels once, moving them out and erasing the entry. The fromDisk flag goes
// with them, so SvgSurface does not write back what was just read from the disk.
bool PictureCache::TakeMade(const std::string& path, int w, int h, std::vector<uint8_t>& pixels, bool* fromDisk) {
  const auto it = made_.find({path, w, h});
  if (it == made_.end()) return false;
  pixels = std::move(it->second.pixels);
  *fromDisk = it->second.fromDisk;
  made_.erase(it);
  return true;
}

PictureCache::Stats PictureCache::stats() const {
  Stats s;
  s.rasters = rasters_;
  s.rastersFromDisk = rastersFromDisk_;
  s.rasterPixels = rasterPixels_;
  // Packed rasters count as live textures but add no bytes of their own, because each page is
  // counted whole, at 4 bytes per texel, however full it is.
  for (const auto& [name, p] : pictures_)
    for (const auto& r : p.rasters) {
      ++s.liveTextures;
      if (r.page < 0) s.liveBytes += static_cast<size_t>(r.view.width) * r.view.height * 4;
    }
  s.atlasPages = pages_.size();
  s.liveBytes += pages_.size() * static_cast<size_t>(atlasSize_) * atlasSize_ * 4;
  return s;
}

}  // namespace engine::sdl
