#pragma once
// Rasters of SVG pictures kept on disk between runs, so that a start (and the first visit of a
// screen) reads pixels instead of rasterising them: the title's background alone takes 12 ms to
// rasterise and well under 1 ms to read.
//
// An entry is named by a hash of the picture file's text, its length and the raster's size (with
// a salt naming the rasteriser, so a new SDL_image does not reuse old pixels). It holds a header
// (format, size, the key, a hash of the pixels) and the RGBA pixels. Entries are written by a
// thread of their own, to a temporary file renamed into place; one that does not check out when
// read (cut short, overwritten, of another format) is ignored and removed, and written anew once
// the picture has been rasterised again. The folder is kept under a size limit by removing the
// entries written longest ago.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::sdl {

// The rasters' folder, of the game named by SetAppNames (app_names.h): the folder its cache folder
// variable names, else $XDG_CACHE_HOME/<folder>, else ~/.cache/<folder>, each with "rasters"
// inside; empty when none of them is known.
std::filesystem::path DefaultRasterCacheFolder();

class RasterDiskCache {
 public:
  // `salt` names what made the pixels; entries made with another salt are not found.
  RasterDiskCache(std::filesystem::path folder, std::string salt, uintmax_t maxBytes = 64u << 20);
  // Finishes the writes asked for.
  ~RasterDiskCache();
  RasterDiskCache(const RasterDiskCache&) = delete;
  RasterDiskCache& operator=(const RasterDiskCache&) = delete;

  // The key of a picture's text; computed once per picture.
  uint64_t KeyOf(std::string_view pictureText) const;
  // RGBA pixels, w * h * 4 bytes, rows from the top; nothing when the entry is missing or damaged.
  std::optional<std::vector<uint8_t>> Read(uint64_t key, size_t textLength, int w, int h);
  // Queues the pixels for writing (the call does not wait for the disk).
  void Write(uint64_t key, size_t textLength, int w, int h, std::vector<uint8_t> pixels);
  // Waits until the queued writes are on disk (tests, and before the game quits).
  void Flush();

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path EntryPath(uint64_t key, size_t textLength, int w, int h) const;

 private:
  struct Job {
    uint64_t key;
    size_t textLength;
    int w, h;
    std::vector<uint8_t> pixels;
  };
  void Run();
  void WriteEntry(const Job& job);
  void KeepUnderLimit();

  std::filesystem::path folder_;
  std::string salt_;
  uintmax_t maxBytes_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool writing_ = false, stopping_ = false;
  std::thread writer_;  // started by the first write
  bool scanned_ = false;  // the folder's size, known from the writer's first look
  uintmax_t folderBytes_ = 0;
  bool toldCannotWrite_ = false;
};

// A 64-bit hash of bytes, eight at a time (fast enough to check 1.5 MB of pixels in about 0.2 ms).
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 0);

}  // namespace engine::sdl
