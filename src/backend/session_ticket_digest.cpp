/*
 * Hashes a ticket with SHA-256 through libsodium and returns the 32 bytes as 64 lowercase hex
 * characters.
 */
#include "backend/session_ticket_digest.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace torchward {

std::string SessionTicketDigest(std::string_view ticket) {
  // Returns 1 when libsodium is already initialised, so only a negative value is a failure.
  if (sodium_init() < 0) {
    throw std::runtime_error("libsodium cannot start");
  }
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(ticket.data()),
                     ticket.size());
  // sodium_bin2hex also writes a closing NUL, hence 65 bytes, the last of which pop_back removes.
  std::string hex(digest.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  hex.pop_back();
  return hex;
}

}  // namespace torchward
