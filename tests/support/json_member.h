#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>

namespace torchward::testing {

// Reads what a server answered without trusting its shape. A body that is no JSON, or a member
// that is missing or of another type, fails the running test with the member's JSON pointer
// and the whole answer, and reads as null (or T{}), so one wrong answer fails one test instead
// of aborting the test program: nlohmann's const operator[] asserts on a missing member, at()
// and get<T>() throw, and [] on an array past its end is undefined. Failures name the caller's
// line.
//
//   const json login = Parsed(response.Body);
//   const std::string ticket = MemberAs<std::string>(login, "/data/SessionTicket");
//   EXPECT_EQ(Member(board, "/Leaderboard/0/StatValue"), 321);

// `body` parsed; null, after a failure showing the body, when it is no JSON.
inline nlohmann::json Parsed(std::string_view body,
                             std::source_location where = std::source_location::current()) {
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded()) {
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "the answer is no JSON: " << body.substr(0, 2000);
    return nullptr;
  }
  return parsed;
}

// The member of `answer` at `pointer` ("/data/Leaderboard/0"); null, after a failure, when
// there is none.
inline nlohmann::json Member(const nlohmann::json& answer, const std::string& pointer,
                             std::source_location where = std::source_location::current()) {
  const nlohmann::json::json_pointer at(pointer);
  if (!answer.contains(at)) {
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "no member " << pointer << " in " << answer.dump();
    return nullptr;
  }
  return answer.at(at);
}

// The member at `pointer` as a T; T{}, after a failure, when it is missing or no T.
template <class T>
T MemberAs(const nlohmann::json& answer, const std::string& pointer,
           std::source_location where = std::source_location::current()) {
  const nlohmann::json::json_pointer at(pointer);
  if (!answer.contains(at)) {
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "no member " << pointer << " in " << answer.dump();
    return T{};
  }
  try {
    return answer.at(at).get<T>();
  } catch (const nlohmann::json::exception& error) {
    ADD_FAILURE_AT(where.file_name(), where.line())
        << pointer << " cannot be read as " << typeid(T).name() << " (" << error.what() << ") in "
        << answer.dump();
    return T{};
  }
}

}  // namespace torchward::testing
