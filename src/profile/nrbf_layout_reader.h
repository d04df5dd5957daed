#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "profile/nrbf_byte_reader.h"
#include "profile/nrbf_graph.h"
#include "profile/nrbf_primitive_reader.h"

namespace torchward {

// The member types of the classes a file may write without them (ClassWithMembers and
// SystemClassWithMembers records); nullopt for a class or member it does not know.
using NrbfKnownMemberType = std::function<std::optional<NrbfMemberType>(
    std::string_view className, std::string_view memberName)>;

// Reads the class description a class record carries (name, members, their types, library)
// and the type information of members and array elements. A record written without member
// types takes them from the known classes, and is refused for any other class.
class NrbfLayoutReader {
 public:
  NrbfLayoutReader(NrbfByteReader& in, NrbfKnownMemberType knownMemberType)
      : in_(in), primitives_(in), knownMemberType_(std::move(knownMemberType)) {}

  // The description of a class record of that type starting at recordStart, its id already
  // read. Its library must be one of those defined so far.
  std::shared_ptr<const NrbfClassLayout> Read(
      NrbfRecordType type, std::size_t recordStart,
      const std::unordered_map<std::int32_t, std::string>& libraries);
  NrbfBinaryType ReadBinaryType(std::string_view what);
  // The extra type information after a member's or an element's binary type. Only the
  // primitive type is kept: class names are not needed to read the values.
  NrbfMemberType ReadAdditionalInfo(NrbfBinaryType binary);

 private:
  void ApplyKnownTypes(NrbfClassLayout& layout, std::size_t recordStart) const;

  NrbfByteReader& in_;
  NrbfPrimitiveReader primitives_;
  NrbfKnownMemberType knownMemberType_;
};

}  // namespace torchward
