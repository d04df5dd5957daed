/*
 * Checks that stored profile bytes decode to the expected UserData or are refused with an
 * NrbfError. The input comes from fixture files, compared with their JSON twins, and from
 * MinimalProfile, whose named parts a test overwrites with hand-written records before Build turns
 * them into one message. Several tests change how the profile is written but not what it says, so
 * they share MinimalExpected as their answer. Object ids tie the parts together: a replacement
 * part has to define the ids that the remaining parts still refer to.
 */
#include "profile/nrbf_profile_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_encoder.h"
#include "profile/nrbf_test_bytes.h"
#include "profile/profile_fixtures.h"
#include "profile/user_data_json.h"

namespace torchward {
namespace {

using test::FixtureJson;
using test::MinimalProfile;
using test::NrbfBytes;
using test::ReadFixture;
using test::TestMember;

// Has to stay in step with the values MinimalProfile writes. The three account strings are equal,
// which lets a root record define the text once, as object 3, and refer back to it for the other
// two.
UserData MinimalExpected() {
  UserData data;
  data.username = "ann";
  data.password = "ann";
  data.email = "ann";
  data.language = 2;
  data.registeredPlayfabName = true;
  data.currentHero = "Knight";
  data.coins = 10;
  data.gems = 20;
  data.coinsLastRound = 30;
  data.heroUpgrades = {{"Knight", 3}};
  data.weaponsBought = {"Sword"};
  return data;
}

TEST(NrbfProfileDecoder, FixturesDecodeToWhatTheFormatterReadsBack) {
  EXPECT_EQ(DecodeUserData(ReadFixture("fresh.bin")), FixtureJson("fresh.json"));
  EXPECT_EQ(DecodeUserData(ReadFixture("veteran.bin")), FixtureJson("veteran.json"));
}

TEST(NrbfProfileDecoder, FreshFixtureHoldsTheFreshProfile) {
  // The expected values are spelled out here and do not come from the JSON twin, so a mistake
  // shared by the fixture and its JSON would still show.
  const UserData fresh = DecodeUserData(ReadFixture("fresh.bin"));
  // An empty account string is a value of its own: an absent one, std::nullopt, would not compare
  // equal to the empty text.
  EXPECT_EQ(fresh.username, "");
  EXPECT_EQ(fresh.language, -1);
  EXPECT_EQ(fresh.currentHero, "Knight");
  EXPECT_EQ(fresh.heroUpgrades, (std::vector<HeroUpgrades>{{"Knight", 0}}));
  EXPECT_EQ(fresh.weaponsBought.size(), 10U);
  EXPECT_EQ(fresh.enemiesBought.back(), "Tree eyed demon");
}

TEST(NrbfProfileDecoder, MinimalProfileDecodes) {
  EXPECT_EQ(DecodeUserData(MinimalProfile().Build()), MinimalExpected());
}

TEST(NrbfProfileDecoder, EveryTruncationIsRefusedAsMalformed) {
  for (const char* name : {"fresh.bin", "veteran.bin"}) {
    const std::vector<std::uint8_t> bytes = ReadFixture(name);
    // Sizes run from 0 to one byte short of the whole file, so even losing just the final byte has
    // to be noticed.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      try {
        DecodeUserData(std::span(bytes.data(), size));
        ADD_FAILURE() << name << " cut to " << size << " bytes was accepted";
      } catch (const NrbfError& error) {
        EXPECT_EQ(error.Kind(), NrbfErrorKind::kMalformed) << name << " cut to " << size;
        // A cut right between two records leaves nothing to read at the cut itself, so the
        // reported offset may equal size but must not pass it.
        EXPECT_LE(error.Offset(), size) << name << " cut to " << size;
      }
    }
  }
}

