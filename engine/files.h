#pragma once
// File access for the game: the persistent data folder and whole-file reads and writes.
// Writes replace a file atomically (temporary file, sync, rename), so a crash never leaves half a file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The persistent data folder, of the game named by SetAppNames (app_names.h): the folder its data
// folder variable names, else $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>; empty when no
// home folder is known at all (no HOME, and an account without one) or no name was handed in.
std::filesystem::path DefaultDataFolder();
// $HOME, else the account's home folder; empty when neither is known.
std::filesystem::path HomeFolder();

// Files larger than this are not read: nothing the game reads comes near it, and reading a huge
// file whole would take the memory a phone or a browser tab does not have.
inline constexpr std::uintmax_t kMaxReadBytes = 64u << 20;
// The same for a file the game saved itself (progress, stores): those stay a few kB.
inline constexpr std::uintmax_t kMaxSavedFileBytes = 4u << 20;
// The whole file, or nothing. When `why` is given it says why a file that is there could not be
// read ("is a folder", "cannot be read: Permission denied", "is larger than 64 MB") and is left
// empty when there is no file at all: a store tells a missing file (start anew) from one it must
// not save over.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* why = nullptr,
                                    std::uintmax_t maxBytes = kMaxReadBytes);
// A file opened for reading only when it is a regular file, as ReadFile reads: a pipe or a device
// in the place of a picture, a font, a sound or a cache entry would block the start or never end.
// Null otherwise, with the reason in `why` as ReadFile gives it (empty when there is no file).
struct FileCloser {
  void operator()(std::FILE* f) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
FileHandle OpenRegularFile(const std::filesystem::path& file, std::string* why = nullptr);
// Returns false (and logs) when the file could not be written; the old file then stays as it was.
// Inside a SaveBatch the file may be put in place a little later (see there).
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);
// True when the latest save of this file failed, also one that failed only when a SaveBatch put it
// in place after WriteFileAtomic had returned.
bool LastSaveFailed(const std::filesystem::path& file);

// Saves in a folder that does not outlive the run (the simulator's own temporary folder, a test's):
// while one of these lives, a save below `folder` still replaces its file whole (a temporary file
// renamed into place, so a process killed at any moment leaves the old file or the new one) but
// does not wait for the disk to sync it. Only a power cut could tell, and it would find the folder
// gone anyway. The game's own data folder is never marked.
class UnsyncedFolder {
 public:
  explicit UnsyncedFolder(std::filesystem::path folder);
  ~UnsyncedFolder();
  UnsyncedFolder(const UnsyncedFolder&) = delete;
  UnsyncedFolder& operator=(const UnsyncedFolder&) = delete;

 private:
  std::string folder_;
};
// Where a folder that does not outlive the run goes: $TMPDIR when it is set, else the system's
// memory-backed /dev/shm when it is there and writable (nothing to wait for, not even a journal),
// else the system's temporary folder. Empty when there is none.
std::filesystem::path ScratchRoot();
// The saves this process synced to the disk so far (the others went to unsynced folders).
std::uint64_t SyncedSaves();

// The saves of one frame. While a batch is open on this thread, a save of the same file as the
// save just before it takes that one's place: the stores that save after every change (several
// reminders scheduled at a start, a score saved twice) cost one sync, not one each. Each save's
// bytes are written to its temporary file at once, so running out of room or permission is still
// reported by WriteFileAtomic; the last one is synced and renamed into place before a save of any
// other file (the files reach the disk in the order they were saved, never a mix that was not
// there), before the file is read or set aside, at FlushHeldSave(), and when the batch closes.
// A process killed meanwhile has the file as it was before that frame's saves of it.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
};
// Puts a save a batch holds back in place now (before something outside the game relies on it).
void FlushHeldSave();
// An advisory lock on a data folder, held for as long as the object lives (the operating system
// drops it when the process dies, however it dies). A second holder, in this process or another,
// is refused: two games saving into one folder would overwrite each other's progress.
class FolderLock {
 public:
  // Nothing, with the reason in `why`, when the folder is held already or cannot be used. A lock
  // file this process cannot open (another user's, a folder, a link, a pipe) is replaced by one of
  // its own. A folder in which no file can be made is not refused: nobody can save there anyway.
  // The holder removes the temporary files that writes cut short by a kill left behind.
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string* why);
  // True when no file can be made in the folder and none could be locked (so none is held).
  bool readOnly() const { return fd_ < 0; }
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};
// The lock file's name in the data folder: "<folder>.lock" of the game's names.
std::string FolderLockName();

// Whether a small file can be written into the folder now (it is removed again): false for a
// read-only or a full one, where nothing the game saves would be kept.
bool FolderTakesWrites(const std::filesystem::path& folder);

// The file:// address of a file, its path made absolute and every byte but letters, digits, "/"
// and "-._~" percent-encoded, so that a folder named with "#", "?", "%" or a space still names the
// file and not a part of the page or a query.
std::string FileUri(const std::filesystem::path& file);

// Called after WriteFileAtomic or SetAside has changed a file (the browser build copies the
// data folder into the browser's storage then). One hook; an empty one clears it.
void SetFileChangedHook(std::function<void(const std::filesystem::path&)> hook);
// Where the data folder is written on to a storage of its own after each change (the browser's),
// a write-back that failed is reported here (true): the files were written, but progress is not
// being kept. It stays so for the rest of the run; false is for a new run in the same process.
void SetStorageFailed(bool failed);
bool StorageFailed();
// Moves a damaged file out of the way ("name.damaged-N") so that it is kept for inspection.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);
// Keeps `bytes` (a file as it was read, of which a part could not be used) under the next free
// name of that form, leaving the file itself in place.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine
