// Under LeakSanitizer the GL driver's one-off allocations (Mesa, LLVM, X11 and the libraries they
// load) show up as leaks of unknown modules once SDL has unloaded the driver, and would turn the
// game's exit status to 1 at quit. The game and the test program (which builds this file too) keep
// those libraries loaded so the reports name them, and leave them out: they are not ours. The sound
// file library's leak on malformed files is left out the same way.
#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGL.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libEGL.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"
           // libsndfile loses its Vorbis decoder state when it gives up on a malformed OGG file;
           // the tests feed it such files on purpose, and the leak is inside the libraries. The
           // stack often ends inside libvorbis, which is built without frame pointers.
           "leak:libsndfile.so\n"
           "leak:libvorbis.so\n";
}

namespace {

struct KeepDriversLoaded {
    KeepDriversLoaded() {
        for (const char* library : {"libGL.so.1", "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
    }
};
const KeepDriversLoaded keepDriversLoaded;

}  // namespace

#endif
