#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "backend/postgres/postgres_backend_store.h"
#include "backend/postgres/postgres_connection.h"
#include "backend/sqlite_backend_store.h"
#include "support/temporary_directory.h"
#include "support/temporary_postgres.h"

namespace torchward::testing {

// Where one test's backend store lives, a SQLite file or a fresh PostgreSQL database, opened as
// often as the test likes, with a way in beside the store to see and change what it holds.
class StorePlace {
 public:
  virtual ~StorePlace() = default;
  virtual std::unique_ptr<BackendStore> Open() = 0;
  // Everything the store holds, as text: what a copy of it would give away.
  virtual std::string Everything() = 0;
  // Runs SQL on a connection of its own. Precondition: no store of the place is open.
  virtual void Execute(const std::string& sql) = 0;
  // The SQL that marks the store as written by the build of schema `version`.
  virtual std::string MarkSchemaVersion(int version) const = 0;
};

class SqlitePlace final : public StorePlace {
 public:
  explicit SqlitePlace(const std::filesystem::path& folder) : file_(folder / "backend.sqlite") {}

  std::unique_ptr<BackendStore> Open() override {
    return std::make_unique<SqliteBackendStore>(file_);
  }
  // The file and its write-ahead log, byte for byte.
  std::string Everything() override {
    std::string bytes;
    for (const std::filesystem::path& file :
         {file_, std::filesystem::path(file_.string() + "-wal")}) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      bytes += text.str();
    }
    return bytes;
  }
  void Execute(const std::string& sql) override {
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open(file_.c_str(), &db) == SQLITE_OK;
    char* error = nullptr;
    const bool ran = opened && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    const std::string message = error ? error : (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_free(error);
    sqlite3_close(db);
    if (!ran) {
      throw std::runtime_error("SQLite: " + message);
    }
  }
  std::string MarkSchemaVersion(int version) const override {
    return "PRAGMA user_version = " + std::to_string(version);
  }

 private:
  std::filesystem::path file_;
};

class PostgresPlace final : public StorePlace {
 public:
  explicit PostgresPlace(std::string uri) : uri_(std::move(uri)) {}

  std::unique_ptr<BackendStore> Open() override {
    return std::make_unique<PostgresBackendStore>(uri_);
  }
  // Every row of every table, as PostgreSQL writes a row out.
  std::string Everything() override {
    PostgresConnection db(uri_);
    const PostgresResult tables =
        db.Run("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = 'public'");
    std::string text;
    for (int table = 0; table < tables.Rows(); ++table) {
      const PostgresResult rows = db.Run("SELECT t::text FROM " + tables.Text(table, 0) + " t");
      for (int row = 0; row < rows.Rows(); ++row) {
        text += rows.Text(row, 0) + "\n";
      }
    }
    return text;
  }
  void Execute(const std::string& sql) override { PostgresConnection(uri_).Execute(sql.c_str()); }
  std::string MarkSchemaVersion(int version) const override {
    return "UPDATE torchward_schema SET version = " + std::to_string(version);
  }

 private:
  std::string uri_;
};

// A kind of store the tests run on; `make` answers null, with the reason in `whyNot`, where
// that kind cannot run here.
struct StoreKind {
  std::string name;
  std::function<std::unique_ptr<StorePlace>(const std::filesystem::path& folder,
                                            std::string& whyNot)>
      make;
};

inline void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

inline const StoreKind kSqliteStore{
    "Sqlite", [](const std::filesystem::path& folder, std::string&) {
      return std::unique_ptr<StorePlace>(std::make_unique<SqlitePlace>(folder));
    }};

// A fresh database on the server the test program shares.
inline const StoreKind kPostgresStore{
    "Postgres", [](const std::filesystem::path&, std::string& whyNot) {
      try {
        return std::unique_ptr<StorePlace>(
            std::make_unique<PostgresPlace>(TemporaryPostgres::Shared().CreateDatabase()));
      } catch (const PostgresUnavailable& unavailable) {
        whyNot = unavailable.what();
        return std::unique_ptr<StorePlace>();
      }
    }};

// A test run over each kind of store, with a place of its own; skipped, with the reason, where
// the kind cannot run here.
class StoreKindTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    std::string whyNot;
    place = GetParam().make(folder.Path(), whyNot);
    if (!place) {
      GTEST_SKIP() << whyNot;
    }
  }

  TemporaryDirectory folder;
  std::unique_ptr<StorePlace> place;
};

// Names each case of a suite over the kinds after its kind: "Stores/Suite.Case/Sqlite".
inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param.name;
}

}  // namespace torchward::testing
