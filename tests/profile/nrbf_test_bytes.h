#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/nrbf_enums.h"
#include "profile/nrbf_profile_schema.h"

namespace torchward::test {

// A member of a class record the tests write: its name and declared type. className and
// libraryId are the extra type information of Class and SystemClass members.
struct TestMember {
  std::string name{};
  NrbfBinaryType type = NrbfBinaryType::kString;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::kNone;
  std::string className{};
  std::int32_t libraryId = 0;
};

// Writes MS-NRBF bytes field by field, so a test spells out exactly the file it hands to the
// reader. Record helpers write a record's header; the test appends the values after it.
class NrbfBytes {
 public:
  NrbfBytes& Byte(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  NrbfBytes& Raw(std::initializer_list<std::uint8_t> values) {
    bytes_.insert(bytes_.end(), values);
    return *this;
  }
  NrbfBytes& Record(NrbfRecordType type) { return Byte(static_cast<std::uint8_t>(type)); }
  NrbfBytes& Int32(std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    }
    return *this;
  }
  NrbfBytes& String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    for (; length >= 0x80; length >>= 7) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  NrbfBytes& Append(const NrbfBytes& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
  }

  NrbfBytes& Header(std::int32_t rootId = 1) {
    return Record(NrbfRecordType::kSerializedStreamHeader)
        .Int32(rootId)
        .Int32(-1)
        .Int32(1)
        .Int32(0);
  }
  NrbfBytes& Library(std::int32_t id, std::string_view name) {
    return Record(NrbfRecordType::kBinaryLibrary).Int32(id).String(name);
  }
  NrbfBytes& End() { return Record(NrbfRecordType::kMessageEnd); }
  NrbfBytes& Str(std::int32_t id, std::string_view text) {
    return Record(NrbfRecordType::kBinaryObjectString).Int32(id).String(text);
  }
  NrbfBytes& Ref(std::int32_t id) { return Record(NrbfRecordType::kMemberReference).Int32(id); }
  NrbfBytes& Null() { return Record(NrbfRecordType::kObjectNull); }
  NrbfBytes& Nulls(std::uint8_t count) {
    return Record(NrbfRecordType::kObjectNullMultiple256).Byte(count);
  }
  NrbfBytes& ManyNulls(std::int32_t count) {
    return Record(NrbfRecordType::kObjectNullMultiple).Int32(count);
  }

  // ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes for libraryId < 0.
  NrbfBytes& Class(std::int32_t id, std::string_view name, std::int32_t libraryId,
                   const std::vector<TestMember>& members) {
    Record(libraryId < 0 ? NrbfRecordType::kSystemClassWithMembersAndTypes
                         : NrbfRecordType::kClassWithMembersAndTypes);
    ClassInfo(id, name, members);
    for (const TestMember& member : members) {
      Byte(static_cast<std::uint8_t>(member.type));
    }
    for (const TestMember& member : members) {
      if (member.type == NrbfBinaryType::kPrimitive ||
          member.type == NrbfBinaryType::kPrimitiveArray) {
        Byte(static_cast<std::uint8_t>(member.primitive));
      } else if (member.type == NrbfBinaryType::kSystemClass) {
        String(member.className);
      } else if (member.type == NrbfBinaryType::kClass) {
        String(member.className).Int32(member.libraryId);
      }
    }
    return libraryId < 0 ? *this : Int32(libraryId);
  }
  // ClassWithMembers, or SystemClassWithMembers for libraryId < 0: no member types.
  NrbfBytes& ClassWithoutTypes(std::int32_t id, std::string_view name, std::int32_t libraryId,
                               const std::vector<TestMember>& members) {
    Record(libraryId < 0 ? NrbfRecordType::kSystemClassWithMembers
                         : NrbfRecordType::kClassWithMembers);
    ClassInfo(id, name, members);
    return libraryId < 0 ? *this : Int32(libraryId);
  }
  NrbfBytes& ClassWithId(std::int32_t id, std::int32_t metadataId) {
    return Record(NrbfRecordType::kClassWithId).Int32(id).Int32(metadataId);
  }
  NrbfBytes& StringArray(std::int32_t id, std::int32_t length) {
    return Record(NrbfRecordType::kArraySingleString).Int32(id).Int32(length);
  }
  NrbfBytes& ObjectArray(std::int32_t id, std::int32_t length) {
    return Record(NrbfRecordType::kArraySingleObject).Int32(id).Int32(length);
  }
  // A single-dimension BinaryArray of HeroUpgrades, as the game writes it.
  NrbfBytes& HeroArray(std::int32_t id, std::int32_t length, std::int32_t libraryId) {
    return Record(NrbfRecordType::kBinaryArray)
        .Int32(id)
        .Byte(0)
        .Int32(1)
        .Int32(length)
        .Byte(static_cast<std::uint8_t>(NrbfBinaryType::kClass))
        .String(kHeroUpgradesClassName)
        .Int32(libraryId);
  }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  void ClassInfo(std::int32_t id, std::string_view name, const std::vector<TestMember>& members) {
    Int32(id).String(name).Int32(static_cast<std::int32_t>(members.size()));
    for (const TestMember& member : members) {
      String(member.name);
    }
  }

