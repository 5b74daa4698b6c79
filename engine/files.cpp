#include "engine/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::function<void(const fs::path&)>& FileChangedHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}
void FileChanged(const fs::path& file) {
  if (FileChangedHook()) FileChangedHook()(file);
}
}  // namespace

void SetFileChangedHook(std::function<void(const fs::path&)> hook) { FileChangedHook() = std::move(hook); }

fs::path DefaultDataFolder() {
  if (const char* dir = std::getenv("COOKIE_CASCADE_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "cookie-cascade";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/cookie-cascade";
  return fs::current_path() / "cookie-cascade-data";
}

std::optional<std::string> ReadFile(const fs::path& file, std::string* why, std::uintmax_t maxBytes) {
  const auto fail = [&](std::string what) -> std::optional<std::string> {
    if (why) *why = std::move(what);
    return std::nullopt;
  };
  if (why) why->clear();
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) return fail(std::string("cannot be read: ") + ec.message());
  // A folder opens for reading and reads as empty, which would pass for an empty file.
  if (status.type() == fs::file_type::directory) return fail("is a folder");
  // A pipe or a device could block the start or never end.
  if (status.type() != fs::file_type::regular) return fail("is not a regular file");
  const auto tooLarge = [&] { return fail("is larger than " + std::to_string(maxBytes >> 20) + " MB"); };
  if (fs::file_size(file, ec) > maxBytes && !ec) return tooLarge();
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return fail(std::string("cannot be read: ") + std::strerror(error));
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return tooLarge();
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool WriteFileAtomic(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // A name of this write's own: two writers never share (and empty) one temporary file.
  static std::atomic<unsigned> serial{0};
  const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Can not write " + file.string());
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    Log::Error("Can not write " + file.string());
    return false;
  }
  FileChanged(file);
  return true;
}

std::unique_ptr<FolderLock> FolderLock::Acquire(const fs::path& folder, std::string* why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = folder / kFolderLockName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder in the lock file's place would keep the game from ever starting: it is moved aside.
  if (fd < 0 && errno == EISDIR && SetAside(file)) fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A lock file that is there locks as well opened for reading.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // None, and none can be made: nothing can be saved in this folder by anybody, so there is
    // nothing to guard. The game plays on what it can read.
    if (fd < 0 && fs::is_directory(folder, ec))
      return std::unique_ptr<FolderLock>(new FolderLock(-1));
  }
  if (fd < 0) {
    if (why) *why = "cannot use the data folder " + folder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (why)
      *why = error == EWOULDBLOCK ? "another Cookie Cascade is using the data folder " + folder.string()
                                  : "cannot lock " + file.string() + ": " + std::strerror(error);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<fs::path> SetAside(const fs::path& file) {
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = file.string() + ".damaged-" + std::to_string(n);
    if (fs::exists(aside)) continue;
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    FileChanged(file);
    return aside;
  }
  return std::nullopt;
}

}  // namespace engine
