// first_paint CMD ARGS...: starts CMD under the current $DISPLAY and prints, in ms after the
// fork, when its first top-level window was mapped, when something was first drawn into it (the
// first DAMAGE report after mapping) and when it first showed a picture (the first damage after
// which the window's pixels are not all one colour: a window that is only cleared, or mapped
// with a background, does not count), then kills it. The fork's own time (CLOCK_MONOTONIC) goes
// to stderr, to line up with what the program itself logs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static double now_ms(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }
// True when the window holds more than one colour.
static int shows_picture(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width <= 0 || a.height <= 0) return 0;
  XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return 0;
  unsigned long first = XGetPixel(img, 0, 0) & 0xffffff;
  int varied = 0;
  for (int y = 0; y < a.height && !varied; y += 3)
    for (int x = 0; x < a.width; x += 3)
      if ((XGetPixel(img, x, y) & 0xffffff) != first) { varied = 1; break; }
  XDestroyImage(img);
  return varied;
}
static int ignore_errors(Display* d, XErrorEvent* e) { (void)d; (void)e; return 0; }
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 2;
  int ev, er;
  if (!XDamageQueryExtension(d, &ev, &er)) return 3;
  XSetErrorHandler(ignore_errors);  // the window may go away while it is looked at
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  double t0 = now_ms();
  fprintf(stderr, "forked at %.2f ms (CLOCK_MONOTONIC)\n", t0);
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1, painted = -1, picture = -1;
  Window shown = 0;
  while (picture < 0 && now_ms() - t0 < 20000) {
    while (XPending(d)) {
      XEvent e; XNextEvent(d, &e);
      if (e.type == MapNotify && mapped < 0) {
        mapped = now_ms() - t0;
        shown = e.xmap.window;
        XDamageCreate(d, shown, XDamageReportNonEmpty);
      } else if (e.type == ev + XDamageNotify) {
        const double at = now_ms() - t0;
        XDamageNotifyEvent* de = (XDamageNotifyEvent*)&e;
        XDamageSubtract(d, de->damage, None, None);
        if (painted < 0) painted = at;
        if (shows_picture(d, shown)) { picture = at; break; }
      }
    }
    if (picture < 0) usleep(200);
  }
  printf("mapped %.1f ms, first paint %.1f ms, first picture %.1f ms\n", mapped, painted, picture);
  fflush(stdout);
  kill(-pid, SIGTERM);
  usleep(500000);
  kill(-pid, SIGKILL);
  waitpid(pid, NULL, 0);
  return 0;
}
