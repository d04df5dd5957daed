#pragma once

#include <cstddef>

namespace torchward {

// The server's own limits, apart from the title's rules: how many requests a minute a ticket
// and a peer address may make, how large a body may be, how many connections are served at
// once (each kept-alive connection holds its thread while it is open).
struct ServerLimits {
  int TicketRequestsPerMinute = 100;
  int AddressRequestsPerMinute = 300;
  std::size_t MaxBodyBytes = std::size_t{1} << 20;
  int Threads = 32;
};

}  // namespace torchward
