#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torchward {

struct PlayFabError;

// How a call failed, as far as sending it again goes.
enum class CallFailure {
  // The backend answered: the call itself was refused, and sending it again changes nothing.
  kRefused,
  // It never reached a backend that could act on it: no connection, a service that is down
  // or unavailable, not signed in yet.
  kNotDelivered,
  // No answer in time: the backend may have acted on it or not.
  kOutcomeUnknown,
};
CallFailure ClassifyFailure(const PlayFabError& error);

// Whether a failed call is kept for the next sign-in. A profile push is whenever the backend was
// not reached or may not have been, since pushing the profile twice is harmless. A statistic
// post only when it surely was not delivered: a summed statistic would count a second post of a
// delivered one twice.
bool KeepsProfilePush(const PlayFabError& error);
bool KeepsStatisticPost(const PlayFabError& error);

// Every owed call belongs to the account it was made on (the PlayFabId; empty when the profile
// had not met any account yet, which makes it the first one's) and goes only to that account.
struct PendingStatistic {
  std::string name;
  int value = 0;
  std::string account;

  bool operator==(const PendingStatistic&) const = default;
};

// A change of a virtual currency's balance: `amount` added, or taken when negative.
struct PendingCurrencyMove {
  std::string currency;
  int amount = 0;
  std::string account;

  bool operator==(const PendingCurrencyMove&) const = default;
};

// What is owed to the backend: statistic posts and currency moves in the order they were made,
// and whether a profile push is owed (with the revision of the newest one). The profile itself
// is not copied: the profile file is the newest copy there is, and it is what gets pushed.
struct PendingBackend {
  std::vector<PendingStatistic> statistics;
  std::vector<PendingCurrencyMove> moves;
  std::optional<std::int64_t> profileRevision;

  bool operator==(const PendingBackend&) const = default;
};

// The calls that failed for want of a connection, kept in "<dataDirectory>/pending-backend.json"
// (written atomically) until the next sign-in sends them, once. Every operation reads and
// writes the file, so nothing is held between screens. A damaged file is moved aside to
// "pending-backend.json.damaged" with a line in the log and counts as empty; a file that cannot
// be written is logged and the game goes on.
class PendingBackendCalls {
 public:
  static constexpr const char* kFileName = "pending-backend.json";
  // The most statistic posts, and the most currency moves, kept; past it the oldest are
  // dropped, with a warning.
  static constexpr std::size_t kMostStatistics = 500;

  explicit PendingBackendCalls(std::filesystem::path dataDirectory);

  void AddStatistic(const PendingStatistic& statistic);
  void AddMove(const PendingCurrencyMove& move);
  // A newer push replaces an older one: only the revision grows.
  void OweProfilePush(std::int64_t revision);
  // The profile is in step with the backend up to `revision`: an owed push of it or older goes.
  void SettleProfilePush(std::int64_t revision);

  PendingBackend Load() const;
  // The statistic posts and currency moves owed to one of `accounts`, removed from the file.
  std::vector<PendingStatistic> TakeStatistics(const std::vector<std::string>& accounts);
  std::vector<PendingCurrencyMove> TakeMoves(const std::vector<std::string>& accounts);

 private:
  void Store(const PendingBackend& pending) const;
  std::filesystem::path Path() const { return dataDirectory_ / kFileName; }

  std::filesystem::path dataDirectory_;
};

}  // namespace torchward
