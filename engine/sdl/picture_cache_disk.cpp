/*
 * Keeps rasters as files of a 40-byte header and raw pixels, and gives one back when its header
 * and pixel hash agree with the request. Write puts a job on a queue guarded by mutex_, and the
 * first job starts the thread of Run, which passes jobs one by one to WriteEntry; that calls
 * KeepUnderLimit when the folder has grown too large. Read works on the caller's thread and meets
 * the writer through the file system alone, where a rename puts a finished file in place. The
 * folder's byte count belongs to the writer thread and needs no lock.
 */
#include "engine/sdl/picture_cache_disk.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app_names.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'C', 'C', 'R', 'A', 'S', 'T', '1', '\n'};

// Written and read as raw memory, in the machine's own byte order; 8 + 2 * 4 + 3 * 8 = 40 bytes
// leave no padding.
struct Header {
  char magic[8];
  uint32_t w, h;
  uint64_t key, textLength, pixelHash;
};
static_assert(sizeof(Header) == 40);

uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Widened before multiplying, so the product is not cut to int. Callers first test that w and h
// are positive: a negative one would become a huge size.
size_t PixelBytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// A temporary file such as a.rgba.tmp-12-1 has the extension .tmp-12-1, so it is not taken for an
// entry.
bool IsEntry(const fs::path& p) { return p.extension() == ".rgba"; }

}  // namespace

uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The size is mixed in because the tail alone cannot tell one zero byte from two: both leave it
  // 0.
  uint64_t h = Mix(seed ^ (size * 0x9e3779b97f4a7c15ULL));
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h ^= word * 0x9e3779b97f4a7c15ULL;
    h = ((h << 31) | (h >> 33)) * 0xc2b2ae3d27d4eb4fULL;
  }
  uint64_t tail = 0;
  for (size_t j = 0; i + j < size; ++j) tail |= static_cast<uint64_t>(bytes[i + j]) << (8 * j);
  return Mix(h ^ tail);
}

fs::path DefaultRasterCacheFolder() {
  const AppNames& names = CurrentAppNames();
  if (const char* dir = GetEnvironment(names.cacheFolderVariable)) return fs::path(dir) / "rasters";
  if (names.folder.empty()) return {};
  if (const char* xdg = GetEnvironment("XDG_CACHE_HOME")) return fs::path(xdg) / names.folder / "rasters";
  if (const fs::path home = HomeFolder(); !home.empty()) return home / ".cache" / names.folder / "rasters";
  return {};
}

RasterDiskCache::RasterDiskCache(fs::path folder, std::string salt, uintmax_t maxBytes)
    : folder_(std::move(folder)), salt_(std::move(salt)), maxBytes_(maxBytes) {}

