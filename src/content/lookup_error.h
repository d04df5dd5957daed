#pragma once

#include <stdexcept>
#include <string>

namespace torchward {

// A catalogue lookup that must find exactly one record found none or several. Content files
// are written so this cannot happen; when it does, the step that asked catches it, logs it
// and is abandoned, so a content fault never crashes the game or deals a wrong record.
class LookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace torchward
