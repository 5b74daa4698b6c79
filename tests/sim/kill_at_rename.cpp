// Preloaded into the simulator by the kill test: kills the process at the Nth rename onto a file
// named $COOKIE_KILL_FILE ("cookie.dat" when unset; $COOKIE_KILL_AT_RENAME), just before it or just
// after it ($COOKIE_KILL_WHEN=before|after), the two moments a save can be cut. With
// $COOKIE_RENAME_LOG set, the name of every file renamed onto is appended to that file, one a
// line, so the test knows how many renames a run makes.
#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  static int left = [] {
    const char* n = std::getenv("COOKIE_KILL_AT_RENAME");
    return n ? std::atoi(n) : 0;
  }();
  static const bool after = [] {
    const char* w = std::getenv("COOKIE_KILL_WHEN");
    return w && std::strcmp(w, "after") == 0;
  }();
  static const char* const target = [] {
    const char* f = std::getenv("COOKIE_KILL_FILE");
    return f && *f ? f : "cookie.dat";
  }();
  static const char* const log = std::getenv("COOKIE_RENAME_LOG");
  const char* slash = std::strrchr(to, '/');
  const char* name = slash ? slash + 1 : to;
  if (log && *log)
    if (std::FILE* out = std::fopen(log, "a")) {
      std::fprintf(out, "%s\n", name);
      std::fclose(out);
    }
  const bool save = std::strcmp(name, target) == 0;
  const bool now = save && left > 0 && --left == 0;
  if (now && !after) std::raise(SIGKILL);
  const int result = real(from, to);
  if (now) std::raise(SIGKILL);
  return result;
}
