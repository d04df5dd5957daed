/*
 * Checks the bytes the encoder writes, at three levels: whole files against the fixtures, single
 * byte runs, and the object graph as NrbfRecordReader sees it. The graph is needed for list
 * capacity, version and array sharing, which the decoded UserData does not show. Round trips
 * through DecodeUserData cover profiles that have no fixture.
 */
#include "profile/nrbf_profile_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_schema.h"
#include "profile/nrbf_record_reader.h"
#include "profile/profile_fixtures.h"
#include "profile/user_data_json.h"

namespace torchward {
namespace {

using test::FixtureJson;
using test::ReadFixture;

// The fresh profile as the game makes it when there is no stored one.
UserData FreshProfile() {
  UserData data;
  // Empty strings are set explicitly because a new UserData has absent ones, which are written as
  // nulls. Language is left at its default, which must be the -1 stored in the fresh fixture.
  data.username = "";
  data.password = "";
  data.email = "";
  data.currentHero = "Knight";
  data.heroUpgrades = {{"Knight", 0}};
  // Names and order are compared byte for byte with the fixture, so the odd spellings have to
  // stay.
  data.weaponsBought = {"Sword",          "Axe",       "Dagger",       "Maze",        "Gold Sword",
                        "Vampiric Sword", "Red Staff", "Baton Spikes", "Heavy sword", "Big Hammer"};
  data.enemiesBought = {"Cakky",  "Goblin",  "Snaky", "Snukka",
                        "Candle", "Vampire", "Chest", "Tree eyed demon"};
  return data;
}

// Numbers start at 0, so Names("w", 3) gives w0, w1 and w2; the names are all different and the
// last one ends in count - 1.
std::vector<std::string> Names(const std::string& prefix, int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    names.push_back(prefix + std::to_string(i));
  }
  return names;
}

// The list a root member refers to, by the member's name.
const NrbfObject& ListOf(const NrbfGraph& graph, std::string_view member) {
  // The layout's members and the object's values run in parallel, so the index of the name is also
  // the index of its value. The value has to be a reference to a defined object, or at() throws.
  const NrbfObject& root = graph.objects.at(graph.rootId);
  for (std::size_t i = 0; i < root.layout->members.size(); ++i) {
    if (root.layout->members[i].name == member) {
      return graph.objects.at(root.values[i].id);
    }
  }
  throw std::runtime_error("no member " + std::string(member));
}

TEST(NrbfProfileEncoder, FreshProfileIsTheFormattersFile) {
  // The same file must result from the hand-written profile and from the JSON, which ties both
  // descriptions to the same bytes.
  EXPECT_EQ(EncodeUserData(FreshProfile()), ReadFixture("fresh.bin"));
  EXPECT_EQ(EncodeUserData(FixtureJson("fresh.json")), ReadFixture("fresh.bin"));
}

// The veteran file has a gap in its ids where the formatter looked up a string a second time.
TEST(NrbfProfileEncoder, VeteranProfileIsTheFormattersFile) {
  EXPECT_EQ(EncodeUserData(FixtureJson("veteran.json")), ReadFixture("veteran.bin"));
}

TEST(NrbfProfileEncoder, ProfilesSurviveARoundTrip) {
  std::vector<UserData> profiles;
  profiles.push_back(FixtureJson("veteran.json"));
  profiles.push_back(UserData{});  // absent account strings, empty lists
  {
    UserData data = FreshProfile();
    // Mixes the extremes: the limits of Int32, empty and repeated names, a two-byte UTF-8
    // character, and texts such as "Axe" and the email that recur across different fields, where a
    // shared string must still come back in each place.
    data.username = std::nullopt;
    data.email = "me@example.com";
    data.language = std::numeric_limits<std::int32_t>::min();
    data.coins = std::numeric_limits<std::int32_t>::max();
    data.currentHero = "";
    data.weaponsBought = {"Axe", "Axe", "", "Knight", "me@example.com"};
    data.enemiesBought = {"Axe"};
    data.heroUpgrades = {{"Knight", -1}, {"", 2}, {"Axe", 3}, {"Knight", 4}, {"Ni\xC3\xB1o", 5}};
    profiles.push_back(data);
  }
  {
    UserData data;
    data.password = "never written empty";
    // Lengths are stored 7 bits to a byte, so 20000, being above 16383, needs a three-byte prefix.
    data.currentHero = std::string(20000, 'h');
    // 513 names leave 511 of 1024 slots empty, while the 256 below fill their array exactly and
    // need no nulls.
    data.weaponsBought = Names("weapon ", 513);
    data.enemiesBought = Names("enemy ", 256);
    // Only seven different names occur among the 300 heroes, but each entry has its own level, so
    // entries with equal names must not be merged.
    for (int i = 0; i < 300; ++i) {
      data.heroUpgrades.push_back({"hero " + std::to_string(i % 7), i});
    }
    profiles.push_back(data);
  }
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    EXPECT_EQ(DecodeUserData(EncodeUserData(profiles[i])), profiles[i]) << "profile " << i;
  }
}

