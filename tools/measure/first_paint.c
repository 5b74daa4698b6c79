// first_paint CMD ARGS...: starts CMD under the current $DISPLAY and prints, in ms after the
// fork, when its first top-level window was mapped and when something was first drawn into it
// (the first DAMAGE report after mapping), then kills it.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static double now_ms(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 2;
  int ev, er;
  if (!XDamageQueryExtension(d, &ev, &er)) return 3;
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  double t0 = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1, painted = -1;
  while (painted < 0 && now_ms() - t0 < 20000) {
    while (XPending(d)) {
      XEvent e; XNextEvent(d, &e);
      if (e.type == MapNotify && mapped < 0) {
        mapped = now_ms() - t0;
        XDamageCreate(d, e.xmap.window, XDamageReportNonEmpty);
      } else if (e.type == ev + XDamageNotify) {
        XDamageNotifyEvent* de = (XDamageNotifyEvent*)&e;
        XDamageSubtract(d, de->damage, None, None);
        painted = now_ms() - t0;
        break;
      }
    }
    if (painted < 0) usleep(200);
  }
  printf("mapped %.1f ms, first paint %.1f ms\n", mapped, painted);
  fflush(stdout);
  kill(-pid, SIGTERM);
  usleep(500000);
  kill(-pid, SIGKILL);
  waitpid(pid, NULL, 0);
  return 0;
}
