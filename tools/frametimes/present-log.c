// LD_PRELOAD shim: logs the time of each image the GL driver puts to the X server (one per presented frame).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
// Shared by both hooks and opened at the first logged image; if opening fails it stays null and
// the next image tries again.
static FILE* out;
static void stamp(const char* what) {
    // Line buffering hands each finished line on at once, so a killed program still leaves its
    // log.
    if (!out) { const char* p = getenv("PRESENT_LOG"); out = fopen(p ? p : "/dev/null", "w"); if (!out) return; setvbuf(out, NULL, _IOLBF, 0); }
    struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    fprintf(out, "%s %.6f\n", what, t.tv_sec + t.tv_nsec * 1e-9);
}
int XPutImage(Display* d, Drawable w, GC gc, XImage* i, int a, int b, int c, int e, unsigned int f, unsigned int g) {
    static int (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
    // RTLD_NEXT skips this shim's own definition; a plain lookup could find it again and recurse.
    if (!real) real = dlsym(RTLD_NEXT, "XPutImage");
    // Width and height must both exceed 64, so a 64 by 64 image passes through unlogged.
    if (f > 64 && g > 64) stamp("put");
    return real(d, w, gc, i, a, b, c, e, f, g);
}
Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* i, int a, int b, int c, int e, unsigned int f, unsigned int g, Bool s) {
    static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    if (!real) real = dlsym(RTLD_NEXT, "XShmPutImage");
    if (f > 64 && g > 64) stamp("shm");
    return real(d, w, gc, i, a, b, c, e, f, g, s);
}