// Random damage must give a profile or an NrbfError, never anything else; a profile that
// comes out must survive our own writer unchanged.
TEST(NrbfProfileDecoder, RandomDamageGivesAProfileOrAnNrbfError) {
  // The fixed seed makes each run damage the same bytes, so a failing name and round can be
  // reproduced. Both fixtures draw from one generator, so changing the round count for the first
  // also changes the damage done to the second.
  std::mt19937 random(20240611);
  for (const char* name : {"fresh.bin", "veteran.bin"}) {
    const std::vector<std::uint8_t> original = ReadFixture(name);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
      std::vector<std::uint8_t> bytes = original;
      // Gives 1 to 4 changes. Two may hit the same byte, or write the value already there, so a
      // round can leave fewer bytes changed than it draws.
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i) {
        // The right side of an assignment is evaluated first, so the new value is drawn before the
        // position and the sequence does not depend on the compiler.
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
      }
      try {
        const UserData data = DecodeUserData(bytes);
        // Damaged bytes have no known right answer, so the check is that the decoded profile, once
        // encoded and decoded again, equals itself.
        EXPECT_EQ(DecodeUserData(EncodeUserData(data)), data) << name << " round " << round;
        ++accepted;
      } catch (const NrbfError&) {
      }
    }
    // Changes inside string texts and numbers keep the file readable.
    EXPECT_GT(accepted, 0) << name;
  }
}