// Lists are written as the runtime holds them after one Add per element.
TEST(NrbfProfileEncoder, ListsHaveTheRuntimesCapacityAndVersion) {
  struct Case {
    int size;
    std::int64_t capacity;
  };
  // Capacity starts at 4 and doubles when full: the fifth element moves it to 8, the ninth to 16
  // and the 513th to 1024.
  for (const Case& c : {Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 16}, Case{513, 1024}}) {
    UserData data;
    data.weaponsBought = Names("w", c.size);
    const std::vector<std::uint8_t> bytes = EncodeUserData(data);
    const NrbfGraph graph = NrbfRecordReader(bytes, ProfileMemberType).Read();
    const NrbfObject& list = ListOf(graph, "weaponsBought");
    // Stops here on any other kind, because the lines below rely on a class layout and its three
    // values: items, size and version.
    ASSERT_EQ(list.kind, NrbfObject::Kind::kClass);
    EXPECT_TRUE(IsListOf(list.layout->name, kSystemStringName, kSystemLibraryName));
    const NrbfObject& array = graph.objects.at(list.values[0].id);
    EXPECT_EQ(array.length, c.capacity) << c.size;
    EXPECT_EQ(list.values[1].primitive.bits, static_cast<std::uint64_t>(c.size));
    // The version counts changes, and one Add per element makes it equal to the size.
    EXPECT_EQ(list.values[2].primitive.bits, static_cast<std::uint64_t>(c.size));
  }
}

TEST(NrbfProfileEncoder, NullRunsUseTheShortestRecord) {
  UserData data;
  data.weaponsBought = Names("w", 513);      // 511 empty slots: ObjectNullMultiple
  data.enemiesBought = Names("e", 3);        // 1: ObjectNull
  data.heroUpgrades = {{"a", 1}, {"b", 2}};  // 2: ObjectNullMultiple256
  const std::vector<std::uint8_t> bytes = EncodeUserData(data);
  // Finds the run anywhere in the file, so a pattern should include enough context to be telling.
  const auto contains = [&](std::vector<std::uint8_t> run) {
    return std::search(bytes.begin(), bytes.end(), run.begin(), run.end()) != bytes.end();
  };
  // The text of the last element comes first, which proves that the null record directly follows
  // it. The count 511 is 0x1FF, stored as FF 01 00 00.
  EXPECT_TRUE(contains({'w', '5', '1', '2', 0x0E, 0xFF, 0x01, 0x00, 0x00}));
  EXPECT_TRUE(contains({'e', '2', 0x0A}));
  EXPECT_TRUE(contains({0x0D, 0x02}));
}

TEST(NrbfProfileEncoder, EmptyListsOfOneTypeShareOneArray) {
  const std::vector<std::uint8_t> bytes = EncodeUserData(UserData{});
  const NrbfGraph graph = NrbfRecordReader(bytes, ProfileMemberType).Read();
  // The first value of a list is its items array; comparing ids tells whether two lists share one
  // array or merely have equal ones.
  const auto itemsOf = [&](std::string_view member) { return ListOf(graph, member).values[0].id; };
  EXPECT_EQ(itemsOf("weaponsBought"), itemsOf("enemiesBought"));
  // The hero array has another element type, so it cannot be the same object even though it is
  // empty too.
  EXPECT_NE(itemsOf("heroUpgrades"), itemsOf("weaponsBought"));
  EXPECT_EQ(graph.objects.at(itemsOf("weaponsBought")).length, 0);
  EXPECT_EQ(graph.objects.at(itemsOf("heroUpgrades")).length, 0);
}

TEST(NrbfProfileEncoder, AbsentAccountStringsAreNullMembers) {
  UserData data;
  // Only email is set, to an empty text, so one profile shows that empty and absent stay apart.
  data.email = "";
  const UserData decoded = DecodeUserData(EncodeUserData(data));
  EXPECT_EQ(decoded.username, std::nullopt);
  EXPECT_EQ(decoded.password, std::nullopt);
  EXPECT_EQ(decoded.email, "");
}

}  // namespace
}  // namespace torchward
