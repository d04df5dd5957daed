#pragma once

namespace torchward {

class PostgresConnection;

// The version of the tables this build writes.
inline constexpr int kPostgresSchemaVersion = 2;

// Makes the backend's tables when the database has none and brings those of an older build up
// to date, under a transaction-scoped advisory lock so that servers starting together do not
// race; throws std::runtime_error for a database a newer build has written.
void OpenPostgresSchema(PostgresConnection& db);

}  // namespace torchward
