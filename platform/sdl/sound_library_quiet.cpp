#include "platform/sdl/sound_library_quiet.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

// ALSA's error handler type (snd_lib_error_handler_t), declared here so the
// game needs no ALSA headers; ALSA itself is only there when OpenAL uses it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietSoundLibraries() {
  if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // ALSA prints a line for each missing card on its own; OpenAL loads the
  // same library later, so the handler set here is the one it reports to.
  // The library stays loaded for the rest of the run.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
}
