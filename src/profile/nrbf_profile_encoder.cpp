/*
 * Serialises a UserData as a header, a library record, the root object and the objects it refers
 * to, closed by an end record. Strings are written in place at first use, while lists, arrays and
 * heroes are written as references and queued. Encode drains that queue, and writing one object
 * may add more to it. Ids come from ids_, where even a repeated lookup can use one up, so the
 * order and number of Get calls shape the output. describedClasses_ lets a later object of a class
 * refer to the earlier description instead of repeating it.
 */
#include "profile/nrbf_profile_encoder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "profile/nrbf_profile_schema.h"

namespace torchward {
namespace {

using Type = NrbfRecordType;

constexpr std::int64_t kMaxArrayLength = 0x7FEFFFFF;  // the runtime's largest array

// The length of a runtime List`1's array after one Add per element.
std::int64_t ListCapacity(std::int64_t size) {
  if (size == 0) {
    return 0;
  }
  // Capacity doubles from 4, so 5 elements give 8. Doubling in 64 bits matters: 1,073,741,825
  // elements would give 2,147,483,648, which no longer fits an Int32 and is cut to
  // kMaxArrayLength.
  std::int64_t capacity = 4;
  while (capacity < size) {
    capacity *= 2;
  }
  // The inner max keeps the result from falling below size, so the null count in WriteArray cannot
  // become negative.
  return std::min(capacity, std::max(size, kMaxArrayLength));
}

std::int32_t Count(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("a list too long for the profile file");
  }
  return static_cast<std::int32_t>(size);
}

std::string ListTypeNameOf(std::string_view member) {
  return member == "heroUpgrades" ? HeroUpgradesListTypeName() : StringListTypeName();
}

}  // namespace

std::vector<std::uint8_t> EncodeUserData(const UserData& data) {
  return NrbfProfileEncoder(data).Encode();
}

// Objects are named for NrbfObjectIds by keys such as "root", "list 1" or "hero 0"; a string
// by "string " and its text, so equal texts are one object.
std::vector<std::uint8_t> NrbfProfileEncoder::Encode() {
  // The root must ask for its id before the library does: with a fresh ids_ they get 1 and 2.
  const std::int32_t rootId = ids_.Get("root").id;
  out_.WriteRecordType(Type::kSerializedStreamHeader);
  out_.WriteInt32(rootId);
  out_.WriteInt32(-1);  // no header object
  out_.WriteInt32(1);   // format version 1.0
  out_.WriteInt32(0);
  libraryId_ = ids_.Get("library").id;
  out_.WriteRecordType(Type::kBinaryLibrary);
  out_.WriteInt32(libraryId_);
  out_.WriteString(kProfileLibraryName);
  WriteRoot(rootId);
  // First in, first out gives the order of the file: the three lists, then their arrays, then the
  // heroes queued by the hero array.
  while (!queue_.empty()) {
    // Copied before the pop, which destroys the front element; the writers below may also push
    // onto the queue.
    const Pending next = queue_.front();
    queue_.pop_front();
    switch (next.kind) {
      case Pending::Kind::kList:
        WriteList(next.field, next.id);
        break;
      case Pending::Kind::kArray:
        WriteArray(next.field, next.id);
        break;
      case Pending::Kind::kHero:
        WriteHero(next.hero, next.id);
        break;
    }
  }
  out_.WriteRecordType(Type::kMessageEnd);
  return out_.Take();
}