// Shapes other writers produce, or that the format allows, all read as the same profile.
TEST(NrbfProfileDecoder, AcceptsOtherWritersShapes) {
  // One way of writing the minimal profile; the name identifies it in failure messages, since all
  // variants run in a single test.
  struct Variant {
    const char* name;
    MinimalProfile profile;
  };
  std::vector<Variant> variants;
  // Type names as other writers may spell them: the hero list names its assembly without version
  // details, and the string list names an older runtime version.
  const std::string shortHeroList = ListTypeName("HeroUpgrades", "Assembly-CSharp");
  const std::string oldStringList = ListTypeName("System.String", "mscorlib, Version=2.0.0.0");
  {
    MinimalProfile p;
    // The class record of the root names library 2, so the replaced head still has to define that
    // id, now with the short assembly name.
    p.head = NrbfBytes().Header().Library(2, "Assembly-CSharp");
    p.root =
        NrbfBytes()
            .Class(1, kUserDataClassName, 2, test::UserDataMembers(shortHeroList, oldStringList))
            .Append(test::RootValues());
    // The list members are the items array, the size and the version: array 8 with one used slot.
    // The layout is written out again because the list's type name differs from the usual one.
    p.heroList =
        NrbfBytes().Class(5, shortHeroList, -1, test::HeroListMembers(2)).Ref(8).Int32(1).Int32(1);
    p.weaponList =
        NrbfBytes().Class(6, oldStringList, -1, test::StringListMembers()).Ref(9).Int32(1).Int32(1);
    variants.push_back({"short library and old runtime names", p});
  }
  {
    MinimalProfile p;
    // A library record may stand in front of any value and takes no member slot: libraries 41 and
    // 42 sit before username and email, yet the values after them must still land in their own
    // members.
    p.root = NrbfBytes()
                 .Library(40, "Other, Version=1.0.0.0")
                 .Class(1, kUserDataClassName, 2,
                        test::UserDataMembers(HeroUpgradesListTypeName(), StringListTypeName()))
                 .Library(41, "Member")
                 .Str(3, "ann")
                 .Ref(3)
                 .Library(42, "Another")
                 .Ref(3)
                 .Int32(2)
                 .Byte(1)
                 .Str(4, "Knight")
                 .Byte(0)
                 .Int32(10)
                 .Int32(20)
                 .Int32(30)
                 .Ref(5)
                 .Ref(6)
                 .Ref(7);
    // The length of 4 is filled by one string and a run of three nulls; library 43 in between must
    // not count as an element.
    p.weaponArray = NrbfBytes().StringArray(9, 4).Library(43, "Element").Str(12, "Sword").Nulls(3);
    variants.push_back({"libraries before members, elements and records", p});
  }
  {
    MinimalProfile p;
    // Each single null record fills one slot, so 1 + 1 + 1 gives the length of 3.
    p.weaponArray = NrbfBytes().StringArray(9, 3).Str(12, "Sword").Null().Null();
    // Mixes both forms: one reference, one single null and a run of two fill the length of 4.
    p.heroArray = NrbfBytes().HeroArray(8, 4, 2).Ref(11).Null().ManyNulls(2);
    variants.push_back({"separate null records", p});
  }
  {
    MinimalProfile p;
    // Without member types in the record, the reader has to know from the class and member names
    // how wide each value is; a wrong type here would misread everything after it.
    p.root = NrbfBytes()
                 .ClassWithoutTypes(1, kUserDataClassName, 2, test::UserDataMembers("", ""))
                 .Append(test::RootValues());
    p.weaponList = NrbfBytes()
                       .ClassWithoutTypes(6, StringListTypeName(), -1, test::StringListMembers())
                       .Ref(9)
                       .Int32(1)
                       .Int32(1);
    // The name refers to string 4, the "Knight" that the root defines for currentHero, and the
    // level is 3, which gives the expected hero.
    p.hero = NrbfBytes()
                 .ClassWithoutTypes(11, kHeroUpgradesClassName, 2, test::HeroMembers())
                 .Ref(4)
                 .Int32(3);
    variants.push_back({"known classes written without member types", p});
  }
  {
    MinimalProfile p;
    // A one-dimensional BinaryArray of length 2 whose first index is -7. The lower bound must be
    // read to stay in step with the bytes, but it does not move the elements: "Sword" is still the
    // first.
    p.weaponArray = NrbfBytes()
                        .Record(NrbfRecordType::kBinaryArray)
                        .Int32(9)
                        .Byte(static_cast<std::uint8_t>(NrbfBinaryArrayType::kSingleOffset))
                        .Int32(1)
                        .Int32(2)
                        .Int32(-7)  // lower bound
                        .Byte(static_cast<std::uint8_t>(NrbfBinaryType::kString))
                        .Str(12, "Sword")
                        .Null();
    // An empty object array stands where a string array is usual, and enemiesBought must still
    // come out empty.
    p.enemyArray = NrbfBytes().ObjectArray(10, 0);
    variants.push_back({"string arrays as a BinaryArray and an object array", p});
  }
  {
    // Objects no member refers to, of every array kind and with every primitive size.
    MinimalProfile p;
    // Nothing uses these values, but each must be read at its exact width or the next record
    // starts at the wrong byte. Two Int64 take 16 bytes; three chars take 1, 2 and 3 bytes of
    // UTF-8; the 2 by 3 Int16 array has two lengths, then two lower bounds, then 6 values in 12
    // bytes. The jagged array holds one array written in place and one reference. The last array
    // fills its 300 slots with a boxed decimal, stored as text, and 299 nulls.
    p.extra = NrbfBytes()
                  .Record(NrbfRecordType::kArraySinglePrimitive)
                  .Int32(20)
                  .Int32(2)
                  .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kInt64))
                  .Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
                  .Record(NrbfRecordType::kArraySinglePrimitive)
                  .Int32(21)
                  .Int32(3)
                  .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kChar))
                  .Raw({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC})
                  .Record(NrbfRecordType::kBinaryArray)
                  .Int32(22)
                  .Byte(static_cast<std::uint8_t>(NrbfBinaryArrayType::kRectangularOffset))
                  .Int32(2)
                  .Int32(2)
                  .Int32(3)
                  .Int32(1)
                  .Int32(1)
                  .Byte(static_cast<std::uint8_t>(NrbfBinaryType::kPrimitive))
                  .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kInt16))
                  .Raw({1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0})
                  .Record(NrbfRecordType::kBinaryArray)
                  .Int32(23)
                  .Byte(static_cast<std::uint8_t>(NrbfBinaryArrayType::kJagged))
                  .Int32(1)
                  .Int32(2)
                  .Byte(static_cast<std::uint8_t>(NrbfBinaryType::kPrimitiveArray))
                  .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kByte))
                  .Record(NrbfRecordType::kArraySinglePrimitive)
                  .Int32(24)
                  .Int32(1)
                  .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kByte))
                  .Byte(7)
                  .Ref(20)
                  .ObjectArray(25, 300)
                  .Record(NrbfRecordType::kMemberPrimitiveTyped)
                  .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kDecimal))
                  .String("12.5")
                  .ManyNulls(299);
    variants.push_back({"unreferenced arrays of every kind", p});
  }
  {
    // Ids need not be dense or positive; references may point forward.
    MinimalProfile p;
    // The header names the root by its id, so -9 here must match the id of the class record below.
    p.head = NrbfBytes().Header(-9).Library(2, kProfileLibraryName);
    p.root = NrbfBytes()
                 .Class(-9, kUserDataClassName, 2,
                        test::UserDataMembers(HeroUpgradesListTypeName(), StringListTypeName()))
                 .Ref(700)
                 .Ref(700)
                 .Ref(700)
                 .Int32(2)
                 .Byte(1)
                 .Str(4, "Knight")
                 .Byte(0)
                 .Int32(10)
                 .Int32(20)
                 .Int32(30)
                 .Ref(5)
                 .Ref(6)
                 .Ref(7);
    // Defines the string that the root has already referred to three times, so references can only
    // be resolved once the whole message is read.
    p.extra = NrbfBytes().Str(700, "ann");
    variants.push_back({"negative, sparse and forward ids", p});
  }
  // The catch sits inside the loop, so a refused variant is reported by name and the remaining
  // ones still run.
  for (const Variant& variant : variants) {
    try {
      EXPECT_EQ(DecodeUserData(variant.profile.Build()), MinimalExpected()) << variant.name;
    } catch (const NrbfError& error) {
      ADD_FAILURE() << variant.name << ": " << error.what();
    }
  }
}

