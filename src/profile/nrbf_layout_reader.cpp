/*
 * Turns the head of a class record into an NrbfClassLayout, taking bytes from the shared reader
 * strictly in stream order: name, member count, member names, then types and a library id where
 * the record type carries them. Read drives the other methods. A record without types is completed
 * from the knownMemberType_ callback after its stream part has been consumed.
 */
#include "profile/nrbf_layout_reader.h"

#include <unordered_set>

namespace torchward {

std::shared_ptr<const NrbfClassLayout> NrbfLayoutReader::Read(
    NrbfRecordType type, std::size_t recordStart,
    const std::unordered_map<std::int32_t, std::string>& libraries) {
  auto layout = std::make_shared<NrbfClassLayout>();
  layout->name = in_.ReadString("class name");
  const std::int32_t count = in_.ReadCount("member count", 1);
  layout->members.resize(static_cast<std::size_t>(count));
  // The set holds views into the members' own name strings, so the vector must already have its
  // final size: growing it later could move the strings and leave the views dangling.
  std::unordered_set<std::string_view> seen;
  for (NrbfMember& member : layout->members) {
    member.name = in_.ReadString("member name");
    if (!seen.insert(member.name).second) {
      in_.Fail("class \"" + layout->name + "\" names member \"" + member.name + "\" twice");
    }
  }
  const bool hasTypes = type == NrbfRecordType::kClassWithMembersAndTypes ||
                        type == NrbfRecordType::kSystemClassWithMembersAndTypes;
  if (hasTypes) {
    for (NrbfMember& member : layout->members) {
      member.type.binary = ReadBinaryType("member type");
    }
    // A second pass is needed because the stream lists the binary types of all members first, and
    // their extra information, which some types lack, after that.
    for (NrbfMember& member : layout->members) {
      member.type = ReadAdditionalInfo(member.type.binary);
    }
  }
  if (type == NrbfRecordType::kClassWithMembers ||
      type == NrbfRecordType::kClassWithMembersAndTypes) {
    const std::size_t libraryStart = in_.Offset();
    const std::int32_t libraryId = in_.ReadInt32("library id");
    const auto library = libraries.find(libraryId);
    if (library == libraries.end()) {
      NrbfByteReader::FailAt(libraryStart, "class \"" + layout->name + "\" names library " +
                                               std::to_string(libraryId) +
                                               ", which is not defined before it");
    }
    layout->library = library->second;
  }
  if (!hasTypes) {
    ApplyKnownTypes(*layout, recordStart);
  }
  return layout;
}

NrbfBinaryType NrbfLayoutReader::ReadBinaryType(std::string_view what) {
  const std::size_t start = in_.Offset();
  const std::uint8_t code = in_.ReadByte(what);
  // This relies on kPrimitiveArray being the highest code, and has to come before the cast, which
  // checks nothing.
  if (code > static_cast<std::uint8_t>(NrbfBinaryType::kPrimitiveArray)) {
    NrbfByteReader::FailAt(start, "unknown " + std::string(what) + " " + std::to_string(code));
  }
  return static_cast<NrbfBinaryType>(code);
}

NrbfMemberType NrbfLayoutReader::ReadAdditionalInfo(NrbfBinaryType binary) {
  NrbfMemberType type;
  type.binary = binary;
  switch (binary) {
    case NrbfBinaryType::kPrimitive:
    case NrbfBinaryType::kPrimitiveArray:
      type.primitive = primitives_.ReadType("member primitive type");
      break;
    case NrbfBinaryType::kSystemClass:
      // The name is read just to move past it; otherwise the next member's information would be
      // read from the wrong place.
      in_.ReadString("system class name");
      break;
    case NrbfBinaryType::kClass:
      in_.ReadString("class name");
      in_.ReadInt32("class library id");
      break;
    default:
      break;
  }
  return type;
}

void NrbfLayoutReader::ApplyKnownTypes(NrbfClassLayout& layout, std::size_t recordStart) const {
  for (NrbfMember& member : layout.members) {
    const std::optional<NrbfMemberType> known = knownMemberType_(layout.name, member.name);
    if (!known) {
      NrbfByteReader::FailAt(
          recordStart, "class \"" + layout.name +
                           "\" is written without member types and its member \"" + member.name +
                           "\" is not one the game knows");
    }
    member.type = *known;
  }
}

}  // namespace torchward
