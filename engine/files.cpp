#include "engine/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/app_names.h"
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

std::mutex& StateMutex() {
  static std::mutex m;
  return m;
}
// Folders marked by UnsyncedFolder (absolute, normal form, ending in a separator); one may be
// marked twice.
std::vector<std::string>& UnsyncedFolders() {
  static std::vector<std::string> folders;
  return folders;
}
// Files whose latest save failed.
std::set<std::string>& FailedSaves() {
  static std::set<std::string> files;
  return files;
}
std::atomic<std::uint64_t> syncedSaves{0};
std::atomic<std::size_t> failedFiles{0};

std::string FolderKey(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  if (ec) absolute = folder;
  std::string key = absolute.lexically_normal().string();
  if (key.empty() || key.back() != '/') key += '/';
  return key;
}

bool NeedsSync(const fs::path& file) {
  std::lock_guard lock(StateMutex());
  if (UnsyncedFolders().empty()) return true;
  const std::string key = FolderKey(file);
  for (const std::string& folder : UnsyncedFolders())
    if (key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0) return false;
  return true;
}

void NoteResult(const fs::path& file, bool ok) {
  if (ok && failedFiles == 0) return;
  std::lock_guard lock(StateMutex());
  if (ok) FailedSaves().erase(file.string());
  else FailedSaves().insert(file.string());
  failedFiles = FailedSaves().size();
}

// A save whose bytes are in its temporary file, still open, waiting to be synced and renamed.
struct PendingSave {
  fs::path file;
  fs::path temp;
  int fd = -1;
};

// All of it, going on after a write a signal cut short; false when the rest could not be written.
bool WriteAll(int fd, const char* data, size_t size) {
  for (size_t written = 0; written < size;) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

void Discard(PendingSave& p) {
  ::close(p.fd);
  ::unlink(p.temp.c_str());
}

bool PutInPlace(PendingSave& p) {
  bool ok = true;
  if (NeedsSync(p.file)) {
    ok = ::fsync(p.fd) == 0;
    syncedSaves += ok;
  }
  ::close(p.fd);
  if (!ok || std::rename(p.temp.c_str(), p.file.c_str()) != 0) {
    ::unlink(p.temp.c_str());
    Log::Error("Can not write " + p.file.string());
    NoteResult(p.file, false);
    return false;
  }
  NoteResult(p.file, true);
  FileChanged(p.file);
  return true;
}

// The batch state of this thread: how many batches are open, and the save held back.
thread_local int openBatches = 0;
thread_local std::optional<PendingSave> held;

void FlushHeld() {
  if (!held) return;
  PendingSave p = std::move(*held);
  held.reset();
  PutInPlace(p);
}
void FlushHeldOf(const fs::path& file) {
  if (held && held->file == file) FlushHeld();
}
}  // namespace

UnsyncedFolder::UnsyncedFolder(fs::path folder) : folder_(FolderKey(folder)) {
  std::lock_guard lock(StateMutex());
  UnsyncedFolders().push_back(folder_);
}

UnsyncedFolder::~UnsyncedFolder() {
  std::lock_guard lock(StateMutex());
  auto& folders = UnsyncedFolders();
  if (auto it = std::find(folders.begin(), folders.end(), folder_); it != folders.end()) folders.erase(it);
}

std::uint64_t SyncedSaves() { return syncedSaves; }