TEST(NrbfProfileDecoder, TwoListsMayShareOneArray) {
  MinimalProfile p;
  // List 7 borrows the layout of class object 6, which therefore has to come earlier in the
  // message, and points to array 9, the one the weapon list uses. Size 1 selects "Sword"; the
  // version of 5 has no effect on the result.
  p.enemyList = NrbfBytes().ClassWithId(7, 6).Ref(9).Int32(1).Int32(5);
  UserData expected = MinimalExpected();
  expected.enemiesBought = {"Sword"};
  EXPECT_EQ(DecodeUserData(p.Build()), expected);
}

TEST(NrbfProfileDecoder, BoxedValuesAndInlineStructsAreRead) {
  MinimalProfile p;
  std::vector<TestMember> members =
      test::UserDataMembers(HeroUpgradesListTypeName(), StringListTypeName());
  // Index 7 counts from username as 0. Declared as an object, coins is no longer a bare Int32: the
  // reader must expect a record that carries its own type code before the 10.
  members[7].type = NrbfBinaryType::kObject;  // coins, as a boxed Int32
  // The game knows none of the three added members. They come last, so their values follow the
  // reference to list 7: an inline Point with the doubles and singles for 1.0, the decimal as the
  // text 0.25, and one three-byte char. They must be read in full and then dropped.
  members.push_back({"point", NrbfBinaryType::kObject});
  members.push_back({"price", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kDecimal});
  members.push_back({"initial", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kChar});
  p.root = NrbfBytes()
               .Class(1, kUserDataClassName, 2, members)
               .Str(3, "ann")
               .Ref(3)
               .Ref(3)
               .Int32(2)
               .Byte(1)
               .Str(4, "Knight")
               .Byte(0)
               .Record(NrbfRecordType::kMemberPrimitiveTyped)
               .Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::kInt32))
               .Int32(10)
               .Int32(20)
               .Int32(30)
               .Ref(5)
               .Ref(6)
               .Ref(7)
               .Class(-3, "Point", 2,
                      {{"x", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kDouble},
                       {"y", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kSingle}})
               .Raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0x80, 0x3F})
               .String("0.25")
               .Raw({0xE2, 0x82, 0xAC});
  EXPECT_EQ(DecodeUserData(p.Build()), MinimalExpected());
}

