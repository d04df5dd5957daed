#pragma once

#include <string>
#include <string_view>

namespace torchward {

// What the backend stores keep of a session ticket: its SHA-256 in hex. A ticket is 256 random
// bits, so no salt or slow hash is needed, and a copy of a store holds nothing that signs in.
std::string SessionTicketDigest(std::string_view ticket);

}  // namespace torchward