void NrbfProfileEncoder::WriteRoot(std::int32_t id) {
  out_.WriteRecordType(Type::kClassWithMembersAndTypes);
  out_.WriteInt32(id);
  out_.WriteString(kUserDataClassName);
  out_.WriteInt32(static_cast<std::int32_t>(kUserDataMembers.size()));
  for (const NrbfProfileMember& member : kUserDataMembers) {
    out_.WriteString(member.name);
  }
  // Names, binary types and extra information go out as three separate passes, the order in which
  // NrbfLayoutReader reads them back.
  for (const NrbfProfileMember& member : kUserDataMembers) {
    out_.WriteByte(static_cast<std::uint8_t>(member.type.binary));
  }
  for (const NrbfProfileMember& member : kUserDataMembers) {
    if (member.type.binary == NrbfBinaryType::kPrimitive) {
      out_.WriteByte(static_cast<std::uint8_t>(member.type.primitive));
    } else if (member.type.binary == NrbfBinaryType::kSystemClass) {
      out_.WriteString(ListTypeNameOf(member.name));
    }
  }
  out_.WriteInt32(libraryId_);
  // The values, in the order of kUserDataMembers.
  WriteString(data_.username);
  WriteString(data_.password);
  WriteString(data_.email);
  out_.WriteInt32(data_.language);
  // Primitives are written bare, without a record type, because the description above already
  // states their types. A value out of order would be read as another member.
  out_.WriteByte(data_.registeredPlayfabName ? 1 : 0);
  WriteString(data_.currentHero);
  out_.WriteByte(data_.tutorialDone ? 1 : 0);
  out_.WriteInt32(data_.coins);
  out_.WriteInt32(data_.gems);
  out_.WriteInt32(data_.coinsLastRound);
  for (const ListField field :
       {ListField::kHeroUpgrades, ListField::kWeaponsBought, ListField::kEnemiesBought}) {
    // The key is built from the field's number, so each list is an object of its own even when two
    // have equal contents.
    WriteReference("list " + std::to_string(static_cast<int>(field)),
                   Pending{Pending::Kind::kList, field});
  }
}

void NrbfProfileEncoder::WriteList(ListField field, std::int32_t id) {
  const bool heroes = field == ListField::kHeroUpgrades;
  const std::string typeName = heroes ? HeroUpgradesListTypeName() : StringListTypeName();
  // The hero list and the first string list are described in full; the second string list then
  // refers back to the first one's id.
  if (!WriteClassWithId(typeName, id)) {
    out_.WriteRecordType(Type::kSystemClassWithMembersAndTypes);
    out_.WriteInt32(id);
    out_.WriteString(typeName);
    out_.WriteInt32(static_cast<std::int32_t>(kListMembers.size()));
    for (const NrbfProfileMember& member : kListMembers) {
      out_.WriteString(member.name);
    }
    // The three bytes are the types of the list's members in order: its array, its size and its
    // version. The extra information below follows the same order, and a string array needs none.
    out_.WriteByte(
        static_cast<std::uint8_t>(heroes ? NrbfBinaryType::kClass : NrbfBinaryType::kStringArray));
    out_.WriteByte(static_cast<std::uint8_t>(NrbfBinaryType::kPrimitive));
    out_.WriteByte(static_cast<std::uint8_t>(NrbfBinaryType::kPrimitive));
    if (heroes) {
      out_.WriteString(std::string(kHeroUpgradesClassName) + "[]");
      out_.WriteInt32(libraryId_);
    }
    out_.WriteByte(static_cast<std::uint8_t>(NrbfPrimitiveType::kInt32));
    out_.WriteByte(static_cast<std::uint8_t>(NrbfPrimitiveType::kInt32));
  }
  const std::int32_t size = ListSize(field);
  // Empty lists of the same element type share a key, so if both string lists are empty a single
  // array of length 0 is written and referenced twice.
  const std::string arrayKey = size == 0 ? (heroes ? "empty hero array" : "empty string array")
                                         : "array " + std::to_string(static_cast<int>(field));
  WriteReference(arrayKey, Pending{Pending::Kind::kArray, field});
  out_.WriteInt32(size);
  out_.WriteInt32(size);  // _version: one change per Add
}

void NrbfProfileEncoder::WriteArray(ListField field, std::int32_t id) {
  const std::int32_t size = ListSize(field);
  const std::int64_t capacity = ListCapacity(size);
  if (field == ListField::kHeroUpgrades) {
    out_.WriteRecordType(Type::kBinaryArray);
    out_.WriteInt32(id);
    out_.WriteByte(static_cast<std::uint8_t>(NrbfBinaryArrayType::kSingle));
    out_.WriteInt32(1);  // rank
    out_.WriteInt32(static_cast<std::int32_t>(capacity));
    out_.WriteByte(static_cast<std::uint8_t>(NrbfBinaryType::kClass));
    out_.WriteString(kHeroUpgradesClassName);
    out_.WriteInt32(libraryId_);
    for (std::size_t i = 0; i < data_.heroUpgrades.size(); ++i) {
      // Heroes are keyed by index rather than content, so two equal entries remain two objects.
      WriteReference("hero " + std::to_string(i), Pending{Pending::Kind::kHero, field, i});
    }
  } else {
    out_.WriteRecordType(Type::kArraySingleString);
    out_.WriteInt32(id);
    out_.WriteInt32(static_cast<std::int32_t>(capacity));
    const auto& names =
        field == ListField::kWeaponsBought ? data_.weaponsBought : data_.enemiesBought;
    for (const std::string& name : names) {
      WriteString(name);
    }
  }
  // Fills the spare capacity: 5 names in an array of 8 leave 3 nulls. Without them the array would
  // hold fewer elements than its declared length.
  WriteNulls(capacity - size);
}