fs::path ScratchRoot() {
  std::error_code ec;
  const char* tmpdir = std::getenv("TMPDIR");
  if ((!tmpdir || !*tmpdir) && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm";
  fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path() : temp;
}

bool LastSaveFailed(const fs::path& file) {
  if (failedFiles == 0) return false;
  std::lock_guard lock(StateMutex());
  return FailedSaves().count(file.string()) != 0;
}

SaveBatch::SaveBatch() { ++openBatches; }
SaveBatch::~SaveBatch() {
  if (--openBatches == 0) FlushHeld();
}

void FlushHeldSave() { FlushHeld(); }

void SetFileChangedHook(std::function<void(const fs::path&)> hook) { FileChangedHook() = std::move(hook); }

namespace {
std::atomic<bool> storageFailed{false};
}  // namespace

void SetStorageFailed(bool failed) { storageFailed = failed; }
bool StorageFailed() { return storageFailed; }

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Started with no HOME (a service, env -i): the account's own home, never the folder the game
  // happened to be started in.
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

fs::path DefaultDataFolder() {
  const AppNames& names = CurrentAppNames();
  if (const char* dir = GetEnvironment(names.dataFolderVariable)) return dir;
  if (names.folder.empty()) return {};
  if (const char* xdg = GetEnvironment("XDG_DATA_HOME")) return fs::path(xdg) / names.folder;
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / ".local/share" / names.folder;
}

std::string FolderLockName() {
  const std::string& folder = CurrentAppNames().folder;
  return (folder.empty() ? "data" : folder) + ".lock";
}

namespace {

// The file opened for reading when it is a regular one, with its size in `size`; -1 otherwise,
// with the reason in `why` ("is a folder", "cannot be read: ...") or, when there is no file at
// all, none. Opened without blocking, so a pipe in the file's place is not waited on, and looked
// at once open, so nothing put in its place between a look and the open is read.
int OpenToRead(const fs::path& file, std::string& why, std::uintmax_t& size) {
  why.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return -1;
    // Told by what is there when it can be seen (a folder or a socket that cannot be opened).
    std::error_code ec;
    const fs::file_type type = fs::status(file, ec).type();
    if (type == fs::file_type::directory) why = "is a folder";
    else if (!ec && type != fs::file_type::regular) why = "is not a regular file";
    else why = std::string("cannot be read: ") + std::strerror(error);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) why = std::string("cannot be read: ") + std::strerror(errno);
  // A folder opens for reading and reads as empty, which would pass for an empty file.
  else if (S_ISDIR(st.st_mode)) why = "is a folder";
  // A pipe or a device could block the start or never end.
  else if (!S_ISREG(st.st_mode)) why = "is not a regular file";
  if (!why.empty()) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& file, std::string* why, std::uintmax_t maxBytes) {
  FlushHeldOf(file);
  const auto fail = [&](std::string what) -> std::optional<std::string> {
    if (why) *why = std::move(what);
    return std::nullopt;
  };
  if (why) why->clear();
  std::string fault;
  std::uintmax_t size = 0;
  const int fd = OpenToRead(file, fault, size);
  if (fd < 0) return fail(std::move(fault));
  const auto tooLarge = [&] {
    ::close(fd);
    return fail("is larger than " + std::to_string(maxBytes >> 20) + " MB");
  };
  if (size > maxBytes) return tooLarge();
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
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void FileCloser::operator()(std::FILE* f) const {
  if (f) std::fclose(f);
}

FileHandle OpenRegularFile(const fs::path& file, std::string* why) {
  std::string fault;
  std::uintmax_t size = 0;
  const int fd = OpenToRead(file, fault, size);
  // A regular file never blocks; the readers that take the handle expect blocking reads.
  if (fd >= 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    fault = std::string("cannot be read: ") + std::strerror(errno);
  std::FILE* f = fd >= 0 && fault.empty() ? ::fdopen(fd, "rb") : nullptr;
  if (fd >= 0 && !f) {
    if (fault.empty()) fault = std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
  }
  if (why) *why = std::move(fault);
  return FileHandle(f);
}

bool WriteFileAtomic(const fs::path& file, const std::string& bytes) {
  // A held save of another file goes first: files reach the disk in the order they were saved.
  if (held && held->file != file) FlushHeld();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // A name of this write's own: two writers never share (and empty) one temporary file.
  static std::atomic<unsigned> serial{0};
  PendingSave save{file, file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)};
  save.fd = ::open(save.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (save.fd < 0 || !WriteAll(save.fd, bytes.data(), bytes.size())) {
    // A save of this file that a batch holds stays: the file gets that one.
    if (save.fd >= 0) Discard(save);
    Log::Error("Can not write " + file.string());
    NoteResult(file, false);
    return false;
  }
  if (openBatches == 0) return PutInPlace(save);
  if (held) Discard(*held);  // of this file: the newer save takes its place
  held = std::move(save);
  NoteResult(file, true);
  return true;
}

namespace {

// The lock file, opened without following a symbolic link in its place (which could make a file
// anywhere) and without waiting on a pipe. -1 with errno when it cannot be opened; a file that is
// not a regular one counts as unopenable (EINVAL).
int OpenLockFile(const fs::path& file) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    const int error = errno;
    // Another user's lock file (a run with sudo) locks as well opened for reading.
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) errno = error;
  }
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// A file in the lock file's place that this process cannot use: a folder, a link, a pipe, or one
// it may not open. Other errors (no folder at all) are reasons to stop.
bool Unopenable(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EISDIR || error == ELOOP ||
         error == ENXIO || error == EINVAL;
}

bool CannotWriteFolder(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Temporary files of writes that a kill cut short ("name.tmp-PID-N"). Only the holder of the
// folder's lock may remove them: nobody else is writing then.
void RemoveStaleTemporaries(const fs::path& folder) {
  static const std::regex temporary(R"(.+\.(tmp-\d+-\d+|new-\d+))");
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::error_code ignored;
    if (!e.is_regular_file(ignored) || e.is_symlink(ignored)) continue;
    if (!std::regex_match(e.path().filename().string(), temporary)) continue;
    if (fs::remove(e.path(), ignored)) Log::Info("Removed " + e.path().string() + ", left by a write that was cut short");
  }
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Acquire(const fs::path& folder, std::string* why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = folder / FolderLockName();
  const auto fail = [&](const std::string& what, int error) -> std::unique_ptr<FolderLock> {
    if (why) *why = what + ": " + std::strerror(error);
    return nullptr;
  };
  for (int attempt = 0; attempt < 4; ++attempt) {
    int fd = OpenLockFile(file);
    if (fd < 0 && !Unopenable(errno)) return fail("cannot use the data folder " + folder.string(), errno);
    if (fd < 0) {
      // Replaced by a file of our own, one game at a time (two that both replaced it would each
      // hold a lock on a file of their own). The folder's own lock is held only for this.
      const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) ::flock(dir, LOCK_EX);
      fd = OpenLockFile(file);  // another game may have replaced it meanwhile
      int error = errno;
      bool readOnly = false;
      if (fd < 0 && Unopenable(error)) {
        const fs::path fresh = file.string() + ".new-" + std::to_string(::getpid());
        ::unlink(fresh.c_str());
        fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        error = errno;
        if (fd < 0) {
          // No file can be made here: nobody can save in this folder, so there is nothing to
          // guard, and the game plays on what it can read.
          readOnly = CannotWriteFolder(error);
        } else {
          ::fchmod(fd, 0644);  // so that a game of another user can lock it too
          // A folder in its place is kept for a look; anything else is only a lock file.
          if (fs::is_directory(fs::symlink_status(file, ec))) SetAside(file);
          if (::rename(fresh.c_str(), file.c_str()) != 0) {
            error = errno;
            ::unlink(fresh.c_str());
            ::close(fd);
            fd = -1;
          }
        }
      }
      if (dir >= 0) ::close(dir);
      if (readOnly) return std::unique_ptr<FolderLock>(new FolderLock(-1));
      if (fd < 0) return fail("cannot replace the lock file " + file.string(), error);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) {
        if (why) {
          const std::string& title = CurrentAppNames().title;
          *why = "another " + (title.empty() ? "copy" : title) + " is using the data folder " + folder.string();
        }
        return nullptr;
      }
      return fail("cannot lock " + file.string(), error);
    }
    // The file locked must still be the one of that name: one replaced between the open and the
    // lock guards nothing.
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || ::lstat(file.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
      ::close(fd);
      continue;
    }
    // Readable by every user (a umask of 077 would make it 0600), so that another user's game
    // can lock it instead of replacing it.
    if (held.st_uid == ::geteuid() && (held.st_mode & 0444) != 0444) ::fchmod(fd, 0644);
    RemoveStaleTemporaries(folder);
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
  }
  return fail("cannot lock " + file.string(), EAGAIN);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderTakesWrites(const fs::path& folder) {
  // Named as a write's temporary file, so that one a kill leaves is removed like theirs.
  const fs::path probe = folder / (".write-check.tmp-" + std::to_string(::getpid()) + "-0");
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A block's worth: a full disk still takes an empty file.
  const std::string block(4096, '\n');
  bool ok = WriteAll(fd, block.data(), block.size());
  ok = ::close(fd) == 0 && ok;
  ::unlink(probe.c_str());
  return ok;
}

std::string FileUri(const fs::path& file) {
  const std::string path = fs::absolute(file).lexically_normal().string();
  std::string uri = "file://";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      uri += ch;
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      uri += code;
    }
  }
  return uri;
}

namespace {
std::optional<fs::path> FreeAsideName(const fs::path& file) {
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = file.string() + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
  }
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> SetAside(const fs::path& file) {
  FlushHeldOf(file);
  const auto aside = FreeAsideName(file);
  if (!aside) return std::nullopt;
  std::error_code ec;
  fs::rename(file, *aside, ec);
  if (ec) return std::nullopt;
  FileChanged(file);
  return aside;
}

std::optional<fs::path> KeepCopy(const fs::path& file, const std::string& bytes) {
  const auto aside = FreeAsideName(file);
  if (!aside || !WriteFileAtomic(*aside, bytes)) return std::nullopt;
  // In place at once: the next free name is looked for among the files there.
  FlushHeldOf(*aside);
  if (LastSaveFailed(*aside)) return std::nullopt;
  return aside;
}

}  // namespace engine
