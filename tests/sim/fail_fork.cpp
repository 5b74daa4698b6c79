// Preloaded into the simulator by the job-start test: the Nth fork ($COOKIE_FAIL_FORK_AT) fails
// as it does when the system has no process left to give, and the others fork as usual.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern "C" pid_t fork() {
  using Fork = pid_t (*)();
  static const Fork real = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
  static int left = [] {
    const char* n = std::getenv("COOKIE_FAIL_FORK_AT");
    return n ? std::atoi(n) : 0;
  }();
  if (left > 0 && --left == 0) {
    errno = EAGAIN;
    return -1;
  }
  return real();
}
