#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace torchward {

// Why a profile file was refused. The holder keeps a damaged file aside, but simply replaces
// a well-formed graph that holds something other than a profile.
enum class NrbfErrorKind {
  kMalformed,    // the bytes are not a well-formed object graph, or the profile is damaged
  kNotAProfile,  // a well-formed graph whose root is not a UserData record
};

// The one error the profile file reader throws. The message says what was wrong and ends
// with the byte offset where the reader found it.
class NrbfError : public std::runtime_error {
 public:
  NrbfError(NrbfErrorKind kind, const std::string& what, std::size_t offset);

  NrbfErrorKind Kind() const { return kind_; }
  std::size_t Offset() const { return offset_; }

 private:
  NrbfErrorKind kind_;
  std::size_t offset_;
};

}  // namespace torchward
