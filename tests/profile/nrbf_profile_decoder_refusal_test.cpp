// Profiles the decoder must refuse: well-formed graphs that hold a damaged profile, and graphs
// whose root is no profile at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_schema.h"
#include "profile/nrbf_test_bytes.h"

namespace torchward {
namespace {

using test::MinimalProfile;
using test::NrbfBytes;
using test::TestMember;

// One encoded graph and the error it must cause. The message is matched as a part of the error's
// text, so a row can give just the telling words.
struct Refusal {
  const char* name;
  std::vector<std::uint8_t> bytes;
  NrbfErrorKind kind;
  const char* message;
};

// Replaces the weapon list, object 6. The items piece stands where the list's array belongs,
// normally a reference to array 9, so a row can make the stated size and the array disagree.
MinimalProfile WithWeaponList(std::int32_t size, const NrbfBytes& items) {
  MinimalProfile p;
  p.weaponList = NrbfBytes()
                     .Class(6, StringListTypeName(), -1, test::StringListMembers())
                     .Append(items)
                     .Int32(size)
                     .Int32(1);
  return p;
}

// The minimal profile with one root member's declared type and value replaced.
MinimalProfile WithRootMember(std::size_t index, TestMember member, NrbfBytes value) {
  std::vector<TestMember> members =
      test::UserDataMembers(HeroUpgradesListTypeName(), StringListTypeName());
  members[index] = std::move(member);
  // One value for each root member in declaration order, since the stream pairs values with
  // members by position alone. The rows below replace index 1 for password, 3 for language, 7 for
  // coins and 11 for weaponsBought. Index 0 has to go on defining string 3, because the two values
  // after it refer to that string.
  std::vector<NrbfBytes> values = {
      NrbfBytes().Str(3, "ann"), NrbfBytes().Ref(3),    NrbfBytes().Ref(3),
      NrbfBytes().Int32(2),      NrbfBytes().Byte(1),   NrbfBytes().Str(4, "Knight"),
      NrbfBytes().Byte(0),       NrbfBytes().Int32(10), NrbfBytes().Int32(20),
      NrbfBytes().Int32(30),     NrbfBytes().Ref(5),    NrbfBytes().Ref(6),
      NrbfBytes().Ref(7)};
  values[index] = std::move(value);
  MinimalProfile p;
  // The class record declares names and types, and the values follow it directly, so a member and
  // its value must be replaced at the same index.
  p.root = NrbfBytes().Class(1, kUserDataClassName, 2, members);
  for (const NrbfBytes& piece : values) {
    p.root.Append(piece);
  }
  return p;
}

std::vector<Refusal> ProfileRefusals() {
  using Kind = NrbfErrorKind;
  // An Int64 takes eight bytes, which its row writes as two Int32 values, 2 and then 0: the number
  // 2 in little-endian order. Only the declared type differs from the usual language value.
  const TestMember int64Member{"language", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt64};
  MinimalProfile otherLibrary;
  // The class name stays UserData and just the library changes, which is enough for the root to be
  // refused.
  otherLibrary.head = NrbfBytes().Header().Library(2, "OtherGame, Version=1.0.0.0");
  MinimalProfile listAsRoot;
  // The header names the root object by its id. Here it is 5, the hero upgrades list, so the graph
  // still holds a profile but does not start at it.
  listAsRoot.head = NrbfBytes().Header(5).Library(2, kProfileLibraryName);
  MinimalProfile heroIsString;
  heroIsString.heroArray = NrbfBytes().HeroArray(8, 4, 2).Ref(12).Nulls(3);
  MinimalProfile nameIsNumber;
  // Slot 0 holds a typed number in place of a string, and three nulls fill the rest of the four
  // slots.
  nameIsNumber.weaponArray = NrbfBytes()
                                 .StringArray(9, 4)
                                 .Record(NrbfRecordType::kMemberPrimitiveTyped)
                                 .Byte(8)
                                 .Int32(5)
                                 .Nulls(3);
  // One long name, referred to from every slot of a long list.
  MinimalProfile amplified = WithWeaponList(2000, NrbfBytes().Ref(9));
  // The first slot stores 1000 characters and the other 1999 refer back to them. Decoded in full
  // that is 2,000,000 characters, while a reference record takes five bytes, so the references add
  // only about 10 kilobytes to the file.
  amplified.weaponArray = NrbfBytes().StringArray(9, 2000).Str(12, std::string(1000, 'x'));
  for (int i = 1; i < 2000; ++i) {
    amplified.weaponArray.Ref(12);
  }
  // Rows with kMalformed have a UserData root with something wrong inside it; rows with
  // kNotAProfile have a root that is not this game's UserData at all.
  return {
      {"one string referred to too often", amplified.Build(), Kind::kMalformed,
       "the profile's strings add up to more text than a file of this size can hold"},
      {"_size larger than the array", WithWeaponList(5, NrbfBytes().Ref(9)).Build(),
       Kind::kMalformed, "UserData.weaponsBought._size 5 is larger than its array's length 4"},
      {"negative _size", WithWeaponList(-1, NrbfBytes().Ref(9)).Build(), Kind::kMalformed,
       "UserData.weaponsBought._size is negative (-1)"},
      {"_size without an array", WithWeaponList(1, NrbfBytes().Null()).Build(), Kind::kMalformed,
       "UserData.weaponsBought._size is 1 but the list has no array"},
      {"_items that is a string", WithWeaponList(1, NrbfBytes().Ref(3)).Build(), Kind::kMalformed,
       "UserData.weaponsBought._items must be an array, not a string"},
      {"a list whose array is itself", WithWeaponList(1, NrbfBytes().Ref(6)).Build(),
       Kind::kMalformed, "reference cycle: UserData.weaponsBought._items refers back to object 6"},
      {"a list that is the profile",
       WithRootMember(11, {"weaponsBought", NrbfBinaryType::kObject}, NrbfBytes().Ref(1)).Build(),
       Kind::kMalformed, "reference cycle: UserData.weaponsBought refers back to object 1"},
      {"coins as a string",
       WithRootMember(7, {"coins", NrbfBinaryType::kString}, NrbfBytes().Str(40, "ten")).Build(),
       Kind::kMalformed, "UserData.coins must be an Int32"},
      {"language as an Int64",
       WithRootMember(3, int64Member, NrbfBytes().Int32(2).Int32(0)).Build(), Kind::kMalformed,
       "UserData.language must be an Int32"},
      {"password as a list",
       WithRootMember(1, {"password", NrbfBinaryType::kObject}, NrbfBytes().Ref(5)).Build(),
       Kind::kMalformed, "UserData.password must be a string, not an object of class"},
      {"weapons as a hero list",
       WithRootMember(11, {"weaponsBought", NrbfBinaryType::kObject}, NrbfBytes().Ref(5)).Build(),
       Kind::kMalformed, "UserData.weaponsBought must be a List of System.String"},
      {"a hero that is a string", heroIsString.Build(), Kind::kMalformed,
       "UserData.heroUpgrades[0] must be a HeroUpgrades record, not a string"},
      {"a weapon name that is a number", nameIsNumber.Build(), Kind::kMalformed,
       "UserData.weaponsBought[0] must be a string, not a primitive value"},
      {"a string root", NrbfBytes().Header().Str(1, "hello").End().Bytes(), Kind::kNotAProfile,
       "the root object is a string, not a UserData record"},
      {"another class as root",
       NrbfBytes()
           .Header()
           .Library(2, kProfileLibraryName)
           .Class(1, "Settings", 2,
                  {{"volume", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}})
           .Int32(3)
           .End()
           .Bytes(),
       Kind::kNotAProfile, "the root object is an object of class \"Settings\""},
      {"UserData of another game", otherLibrary.Build(), Kind::kNotAProfile,
       "not a UserData record"},
      {"a list as root", listAsRoot.Build(), Kind::kNotAProfile, "not a UserData record"},
  };
}

TEST(NrbfProfileDecoder, RefusesDamagedProfilesAndOtherRoots) {
  for (const Refusal& refusal : ProfileRefusals()) {
    // Only NrbfError is caught, so a refusal by any other exception type fails the test.
    try {
      DecodeUserData(refusal.bytes);
      ADD_FAILURE() << refusal.name << " was accepted";
    } catch (const NrbfError& error) {
      EXPECT_EQ(error.Kind(), refusal.kind) << refusal.name << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(refusal.message), std::string::npos)
          << refusal.name << ": " << error.what();
      // The reported offset has to lie inside the data, even when the fault is in how objects
      // refer to each other.
      EXPECT_LT(error.Offset(), refusal.bytes.size()) << refusal.name;
    }
  }
}

}  // namespace
}  // namespace torchward