void NrbfProfileEncoder::WriteHero(std::size_t index, std::int32_t id) {
  const std::string className(kHeroUpgradesClassName);
  if (!WriteClassWithId(className, id)) {
    out_.WriteRecordType(Type::kClassWithMembersAndTypes);
    out_.WriteInt32(id);
    out_.WriteString(className);
    out_.WriteInt32(static_cast<std::int32_t>(kHeroUpgradesMembers.size()));
    for (const NrbfProfileMember& member : kHeroUpgradesMembers) {
      out_.WriteString(member.name);
    }
    for (const NrbfProfileMember& member : kHeroUpgradesMembers) {
      out_.WriteByte(static_cast<std::uint8_t>(member.type.binary));
    }
    out_.WriteByte(static_cast<std::uint8_t>(NrbfPrimitiveType::kInt32));
    out_.WriteInt32(libraryId_);
  }
  const HeroUpgrades& hero = data_.heroUpgrades[index];
  WriteString(hero.heroName);
  out_.WriteInt32(hero.upgradeLevel);
}

bool NrbfProfileEncoder::WriteClassWithId(const std::string& className, std::int32_t id) {
  // On first use this records id as the object that carries the description, and false tells the
  // caller to write that description itself, right away.
  const auto [described, isNew] = describedClasses_.try_emplace(className, id);
  if (isNew) {
    return false;
  }
  out_.WriteRecordType(Type::kClassWithId);
  out_.WriteInt32(id);
  out_.WriteInt32(described->second);
  return true;
}

void NrbfProfileEncoder::WriteString(const std::optional<std::string>& text) {
  // An absent string becomes a null record, whereas an empty one is still written as a string
  // object.
  if (!text) {
    out_.WriteRecordType(Type::kObjectNull);
    return;
  }
  // The prefix keeps texts apart from the other keys: a player named "root" is looked up as
  // "string root", not as the root object.
  const NrbfObjectIds::Id string = ids_.Get("string " + *text);
  if (string.isNew) {
    out_.WriteRecordType(Type::kBinaryObjectString);
    out_.WriteInt32(string.id);
    out_.WriteString(*text);
  } else {
    out_.WriteRecordType(Type::kMemberReference);
    out_.WriteInt32(string.id);
  }
}

// A reference to an object written later; the first reference schedules it.
void NrbfProfileEncoder::WriteReference(const std::string& key, Pending pending) {
  const NrbfObjectIds::Id object = ids_.Get(key);
  if (object.isNew) {
    // The id is known only after the lookup, so callers leave it unset in pending. A repeated key
    // is not queued again, or the object would be written twice.
    pending.id = object.id;
    queue_.push_back(pending);
  }
  out_.WriteRecordType(Type::kMemberReference);
  out_.WriteInt32(object.id);
}

void NrbfProfileEncoder::WriteNulls(std::int64_t count) {
  // Picks the record by run length: 255 still fits the single count byte, 256 needs the Int32
  // form, and 0 writes nothing.
  if (count == 1) {
    out_.WriteRecordType(Type::kObjectNull);
  } else if (count >= 2 && count <= 255) {
    out_.WriteRecordType(Type::kObjectNullMultiple256);
    out_.WriteByte(static_cast<std::uint8_t>(count));
  } else if (count >= 256) {
    out_.WriteRecordType(Type::kObjectNullMultiple);
    out_.WriteInt32(static_cast<std::int32_t>(count));
  }
}

std::int32_t NrbfProfileEncoder::ListSize(ListField field) const {
  switch (field) {
    case ListField::kHeroUpgrades:
      return Count(data_.heroUpgrades.size());
    case ListField::kWeaponsBought:
      return Count(data_.weaponsBought.size());
    case ListField::kEnemiesBought:
      break;
  }
  return Count(data_.enemiesBought.size());
}

}  // namespace torchward
