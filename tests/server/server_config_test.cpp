// The server's config file: the shipped example reads back as the defaults it documents,
// members given replace their part, relative outboxes follow the file, and every malformed
// member is refused with its name.
#include "server/server_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/temporary_directory.h"

namespace torchward::testing {
namespace {

// The path starts at the fixtures folder fixed at compile time and climbs two levels to reach
// docs, so moving either folder breaks the first test below.
std::string ExampleFile() {
  return std::string(TORCHWARD_SHARED_FIXTURES) + "/../../docs/server-config.example.json";
}

// Compares the currencies field by field. Equal sizes plus a match in b for each code of a mean
// the two maps hold the same codes, so b needs no walk of its own. A field added to the currency
// type must be added here as well, or a difference in it goes unnoticed.
bool SameCurrencies(const BackendConfig& a, const BackendConfig& b) {
  // The loop walks a alone: with a holding GM and b holding GM and DV it would find no difference,
  // so the sizes have to be compared first.
  if (a.Currencies.size() != b.Currencies.size()) {
    return false;
  }
  for (const auto& [code, currency] : a.Currencies) {
    const auto other = b.Currencies.find(code);
    if (other == b.Currencies.end() || other->second.Initial != currency.Initial ||
        other->second.RechargeMax != currency.RechargeMax ||
        other->second.RechargePeriod != currency.RechargePeriod) {
      return false;
    }
  }
  return true;
}

// Works as SameCurrencies does, by size and then by lookup of each name, over the two fields of a
// statistic.
bool SameStatistics(const BackendConfig& a, const BackendConfig& b) {
  if (a.Statistics.size() != b.Statistics.size()) {
    return false;
  }
  for (const auto& [name, statistic] : a.Statistics) {
    const auto other = b.Statistics.find(name);
    if (other == b.Statistics.end() || other->second.Aggregation != statistic.Aggregation ||
        other->second.Reset != statistic.Reset) {
      return false;
    }
  }
  return true;
}

TEST(ServerConfig, TheExampleFileSpellsOutTheDefaultsPlusAMailCommand) {
  const ServerConfig defaults = DefaultServerConfig("T", "/data");
  // The example is read over the very defaults it is compared with, so an expectation that fails
  // below points to a value written in the file.
  const ServerConfig example = LoadServerConfig(ExampleFile(), defaults);
  EXPECT_EQ(example.Backend.TitleData, defaults.Backend.TitleData);
  EXPECT_TRUE(SameCurrencies(example.Backend, defaults.Backend));
  EXPECT_TRUE(SameStatistics(example.Backend, defaults.Backend));
  EXPECT_EQ(example.Backend.TicketLifetime, defaults.Backend.TicketLifetime);
  EXPECT_EQ(example.Limits.TicketRequestsPerMinute, defaults.Limits.TicketRequestsPerMinute);
  EXPECT_EQ(example.Limits.AddressRequestsPerMinute, defaults.Limits.AddressRequestsPerMinute);
  EXPECT_EQ(example.Limits.Threads, defaults.Limits.Threads);
  EXPECT_EQ(example.PostgresConnections, defaults.PostgresConnections);
  // The outer parentheses keep the preprocessor from splitting the braced list at its commas into
  // further macro arguments.
  EXPECT_EQ(example.MailCommand, (std::vector<std::string>{"/usr/sbin/sendmail", "-t", "-i"}));
  // An empty default proves that the command checked above came from the file.
  EXPECT_TRUE(defaults.MailCommand.empty());
  // A relative outbox is the config file's neighbour; the default is beside the database.
  EXPECT_EQ(example.Backend.Outbox, std::filesystem::path(ExampleFile()).parent_path() / "outbox");
  EXPECT_EQ(defaults.Backend.Outbox, std::filesystem::path("/data/outbox"));
  EXPECT_EQ(defaults.Backend.TitleId, "T");
}

TEST(ServerConfig, AMemberGivenReplacesItsPartAndTheRestKeepTheDefaults) {
  const ServerConfig defaults = DefaultServerConfig("T", "/data");
  // TitleData and Statistics are replaced whole, while RateLimits is merged member by member: the
  // address limit becomes 5000 and the ticket limit stays. The folder argument serves relative
  // outboxes, so "/etc/tw" leaves no trace in the absolute one given here.
  const ServerConfig read = ReadServerConfig(
      R"({"TitleData":{"Motd":"hi"},"Statistics":{"Kills":{"Aggregation":"Sum","Reset":"Day"}},
          "RateLimits":{"AddressRequestsPerMinute":5000},"Outbox":"/var/mail/tw"})",
      "/etc/tw", defaults);
  // Comparing the whole map, not just Motd, shows that no default title key is left beside it.
  EXPECT_EQ(read.Backend.TitleData, (std::map<std::string, std::string>{{"Motd", "hi"}}));
  // A size of one means the default statistics are gone. The assertion stops the test here, before
  // at() could throw on a missing name.
  ASSERT_EQ(read.Backend.Statistics.size(), 1u);
  EXPECT_EQ(read.Backend.Statistics.at("Kills").Aggregation, StatisticAggregation::kSum);
  EXPECT_EQ(read.Backend.Statistics.at("Kills").Reset, StatisticReset::kDay);
  EXPECT_TRUE(SameCurrencies(read.Backend, defaults.Backend));
  EXPECT_EQ(read.Limits.AddressRequestsPerMinute, 5000);
  EXPECT_EQ(read.Limits.TicketRequestsPerMinute, defaults.Limits.TicketRequestsPerMinute);
  EXPECT_EQ(read.Backend.Outbox, std::filesystem::path("/var/mail/tw"));
  // An empty object is a valid config that changes nothing.
  EXPECT_EQ(ReadServerConfig("{}", "/etc", defaults).Backend.TitleData, defaults.Backend.TitleData);
}