RasterDiskCache::~RasterDiskCache() {
  {
    // Set under the lock, so the writer cannot test stopping_, miss the change and then sleep
    // through the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

uint64_t RasterDiskCache::KeyOf(std::string_view text) const {
  return HashBytes(text.data(), text.size(), HashBytes(salt_.data(), salt_.size()));
}

fs::path RasterDiskCache::EntryPath(uint64_t key, size_t textLength, int w, int h) const {
  char name[96];
  std::snprintf(name, sizeof name, "%016" PRIx64 "-%zu-%dx%d.rgba", key, textLength, w, h);
  return folder_ / name;
}

std::optional<std::vector<uint8_t>> RasterDiskCache::Read(uint64_t key, size_t textLength, int w, int h) {
  if (folder_.empty() || w <= 0 || h <= 0) return std::nullopt;
  const fs::path file = EntryPath(key, textLength, w, h);
  // Only a regular file: anything may be put into a cache folder, and a pipe would hang the start.
  std::string why;
  const FileHandle f = OpenRegularFile(file, &why);
  if (!f && why.empty()) return std::nullopt;  // not written yet
  Header header{};
  // Sized by the request, not by the file's header, so a damaged header cannot decide how much
  // memory is taken.
  std::vector<uint8_t> pixels(PixelBytes(w, h));
  // A file that was refused leaves f null and counts as incomplete, so it is removed below. A
  // single byte after the pixels fails the entry too.
  const bool complete = f && std::fread(&header, sizeof header, 1, f.get()) == 1 &&
                        std::fread(pixels.data(), 1, pixels.size(), f.get()) == pixels.size() &&
                        std::fgetc(f.get()) == EOF;
  const bool sound = complete && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
                     header.w == static_cast<uint32_t>(w) && header.h == static_cast<uint32_t>(h) &&
                     header.key == key && header.textLength == textLength &&
                     header.pixelHash == HashBytes(pixels.data(), pixels.size());
  if (sound) return pixels;
  // Damaged: out of the way, so that the next raster of this picture is written in its place.
  Log::Info("Picture cache: " + file.filename().string() + " is damaged; it will be made again");
  std::error_code ec;
  fs::remove(file, ec);
  return std::nullopt;
}

void RasterDiskCache::Write(uint64_t key, size_t textLength, int w, int h, std::vector<uint8_t> pixels) {
  if (folder_.empty() || w <= 0 || h <= 0 || pixels.size() != PixelBytes(w, h)) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back({key, textLength, w, h, std::move(pixels)});
    // Started under the lock, so two first writes cannot start two threads; Run begins by waiting
    // for this lock.
    if (!writer_.joinable()) writer_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void RasterDiskCache::Flush() {
  std::unique_lock lock(mutex_);
  // Run takes a job off the queue before writing it, so an empty queue alone does not mean the
  // last file is finished. A write that failed counts as done.
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void RasterDiskCache::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, and every write done
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    WriteEntry(job);
    lock.lock();
    writing_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

void RasterDiskCache::WriteEntry(const Job& job) {
  std::error_code ec;
  // The first write counts what earlier runs left in the folder. A temporary file less than an
  // hour old may belong to another running game, so it stays.
  if (!scanned_) {
    scanned_ = true;
    fs::create_directories(folder_, ec);
    const auto now = fs::file_time_type::clock::now();
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
      std::error_code ignored;
      if (IsEntry(e.path())) {
        folderBytes_ += e.file_size(ignored);
      } else if (e.path().string().find(".tmp-") != std::string::npos &&
                 now - e.last_write_time(ignored) > std::chrono::hours(1)) {
        fs::remove(e.path(), ignored);  // left by a game that was killed while writing
      }
    }
  }
  const fs::path file = EntryPath(job.key, job.textLength, job.w, job.h);
  static std::atomic<unsigned> serial{0};
  // The process id and the serial keep two processes, or two caches in one process, out of each
  // other's temporary files.
  const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.w = static_cast<uint32_t>(job.w);
  header.h = static_cast<uint32_t>(job.h);
  header.key = job.key;
  header.textLength = job.textLength;
  header.pixelHash = HashBytes(job.pixels.data(), job.pixels.size());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f && std::fwrite(&header, sizeof header, 1, f) == 1 &&
            std::fwrite(job.pixels.data(), 1, job.pixels.size(), f) == job.pixels.size();
  // Buffered bytes may go out as late as this, so a full disk can first show in fclose.
  if (f && std::fclose(f) != 0) ok = false;
  // No sync: an entry that a crash leaves incomplete fails its check when read and is made again.
  if (ok) {
    uintmax_t replaced = fs::file_size(file, ec);
    if (ec) replaced = 0, ec.clear();  // a new entry
    fs::rename(temp, file, ec);
    ok = !ec;
    // A new 16 x 16 raster adds 40 + 1024 = 1064 bytes. The min keeps the unsigned count from
    // wrapping below zero.
    if (ok) folderBytes_ = folderBytes_ - std::min(replaced, folderBytes_) + sizeof header + job.pixels.size();
  }
  if (!ok) {
    fs::remove(temp, ec);
    if (!toldCannotWrite_) Log::Warning("Picture cache: cannot write into " + folder_.string());
    toldCannotWrite_ = true;
    return;
  }
  if (folderBytes_ > maxBytes_) KeepUnderLimit();
}

// Counts the folder afresh and removes the oldest entries first; with a limit of 64 MiB it stops
// at 48 MiB.
void RasterDiskCache::KeepUnderLimit() {
  struct Entry {
    fs::path path;
    fs::file_time_type written;
    uintmax_t bytes;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    std::error_code ignored;
    if (!IsEntry(e.path())) continue;
    entries.push_back({e.path(), e.last_write_time(ignored), e.file_size(ignored)});
    total += entries.back().bytes;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  // Down to three quarters, so that the folder is not trimmed again at every write.
  for (const Entry& e : entries) {
    if (total <= maxBytes_ / 4 * 3) break;
    std::error_code ignored;
    if (fs::remove(e.path, ignored)) total -= std::min(total, e.bytes);
  }
  folderBytes_ = total;
}

}  // namespace engine::sdl