TEST(NrbfProfileDecoder, MissingAndNullFieldsTakeTheDocumentedValues) {
  MinimalProfile p;
  // Only six members are present. Those left out, such as coins and language, must come out with
  // the defaults of a new UserData, and the unknown secret must be skipped.
  std::vector<TestMember> members = {
      {"username", NrbfBinaryType::kString},      {"currentHero", NrbfBinaryType::kString},
      {"secret", NrbfBinaryType::kObject},        {"heroUpgrades", NrbfBinaryType::kObject},
      {"weaponsBought", NrbfBinaryType::kObject}, {"enemiesBought", NrbfBinaryType::kObject}};
  // The values follow the member order above: null username and currentHero, a string for secret,
  // list 5, null weaponsBought and list 7.
  p.root = NrbfBytes()
               .Class(1, kUserDataClassName, 2, members)
               .Null()
               .Null()
               .Str(30, "unknown member")
               .Ref(5)
               .Null()
               .Ref(7);
  // Hero 11 has a null name, and a second entry is an inline hero with no upgradeLevel.
  p.heroList = NrbfBytes()
                   .Class(5, HeroUpgradesListTypeName(), -1, test::HeroListMembers(2))
                   .Ref(8)
                   .Int32(3)
                   .Int32(3);
  // The list size is 3, so only the first three of the four slots count: hero 11, a null and
  // Rogue. The first two are dropped, and Rogue gets level 0 because its class has no such member.
  p.heroArray = NrbfBytes()
                    .HeroArray(8, 4, 2)
                    .Ref(11)
                    .Null()
                    .Class(13, kHeroUpgradesClassName, 2, {{"heroName", NrbfBinaryType::kString}})
                    .Str(14, "Rogue")
                    .Null();
  p.hero = NrbfBytes().Class(11, kHeroUpgradesClassName, 2, test::HeroMembers()).Null().Int32(3);
  // The layout is written in full because object 6, whose layout a ClassWithId record could
  // borrow, is removed below.
  p.enemyList = NrbfBytes()
                    .Class(7, StringListTypeName(), -1, test::StringListMembers())
                    .Ref(10)
                    .Int32(4)
                    .Int32(4);
  // Six slots are filled by 1 + 2 + 1 + 2 entries, of which the list size of 4 covers Goblin, two
  // nulls and Goblin. The nulls are dropped and the repeated name is kept.
  p.enemyArray = NrbfBytes().StringArray(10, 6).Str(15, "Goblin").Nulls(2).Ref(15).Nulls(2);
  // Empty parts take objects 6 and 9 out of the message. That is allowed because weaponsBought is
  // null, so no reference to them is left.
  p.weaponList = NrbfBytes();
  p.weaponArray = NrbfBytes();

  UserData expected;
  expected.heroUpgrades = {{"Rogue", 0}};
  expected.enemiesBought = {"Goblin", "Goblin"};
  EXPECT_EQ(DecodeUserData(p.Build()), expected);
}

TEST(NrbfProfileDecoder, TrailingBytesAfterTheMessageEndAreIgnored) {
  std::vector<std::uint8_t> bytes = ReadFixture("fresh.bin");
  // Read as record types, 0xFF is unknown and 0x15 is a method call, both refused inside a
  // message, so decoding succeeds only if it stops at the message end.
  bytes.insert(bytes.end(), {0xFF, 0x15, 0x00});
  EXPECT_EQ(DecodeUserData(bytes), FixtureJson("fresh.json"));
}

}  // namespace
}  // namespace torchward
