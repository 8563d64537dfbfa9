// Built into every program that links the desktop backend when it is built with sanitizers.
// SDL's video and input start-up loads the session-bus library, which keeps a buffer it never
// frees when no session bus is running (a desktop without dbus-daemon, a bare Xvfb). That is
// the library's own allocation, not ours: leak checking stays on for everything else. Where no
// speech-dispatcher answers, libspeechd's spd_open2 leaves a message it formatted with glib
// (through vasprintf, which the app itself never calls) unfreed, once per run.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:vasprintf\n";
}
