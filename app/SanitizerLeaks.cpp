// In the sanitizer build, libsndfile's own leak when it gives up on a malformed OGG file would turn
// the game's exit status to 1 at quit. The leak is inside the library, so it is left out here, as
// the test program leaves it out in tests/support/GraphicsDriverLeaks.cpp.
#if defined(__SANITIZE_ADDRESS__)

// The stack often ends inside libvorbis, which is built without frame pointers.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsndfile.so\nleak:libvorbis.so\n"; }

#endif
