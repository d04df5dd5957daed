#include "platform/sdl/quiet_sound_library.h"

#include <dlfcn.h>

namespace torchward::sdl {
namespace {

// ALSA's error handler takes printf-style arguments; this one reads none of them.
void DropMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                 const char* /*format*/, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void QuietSoundLibrary::Silence() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  // The handle stays open for the life of the process: closing it could unload the library,
  // and the copy SDL loads next would have its default handler back. SDL opening the same
  // name gets this copy.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) {
    return;
  }
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(DropMessage);
  }
}

}  // namespace torchward::sdl
