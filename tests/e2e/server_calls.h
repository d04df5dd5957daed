#pragma once

// Calls to a torchward-server made by the test itself, as a client of its own: to see what the
// server holds for the game's player.
#include <httplib.h>

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_program.h"

namespace torchward::testing {

// The envelope the server answers `operation` with; null, with a failure, when none came.
inline nlohmann::json AskServer(httplib::Client& client, const std::string& operation,
                                const nlohmann::json& body, const std::string& ticket = "") {
  httplib::Headers headers;
  if (!ticket.empty()) {
    headers.emplace("X-Authorization", ticket);
  }
  const auto response =
      client.Post("/Client/" + operation, headers, body.dump(), "application/json");
  if (!response) {
    ADD_FAILURE() << operation << " got no answer: " << httplib::to_string(response.error());
    return nlohmann::json();
  }
  return nlohmann::json::parse(response->body, nullptr, false);
}

// The login of the device account the game in `data` made, without creating one.
inline nlohmann::json LoginAsTheDevice(httplib::Client& client, const std::string& titleId,
                                       const std::filesystem::path& data) {
  std::string deviceId = ReadFile(data / "device-id");
  while (!deviceId.empty() && std::isspace(static_cast<unsigned char>(deviceId.back()))) {
    deviceId.pop_back();
  }
  EXPECT_FALSE(deviceId.empty()) << "the game keeps its device identifier";
  return AskServer(client, "LoginWithAndroidDeviceID",
                   {{"TitleId", titleId}, {"AndroidDeviceId", deviceId}, {"CreateAccount", false}});
}

}  // namespace torchward::testing
