#pragma once

#include <mutex>
#include <string>
#include <type_traits>

namespace torchward::engine {

// A shared library opened the first time one of its functions is looked up, not when the
// program starts: for the libraries the game reaches only later, if at all, through functions
// of its own standing in for theirs, so that loading them does not hold up the first frame.
// Safe to use from several threads; the library stays open for the life of the process.
class LazyLibrary {
 public:
  explicit LazyLibrary(std::string soname) : soname_(std::move(soname)) {}

  // The library's function of that name, or null when the library cannot be opened or has no
  // such function; either is logged as an error.
  template <typename Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  void* FindSymbol(const char* name);

  std::string soname_;
  std::once_flag opening_;
  void* handle_ = nullptr;
};

// The one LazyLibrary of the process for that name.
template <const char* Soname>
LazyLibrary& SharedLibrary() {
  static LazyLibrary library(Soname);
  return library;
}

// The real function behind a stand-in, looked up once: Standin is the stand-in itself, which
// has the real function's type, and Soname names the library to look in.
template <auto Standin, const char* Soname>
std::remove_pointer_t<decltype(Standin)>* RealFunction(const char* name) {
  using Function = std::remove_pointer_t<decltype(Standin)>;
  static Function* const found = SharedLibrary<Soname>().template Find<Function>(name);
  return found;
}

}  // namespace torchward::engine
