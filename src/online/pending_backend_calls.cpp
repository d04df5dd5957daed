/*
 * Keeps the statistics, currency moves and profile push still owed to the backend in one JSON
 * file, and sorts failures into those worth owing again and those that are final. No copy stays in
 * memory: a change loads the whole file, alters it and stores it back. Taken calls leave the file
 * before the caller gets them, so one that is not delivered has to be added again.
 */
#include "online/pending_backend_calls.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "backend/backend_errors.h"
#include "backend/playfab_error.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "services/http_transport.h"

namespace torchward {

namespace {

// The account a call was owed to; a file of an older game has none.
std::string AccountOf(const nlohmann::json& entry) {
  // Such a call belongs to the empty name, so the Take methods hand it out only when their list
  // holds an empty string.
  const auto account = entry.find("account");
  return account != entry.end() ? account->get<std::string>() : std::string();
}

PendingBackend FromJson(const nlohmann::json& root) {
  PendingBackend pending;
  if (!root.is_object()) {
    throw std::runtime_error("not an object");
  }
  // The statistics list must be there, while moves and profileRevision may be missing. One
  // malformed entry throws, and Load then sets the whole file aside.
  for (const nlohmann::json& entry : root.at("statistics")) {
    pending.statistics.push_back(
        {entry.at("name").get<std::string>(), entry.at("value").get<int>(), AccountOf(entry)});
  }
  if (const auto moves = root.find("moves"); moves != root.end()) {
    for (const nlohmann::json& entry : *moves) {
      pending.moves.push_back({entry.at("currency").get<std::string>(),
                               entry.at("amount").get<int>(), AccountOf(entry)});
    }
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
    statistics.push_back(
        {{"name", statistic.name}, {"value", statistic.value}, {"account", statistic.account}});
  }
  nlohmann::json moves = nlohmann::json::array();
  for (const PendingCurrencyMove& move : pending.moves) {
    moves.push_back(
        {{"currency", move.currency}, {"amount", move.amount}, {"account", move.account}});
  }
  nlohmann::json root = {{"statistics", std::move(statistics)}, {"moves", std::move(moves)}};
  root["profileRevision"] =
      pending.profileRevision ? nlohmann::json(*pending.profileRevision) : nlohmann::json(nullptr);
  return root;
}

template <class Call>
void KeepAtMostTheNewest(std::vector<Call>& calls, const char* what) {
  if (calls.size() <= PendingBackendCalls::kMostStatistics) {
    return;
  }
  // New calls are appended, so the front holds the oldest: three over the limit means the first
  // three go. Moves share the statistics' limit.
  const std::size_t dropped = calls.size() - PendingBackendCalls::kMostStatistics;
  calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(dropped));
  engine::Log::Warning(std::string("Too many ") + what +
                       " owed to the game service; the oldest is dropped");
}

bool OwedTo(const std::vector<std::string>& accounts, const std::string& account) {
  return std::find(accounts.begin(), accounts.end(), account) != accounts.end();
}

// Moves the calls owed to one of `accounts` out of `calls`, in their order.
template <class Call>
std::vector<Call> TakeOwedTo(std::vector<Call>& calls, const std::vector<std::string>& accounts) {
  std::vector<Call> taken;
  std::vector<Call> left;
  // Both lists keep their order: with calls for A, B, A and only A asked for, taken gets the first
  // and third, left the second.
  for (Call& call : calls) {
    (OwedTo(accounts, call.account) ? taken : left).push_back(std::move(call));
  }
  calls = std::move(left);
  return taken;
}

}  // namespace

// Separates failures by whether the call may have taken effect: HTTP 503 counts as not delivered,
// 504 as unknown, and 500 as refused.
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
  // An unknown outcome, such as a timeout, still leaves the push owed.
  return ClassifyFailure(error) != CallFailure::kRefused;
}

bool KeepsStatisticPost(const PlayFabError& error) {
  // Stricter than for a push: after a timeout the statistic may already have arrived, and posting
  // it again could record it twice.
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
    // Moving the file away keeps the next Store from overwriting its content. The suffix joins the
    // file name, so .json becomes .json.damaged.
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
    // Nothing owed is kept as no file, which Load reads back as empty.
    if (pending == PendingBackend{}) {
      std::error_code ignored;
      std::filesystem::remove(Path(), ignored);
      return;
    }
    // The JSON is built before the write begins, so when dump throws on invalid UTF-8 the earlier
    // file stays as it was.
    engine::WriteFileAtomically(Path(), ToJson(pending).dump());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The calls owed to the game service cannot be kept: ") +
                       error.what());
  }
}

void PendingBackendCalls::AddStatistic(const PendingStatistic& statistic) {
  PendingBackend pending = Load();
  pending.statistics.push_back(statistic);
  KeepAtMostTheNewest(pending.statistics, "statistics");
  Store(pending);
}

void PendingBackendCalls::AddMove(const PendingCurrencyMove& move) {
  PendingBackend pending = Load();
  pending.moves.push_back(move);
  KeepAtMostTheNewest(pending.moves, "currency moves");
  Store(pending);
}

void PendingBackendCalls::OweProfilePush(std::int64_t revision) {
  PendingBackend pending = Load();
  // Only the highest revision is kept: with 7 owed, 5 or 7 changes nothing and 9 replaces it.
  if (pending.profileRevision && *pending.profileRevision >= revision) {
    return;
  }
  pending.profileRevision = revision;
  Store(pending);
}

void PendingBackendCalls::SettleProfilePush(std::int64_t revision) {
  PendingBackend pending = Load();
  // An older push does not settle a newer one: with 9 owed, settling 7 leaves it, while 9 or 10
  // clears it.
  if (!pending.profileRevision || *pending.profileRevision > revision) {
    return;
  }
  pending.profileRevision.reset();
  Store(pending);
}

std::vector<PendingStatistic> PendingBackendCalls::TakeStatistics(
    const std::vector<std::string>& accounts) {
  PendingBackend pending = Load();
  std::vector<PendingStatistic> statistics = TakeOwedTo(pending.statistics, accounts);
  // Written back without the taken calls, so that a second take does not hand them out again; when
  // none matched, the file is left alone.
  if (!statistics.empty()) {
    Store(pending);
  }
  return statistics;
}

std::vector<PendingCurrencyMove> PendingBackendCalls::TakeMoves(
    const std::vector<std::string>& accounts) {
  PendingBackend pending = Load();
  std::vector<PendingCurrencyMove> moves = TakeOwedTo(pending.moves, accounts);
  // The statistics and the owed revision go back into the file unchanged.
  if (!moves.empty()) {
    Store(pending);
  }
  return moves;
}

}  // namespace torchward
