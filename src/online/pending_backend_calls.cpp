#include "online/pending_backend_calls.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "services/backend_errors.h"
#include "services/http_transport.h"
#include "services/playfab_error.h"

namespace torchward {

namespace {

PendingBackend FromJson(const nlohmann::json& root) {
  PendingBackend pending;
  if (!root.is_object()) {
    throw std::runtime_error("not an object");
  }
  for (const nlohmann::json& entry : root.at("statistics")) {
    pending.statistics.push_back(
        {entry.at("name").get<std::string>(), entry.at("value").get<int>()});
  }
  if (const auto revision = root.find("profileRevision");
      revision != root.end() && !revision->is_null()) {
    pending.profileRevision = revision->get<std::int64_t>();
  }
  return pending;
}

nlohmann::json ToJson(const PendingBackend& pending) {
  nlohmann::json statistics = nlohmann::json::array();
  for (const PendingStatistic& statistic : pending.statistics) {
    statistics.push_back({{"name", statistic.name}, {"value", statistic.value}});
  }
  nlohmann::json root = {{"statistics", std::move(statistics)}};
  root["profileRevision"] =
      pending.profileRevision ? nlohmann::json(*pending.profileRevision) : nlohmann::json(nullptr);
  return root;
}

}  // namespace

CallFailure ClassifyFailure(const PlayFabError& error) {
  switch (error.ErrorCode) {
    case kErrorConnectionFailed:
    case backend_error::kServiceUnavailable:
    case kErrorNotSignedIn:
      return CallFailure::kNotDelivered;
    case kErrorTimedOut:
      return CallFailure::kOutcomeUnknown;
    case kErrorHttpFailure:
      // A gateway that found no server, or one that gave up waiting for it; other HTTP
      // failures are answers of the server's own.
      if (error.HttpCode == 502 || error.HttpCode == 503) {
        return CallFailure::kNotDelivered;
      }
      return error.HttpCode == 504 ? CallFailure::kOutcomeUnknown : CallFailure::kRefused;
    default:
      return CallFailure::kRefused;
  }
}

bool KeepsProfilePush(const PlayFabError& error) {
  return ClassifyFailure(error) != CallFailure::kRefused;
}

bool KeepsStatisticPost(const PlayFabError& error) {
  return ClassifyFailure(error) == CallFailure::kNotDelivered;
}

PendingBackendCalls::PendingBackendCalls(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {}

PendingBackend PendingBackendCalls::Load() const {
  const std::optional<std::string> text = engine::ReadWholeFile(Path());
  if (!text) {
    return {};
  }
  try {
    return FromJson(nlohmann::json::parse(*text));
  } catch (const std::exception& error) {
    std::filesystem::path aside = Path();
    aside += ".damaged";
    std::error_code ignored;
    std::filesystem::rename(Path(), aside, ignored);
    engine::Log::Error("The calls owed to the game service cannot be read (" +
                       std::string(error.what()) + "); the file is set aside as " + aside.string());
    return {};
  }
}

void PendingBackendCalls::Store(const PendingBackend& pending) const {
  try {
    if (pending == PendingBackend{}) {
      std::error_code ignored;
      std::filesystem::remove(Path(), ignored);
      return;
    }
    engine::WriteFileAtomically(Path(), ToJson(pending).dump());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The calls owed to the game service cannot be kept: ") +
                       error.what());
  }
}

void PendingBackendCalls::AddStatistic(const std::string& name, int value) {
  PendingBackend pending = Load();
  pending.statistics.push_back({name, value});
  if (pending.statistics.size() > kMostStatistics) {
    const std::size_t dropped = pending.statistics.size() - kMostStatistics;
    pending.statistics.erase(pending.statistics.begin(),
                             pending.statistics.begin() + static_cast<std::ptrdiff_t>(dropped));
    engine::Log::Warning("Too many statistics owed to the game service; the oldest is dropped");
  }
  Store(pending);
}

void PendingBackendCalls::OweProfilePush(std::int64_t revision) {
  PendingBackend pending = Load();
  if (pending.profileRevision && *pending.profileRevision >= revision) {
    return;
  }
  pending.profileRevision = revision;
  Store(pending);
}

void PendingBackendCalls::SettleProfilePush(std::int64_t revision) {
  PendingBackend pending = Load();
  if (!pending.profileRevision || *pending.profileRevision > revision) {
    return;
  }
  pending.profileRevision.reset();
  Store(pending);
}

std::vector<PendingStatistic> PendingBackendCalls::TakeStatistics() {
  PendingBackend pending = Load();
  std::vector<PendingStatistic> statistics = std::move(pending.statistics);
  pending.statistics.clear();
  if (!statistics.empty()) {
    Store(pending);
  }
  return statistics;
}

}  // namespace torchward
