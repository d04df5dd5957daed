#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "profile/nrbf_enums.h"

namespace torchward {

// The object graph of an MS-NRBF file as the record reader leaves it: every object by id, and
// each member or element as a null, a primitive or a reference. Objects written inline (such
// as strings) are stored by their id like any other, so a reader of the graph follows one kind
// of link. References are checked to point at a stored object; their targets' kinds are not.

struct NrbfMemberType {
  NrbfBinaryType binary = NrbfBinaryType::kObject;
  // For kPrimitive and kPrimitiveArray members, which primitive.
  NrbfPrimitiveType primitive = NrbfPrimitiveType::kNone;
};

struct NrbfMember {
  std::string name;
  NrbfMemberType type;
};

// A class's name, library and members, shared by every object of that class in the file.
struct NrbfClassLayout {
  std::string name;
  std::string library;  // the full library name; empty for system classes
  std::vector<NrbfMember> members;
};

struct NrbfPrimitive {
  NrbfPrimitiveType type = NrbfPrimitiveType::kNone;
  // The little-endian value, zero-extended. Char and Decimal values keep no bits: the profile
  // holds none.
  std::uint64_t bits = 0;
};

struct NrbfValue {
  enum class Kind : std::uint8_t { kNull, kPrimitive, kReference };

  Kind kind = Kind::kNull;
  std::int32_t nullCount = 1;  // kNull: a run of array slots written as one record
  NrbfPrimitive primitive;     // kPrimitive
  std::int32_t id = 0;         // kReference: the id of the object referred to
  std::size_t offset = 0;      // where the value was read, for error messages
};

struct NrbfObject {
  enum class Kind : std::uint8_t { kString, kClass, kArray, kPrimitiveArray };

  Kind kind = Kind::kString;
  std::size_t offset = 0;                         // where the object's record starts
  std::string text;                               // kString
  std::shared_ptr<const NrbfClassLayout> layout;  // kClass
  // kClass: one value per layout member, in order. kArray: the elements in order, a run of
  // nulls held as one value. kPrimitiveArray keeps no elements: the profile holds none.
  std::vector<NrbfValue> values;
  std::int64_t length = 0;  // kArray and kPrimitiveArray: the number of elements
};

struct NrbfGraph {
  std::int32_t rootId = 0;
  // An ordered map: lookups stay logarithmic whatever ids a hostile file picks.
  std::map<std::int32_t, NrbfObject> objects;
};

}  // namespace torchward
