/*
 * Looks ALSA up at run time instead of linking to it, and swaps its error printer for an empty
 * function.
 */
#include "desktop/quiet_alsa.h"

#include <dlfcn.h>

namespace korvana::desktop {
namespace {

// ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void drop_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silence_alsa_messages() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA: nothing of it can print
  // A library without this symbol is left with the handler it has.
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(drop_message);
}

}  // namespace korvana::desktop
