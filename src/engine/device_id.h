#pragma once

#include <filesystem>
#include <string>

namespace torchward::engine {

// This machine's identifier for the backend's device login: 128 random bits as 32 lowercase
// hexadecimal digits, kept in "<dataDirectory>/device-id" so that every start signs in to the
// same anonymous account. A missing, empty or damaged file gets a new identifier (logged,
// since the old account is then out of reach); a file that cannot be written still yields an
// identifier for this start.
std::string LoadOrCreateDeviceId(const std::filesystem::path& dataDirectory);

// 128 fresh random bits as 32 lowercase hexadecimal digits.
std::string NewRandomHexId();

// Whether `text` has the form of an identifier made here.
bool IsWellFormedDeviceId(const std::string& text);

}  // namespace torchward::engine
