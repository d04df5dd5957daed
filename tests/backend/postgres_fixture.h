#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/temporary_postgres.h"

namespace torchward::testing {

// A test on the program's shared PostgreSQL, with a fresh database of its own; skipped, with the
// reason, where PostgreSQL cannot run here.
class PostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      postgres = &TemporaryPostgres::Shared();
    } catch (const PostgresUnavailable& unavailable) {
      GTEST_SKIP() << unavailable.what();
    }
    uri = postgres->CreateDatabase();
  }

  // Runs SQL on the test's database from a connection of its own; the first column of each row.
  std::vector<std::string> Query(const std::string& sql) const {
    PGconn* conn = PQconnectdb(uri.c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    const std::string message = PQerrorMessage(conn);
    std::vector<std::string> column;
    for (int row = 0; ok && row < PQntuples(result); ++row) {
      column.emplace_back(PQgetvalue(result, row, 0));
    }
    PQclear(result);
    PQfinish(conn);
    if (!ok) {
      throw std::runtime_error("PostgreSQL: " + message);
    }
    return column;
  }

  TemporaryPostgres* postgres = nullptr;
  std::string uri;
};

}  // namespace torchward::testing
