// Sanitizer builds only: a leak check at exit that reports our leaks and not the display's.
//
// SDL unloads its display drivers (X11, GL, D-Bus helpers) when it quits, before the leak
// check runs at exit; what they keep for the life of the process then shows up as leaks of
// "<unknown module>" that no suppression can name. These builds keep every library loaded to
// the end, and suppress leaks inside the system libraries we do not own, so a clean run exits
// 0 while a leak in our code is still reported. Normal builds contain none of this.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNEL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORNEL_ASAN 1
#endif

#ifdef VORNEL_ASAN

extern "C" {

// Replaces the C library's: nothing is unloaded, so every leak keeps a module name.
int dlclose(void* handle) {
  (void)handle;
  return 0;
}

// Read by the leak checker before LSAN_OPTIONS' own suppressions file, if any.
const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n"
         "leak:libdbus\n"
         "leak:libfontconfig\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libGLX\n"
         "leak:libGL.so\n"
         "leak:libEGL\n"
         "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n";
}

}  // extern "C"

#endif
