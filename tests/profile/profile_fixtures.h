/*
 * Loads the shared profile fixtures for the tests as raw bytes, as text or as a parsed profile,
 * each form built on the one before.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "profile/user_data.h"
#include "profile/user_data_json.h"

namespace torchward::test {

// A genuine profile file, or its JSON reading, from the shared fixtures.
inline std::vector<std::uint8_t> ReadFixture(const std::string& name) {
  std::ifstream file(std::string(TORCHWARD_SHARED_FIXTURES) + "/nrbf/" + name, std::ios::binary);
  // ASSERT needs a void function, so a missing file is recorded as a failure and the caller goes
  // on with no bytes.
  EXPECT_TRUE(file) << "missing fixture " << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string ReadFixtureText(const std::string& name) {
  const std::vector<std::uint8_t> bytes = ReadFixture(name);
  return {bytes.begin(), bytes.end()};
}

inline UserData FixtureJson(const std::string& name) {
  return UserDataFromJson(ReadFixtureText(name));
}

}  // namespace torchward::test
