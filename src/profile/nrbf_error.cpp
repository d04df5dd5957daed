/*
 * Builds the message with its byte offset and keeps kind and offset separately.
 */
#include "profile/nrbf_error.h"

namespace torchward {

NrbfError::NrbfError(NrbfErrorKind kind, const std::string& what, std::size_t offset)
    : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"),
      kind_(kind),
      offset_(offset) {}

}  // namespace torchward
