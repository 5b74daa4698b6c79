#pragma once
// Pictures as textures, rasterised at the size they are drawn. An SVG is read once and rasterised
// on first use for each pixel size it needs, so the first frame only pays for what it shows and a
// phone of any density gets sharp pieces. A size that keeps being asked for gets its own exact
// raster; sizes that change every frame (a popup growing in) borrow the nearest raster, or get one
// from a coarse ladder of sizes, within a per-frame budget of rasterised pixels. Rasters that have
// not been used for a while are freed.
//
// Small rasters share a few large atlas textures (each with a one-texel border copied from its
// edge, so that scaled drawing samples as it would from a texture of its own): drawing changes
// texture far less often, which is what costs most on a GPU, and most of all on a software one.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Resources;
}

namespace engine::sdl {

// A picture's pixels: `width` x `height` texels at (x, y) of `texture`, which is
// textureWidth x textureHeight (the same as the picture's unless it sits in an atlas).
struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int x = 0, y = 0;
  int textureWidth = 0, textureHeight = 0;
};

class RasterDiskCache;

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, Resources& resources);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // SVG rasters are looked for there before rasterising, and written there after (nullptr: none).
  // The cache must outlive this object.
  void SetDiskCache(RasterDiskCache* disk) { disk_ = disk; }
  // What names the rasteriser in the disk cache's keys (SDL_image's version and our own way of
  // sizing and converting).
  static std::string RasteriserName();

  // Starts a frame: the budget is renewed and long-unused rasters are freed.
  void BeginFrame(uint64_t frame);
  // New rasters all at once, on several threads: while collecting (a first look at a frame), Get
  // notes each raster it would make and gives nothing for it; RasteriseNoted then makes them
  // together and says whether there were any, and the frame looked at again finds them made (and
  // decides just as it would have without the first look).
  void BeginCollecting();
  bool RasteriseNoted();
  // A texture for drawing the picture at about `width` x `height` pixels; nullptr when the picture
  // is missing or unreadable (logged once).
  const TextureView* Get(const std::string& sprite, float width, float height);
  // The picture's own size in picture units (100 a world unit); zero when unknown.
  Vec2 PictureSize(const std::string& sprite);

  // Pixels that may be rasterised in one frame beyond what must be drawn at all. Counted in
  // pixels, not time, so that a screenshot run repeats exactly.
  long pixelBudget = 160 * 1024;
  int framesToKeepUnused = 600;
  // Rasters up to atlasLargest() in both directions go into atlas pages of atlasSize() squared, at
  // most atlasPageLimit() of them: for a GPU, which wants few large pages, 4 of 1024 holding
  // rasters up to 256; for SDL's software renderer, which keeps each page as a whole surface in
  // memory however little it holds (and loses little to a few more texture changes), 16 of 512
  // holding rasters up to 126, larger ones in textures of their own size.
  int atlasLargest() const { return atlasLargest_; }
  int atlasSize() const { return atlasSize_; }
  int atlasPageLimit() const { return atlasPages_; }

  struct Stats {
    long rasters = 0;          // rasters made since the start (read from disk or rasterised)
    long rastersFromDisk = 0;  // of those, read from the disk cache
    long long rasterPixels = 0;
    size_t liveTextures = 0;  // rasters alive (in the atlas or on their own)
    size_t liveBytes = 0;     // texture memory: atlas pages and rasters of their own
    size_t atlasPages = 0;
  };
  Stats stats() const;

 private:
  struct Raster {
    int w = 0, h = 0;
    TextureView view;
    uint64_t lastUsed = 0;
    int page = -1;  // atlas page, or -1 for a texture of its own
  };
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int live = 0;  // rasters on it
    uint64_t lastUsed = 0;
  };
  struct Picture {
    bool looked = false, missing = false, failed = false, isSvg = false;
    std::string path;
    std::string svg;        // the file's text, for rasterising at new sizes
    std::optional<uint64_t> diskKey;
    Vec2 size;
    std::vector<Raster> rasters;
    std::vector<std::pair<int, int>> askedLastFrame, askedThisFrame;
    uint64_t askedFrame = 0;
  };
  Picture& Look(const std::string& sprite);
  Raster* Rasterise(Picture& p, const std::string& sprite, int w, int h);
  // An RGBA32 surface of the picture at w x h: from the disk cache, else from the SVG (and then
  // written to the cache). Sets *fromDisk.
  SDL_Surface* SvgSurface(Picture& p, int w, int h, std::vector<uint8_t>& pixels, bool* fromDisk);
  Raster* Find(Picture& p, int w, int h);
  // The pixels of a raster made ahead by RasteriseNoted, taken out; false when there is none.
  bool TakeMade(const std::string& sprite, int w, int h, std::vector<uint8_t>& pixels, bool* fromDisk);
  Raster* Nearest(Picture& p, int w, int h);
  void Free(Raster& r);
  // Places a w x h surface (RGBA32) in the atlas; false when it does not fit.
  bool Pack(SDL_Surface* surface, Raster& r);
  bool PackOn(int page, int w, int h, int& x, int& y);
  void ClearPage(int page);

  SDL_Renderer* renderer_;
  Resources& resources_;
  std::map<std::string, Picture> pictures_;
  std::vector<Page> pages_;
  uint64_t frame_ = 0;
  long budgetLeft_ = 0;
  RasterDiskCache* disk_ = nullptr;
  long rasters_ = 0, rastersFromDisk_ = 0;
  long long rasterPixels_ = 0;
  int maxTexture_ = 4096;
  int atlasSize_ = 1024, atlasPages_ = 4, atlasLargest_ = 256;
  bool collecting_ = false;
  long budgetBeforeCollecting_ = 0;
  struct Noted {
    std::string sprite;
    int w = 0, h = 0;
  };
  std::vector<Noted> noted_;
  struct Made {
    std::vector<uint8_t> pixels;  // RGBA, w * h * 4
    bool fromDisk = false;
  };
  std::map<std::tuple<std::string, int, int>, Made> made_;
};

// The rows of a raster w x h in the bands it is rasterised in, one at a time or side by side: a
// large picture (the title's background) in up to eight bands of at least 64 rows, a small one
// whole. Fixed by the size alone, so a raster has the same pixels however it was made.
int RasterBands(int w, int h);
// RGBA pixels of an SVG at w x h, its bands rasterised on several threads; empty when it cannot
// be read or has no viewBox to cut bands from (then rasterising it whole is left to the caller).
std::vector<uint8_t> RasteriseSvgInBands(const std::string& svg, int w, int h);
// Band k of a raster made in bands, into its rows of `pixels` (RGBA, w * h * 4); false when it
// cannot be rasterised.
bool RasteriseBand(const std::string& svg, int w, int h, int k, uint8_t* pixels);

// Rewrites an SVG's root element so that it renders at exactly w x h pixels, stretched when the
// proportions differ (SDL_image's SVG reader keeps proportions otherwise). Empty when the text has
// no root element or no viewBox. With `rows` given, only the rows from `top` on: the same picture
// with its view box cut to them (a band of a raster made in bands).
std::string SvgAtSize(const std::string& svg, int w, int h, int top = 0, int rows = -1);

}  // namespace engine::sdl