  std::vector<std::uint8_t> bytes_;
};

// UserData's 13 members with the types the game declares, naming the lists as given.
inline std::vector<TestMember> UserDataMembers(const std::string& heroListName,
                                               const std::string& stringListName) {
  std::vector<TestMember> members;
  for (const NrbfProfileMember& member : kUserDataMembers) {
    TestMember added{std::string(member.name), member.type.binary, member.type.primitive};
    if (member.type.binary == NrbfBinaryType::kSystemClass) {
      added.className = member.name == "heroUpgrades" ? heroListName : stringListName;
    }
    members.push_back(added);
  }
  return members;
}

inline std::vector<TestMember> StringListMembers() {
  return {{"_items", NrbfBinaryType::kStringArray},
          {"_size", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32},
          {"_version", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}};
}

inline std::vector<TestMember> HeroListMembers(std::int32_t libraryId) {
  return {{"_items", NrbfBinaryType::kClass, NrbfPrimitiveType::kNone, "HeroUpgrades[]", libraryId},
          {"_size", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32},
          {"_version", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}};
}

inline std::vector<TestMember> HeroMembers() {
  return {{"heroName", NrbfBinaryType::kString},
          {"upgradeLevel", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}};
}

// The values of the MinimalProfile's root: strings 3 "ann" (also password and email) and
// 4 "Knight", language 2, registered, tutorial not done, coins 10, gems 20, 30 coins in the last
// round, and references to the lists 5, 6 and 7.
inline NrbfBytes RootValues() {
  return NrbfBytes()
      .Str(3, "ann")
      .Ref(3)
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
}

// A small profile file in the game's shape, built from records a test may replace: the root
// UserData 1 (library 2) with RootValues(); lists 5 (heroes), 6 (weapons) and 7 (enemies, a
// ClassWithId of 6); arrays 8 (heroes, length 4), 9 (weapons, length 4) and 10 (enemies,
// empty); hero 11 ("Knight", level 3) and weapon 12 "Sword".
struct MinimalProfile {
  NrbfBytes head = NrbfBytes().Header().Library(2, kProfileLibraryName);
  NrbfBytes root = NrbfBytes()
                       .Class(1, kUserDataClassName, 2,
                              UserDataMembers(HeroUpgradesListTypeName(), StringListTypeName()))
                       .Append(RootValues());
  NrbfBytes heroList = NrbfBytes()
                           .Class(5, HeroUpgradesListTypeName(), -1, HeroListMembers(2))
                           .Ref(8)
                           .Int32(1)
                           .Int32(1);
  NrbfBytes weaponList =
      NrbfBytes().Class(6, StringListTypeName(), -1, StringListMembers()).Ref(9).Int32(1).Int32(1);
  NrbfBytes enemyList = NrbfBytes().ClassWithId(7, 6).Ref(10).Int32(0).Int32(0);
  NrbfBytes heroArray = NrbfBytes().HeroArray(8, 4, 2).Ref(11).Nulls(3);
  NrbfBytes weaponArray = NrbfBytes().StringArray(9, 4).Str(12, "Sword").Nulls(3);
  NrbfBytes enemyArray = NrbfBytes().StringArray(10, 0);
  NrbfBytes hero = NrbfBytes().Class(11, kHeroUpgradesClassName, 2, HeroMembers()).Ref(4).Int32(3);
  NrbfBytes extra;  // records after the hero, before the message end

  std::vector<std::uint8_t> Build() const {
    NrbfBytes file;
    for (const NrbfBytes* part : {&head, &root, &heroList, &weaponList, &enemyList, &heroArray,
                                  &weaponArray, &enemyArray, &hero, &extra}) {
      file.Append(*part);
    }
    return file.End().Bytes();
  }
};

}  // namespace torchward::test
