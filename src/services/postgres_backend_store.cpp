/*
 * Refuses every store operation: the constructor and the methods throw std::runtime_error with one
 * shared message, whatever their arguments. Construction is where a caller meets the refusal
 * first, since it never completes and so hands out no object. The methods keep the same rule one
 * by one: none returns a value that could pass for an answer, such as false, an empty optional or
 * a count of zero. The only state is an empty struct behind a pointer, which needs no order of
 * calls.
 */
#include "services/postgres_backend_store.h"

#include <stdexcept>

namespace torchward {

// Defined ahead of the constructor and the destructor, because make_unique and the deletion of
// state_ both need the complete type.
struct PostgresBackendStore::State {};

// The initialiser list runs before the body, so state_ is already allocated when the throw
// happens. Unwinding frees it as a finished member, while the class's own destructor does not run
// for an object whose constructor threw.
PostgresBackendStore::PostgresBackendStore(const std::string&) : state_(std::make_unique<State>()) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// Defaulted here, where State is complete, so that destroying state_ can delete it.
PostgresBackendStore::~PostgresBackendStore() = default;

// Throws before touching the callback, so the work is never started and none of its effects
// happen.
void PostgresBackendStore::InTransaction(const std::function<void()>& /*work*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// The refusal comes as an exception, not as false, so a caller cannot take it for an ordinary
// negative result.
bool PostgresBackendStore::CreatePlayer(const BackendPlayer& /*player*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// Throws where an empty optional would read as "no such player"; the three lookups after it, by
// device, username and email, do the same. Code that goes on to create a player when a lookup
// comes back empty is therefore not led there by a refusal.
std::optional<BackendPlayer> PostgresBackendStore::FindPlayer(const std::string& /*playFabId*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendPlayer> PostgresBackendStore::FindPlayerByDevice(
    const std::string& /*deviceId*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendPlayer> PostgresBackendStore::FindPlayerByUsername(
    const std::string& /*username*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendPlayer> PostgresBackendStore::FindPlayerByEmail(const std::string& /*email*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// With no return value, the exception is the one sign to the caller that nothing was stored.
void PostgresBackendStore::SetLastLoginTime(const std::string& /*playFabId*/,
                                            std::chrono::sys_seconds /*at*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

bool PostgresBackendStore::SetCredentials(const std::string& /*playFabId*/,
                                          const std::string& /*username*/,
                                          const std::string& /*email*/,
                                          const std::string& /*passwordHash*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

bool PostgresBackendStore::SetDisplayName(const std::string& /*playFabId*/,
                                          const std::string& /*displayName*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::SetDataVersion(const std::string& /*playFabId*/,
                                          std::uint32_t /*version*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::SaveTicket(const std::string& /*ticket*/,
                                      const BackendTicket& /*record*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendTicket> PostgresBackendStore::FindTicket(const std::string& /*ticket*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// An empty map would mean a player with no data, so the refusal is thrown instead.
std::map<std::string, BackendUserDatum> PostgresBackendStore::UserData(
    const std::string& /*playFabId*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::SetUserDatum(const std::string& /*playFabId*/,
                                        const std::string& /*key*/,
                                        const BackendUserDatum& /*datum*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::RemoveUserDatum(const std::string& /*playFabId*/,
                                           const std::string& /*key*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendCurrency> PostgresBackendStore::Currency(const std::string& /*playFabId*/,
                                                              const std::string& /*code*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::SetCurrency(const std::string& /*playFabId*/,
                                       const std::string& /*code*/,
                                       const BackendCurrency& /*currency*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendStatisticDefinition> PostgresBackendStore::StatisticDefinition(
    const std::string& /*name*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::SetStatisticDefinition(
    const std::string& /*name*/, const BackendStatisticDefinition& /*definition*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::optional<BackendScore> PostgresBackendStore::Score(const std::string& /*playFabId*/,
                                                        const std::string& /*name*/,
                                                        std::int32_t /*version*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

void PostgresBackendStore::SetScore(const std::string& /*playFabId*/, const std::string& /*name*/,
                                    std::int32_t /*version*/, const BackendScore& /*score*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// A returned 0 would say that nobody is ahead of the key and so put it first on the board;
// throwing keeps the refusal apart from a real count.
std::int64_t PostgresBackendStore::CountAhead(const std::string& /*name*/, std::int32_t /*version*/,
                                              const BackendBoardKey& /*key*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

// Like RowsFrom and TopRows below, it throws instead of returning an empty vector, which would
// look like a board with no rows there.
std::vector<BackendBoardRow> PostgresBackendStore::RowsAhead(const std::string& /*name*/,
                                                             std::int32_t /*version*/,
                                                             const BackendBoardKey& /*key*/,
                                                             int /*limit*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::vector<BackendBoardRow> PostgresBackendStore::RowsFrom(const std::string& /*name*/,
                                                            std::int32_t /*version*/,
                                                            const BackendBoardKey& /*key*/,
                                                            int /*limit*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

std::vector<BackendBoardRow> PostgresBackendStore::TopRows(const std::string& /*name*/,
                                                           std::int32_t /*version*/,
                                                           std::int64_t /*start*/, int /*limit*/) {
  throw std::runtime_error("PostgreSQL store: not yet");
}

}  // namespace torchward
