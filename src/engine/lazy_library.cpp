/*
 * Opens a shared library on the first symbol lookup and resolves names in it.
 */
#include "engine/lazy_library.h"

#include <dlfcn.h>

#include "engine/log.h"

namespace torchward::engine {

void* LazyLibrary::FindSymbol(const char* name) {
  // A failed open uses up the flag too: later lookups return null without trying or logging again.
  std::call_once(opening_, [this] {
    handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      const char* why = dlerror();
      Log::Error("Cannot load " + soname_ + ": " + (why ? why : "unknown reason"));
    }
  });
  if (handle_ == nullptr) {
    return nullptr;
  }
  void* found = dlsym(handle_, name);
  if (found == nullptr) {
    Log::Error(soname_ + " has no function " + name);
  }
  return found;
}

}  // namespace torchward::engine