TEST(ServerConfig, MalformedConfigsAreRefusedNamingTheMember) {
  // `text` is the whole config and `named` a part of the message expected for it, so rewording a
  // message in the reader can break a row here.
  struct Case {
    const char* text;
    const char* named;
  };
  // The rows cover wrong types, unknown members and values out of range. Nested members are named
  // by their full path, and array entries by an index from zero: the 7 in ["sendmail",7] is
  // MailCommand[1]. A RechargeMax given alone is refused under the name of the absent
  // RechargeSeconds.
  const Case cases[] = {
      {"", "is not JSON"},
      {"[1]", "one JSON object"},
      {R"({"TitelData":{}})", "TitelData is not a config member"},
      {R"({"TitleData":{"A":1}})", "TitleData.A must be a string"},
      {R"({"TitleData":[]})", "TitleData must be an object"},
      {R"({"Currencies":{"gm":{}}})", "Currencies.gm is not a currency code"},
      {R"({"Currencies":{"GM":{"Initial":-1}}})", "Currencies.GM.Initial must be from 0"},
      {R"({"Currencies":{"GM":{"Initial":1.5}}})", "Currencies.GM.Initial must be an integer"},
      {R"({"Currencies":{"GM":{"Initial":99999999999}}})", "Currencies.GM.Initial"},
      {R"({"Currencies":{"DV":{"RechargeMax":3}}})", "Currencies.DV.RechargeSeconds"},
      {R"({"Currencies":{"DV":{"Refill":3}}})", "Currencies.DV.Refill is not"},
      {R"({"Statistics":{"X":{"Aggregation":"Average"}}})",
       "Statistics.X.Aggregation must be one of"},
      {R"({"Statistics":{"X":{"Reset":"Year"}}})", "Statistics.X.Reset must be one of"},
      {R"({"Statistics":{"X":"Sum"}})", "Statistics.X must be an object"},
      {R"({"TicketLifetimeSeconds":5})", "TicketLifetimeSeconds must be from 60"},
      {R"({"TicketLifetimeSeconds":"1d"})", "TicketLifetimeSeconds must be an integer"},
      {R"({"RateLimits":{"TicketRequestsPerMinute":0}})", "RateLimits.TicketRequestsPerMinute"},
      {R"({"RateLimits":{"Burst":4}})", "RateLimits.Burst is not"},
      {R"({"Outbox":""})", "Outbox must name a folder"},
      {R"({"Connections":0})", "Connections must be from 1 to 1024"},
      {R"({"PostgresConnections":0})", "PostgresConnections must be from 1 to 1024"},
      {R"({"Outbox":3})", "Outbox must be a string"},
      {R"({"MailCommand":"sendmail -t"})", "MailCommand must be a non-empty array"},
      {R"({"MailCommand":[]})", "MailCommand must be a non-empty array"},
      {R"({"MailCommand":["sendmail",7]})", "MailCommand[1] must be a string"},
      {R"({"MailCommand":[""]})", "MailCommand[0] must be a non-empty text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The result is dropped because the call has to throw; reaching the next line means the
      // malformed text was accepted. An exception of another type is not caught here and fails the
      // test.
      ReadServerConfig(c.text, "/etc", DefaultServerConfig("T", "/data"));
      ADD_FAILURE() << "accepted";
    } catch (const ServerConfigError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

TEST(ServerConfig, AFileThatCannotBeReadIsNamedInTheError) {
  TemporaryDirectory folder;
  try {
    // The folder is newly made for this test, so none.json cannot be in it.
    LoadServerConfig(folder.Path() / "none.json", DefaultServerConfig("T", folder.Path()));
    ADD_FAILURE() << "accepted";
  } catch (const ServerConfigError& error) {
    // Matching from the file name on keeps the check independent of where the temporary folder
    // lies.
    EXPECT_NE(std::string(error.what()).find("none.json: cannot be read"), std::string::npos);
  }
}

}  // namespace
}  // namespace torchward::testing
