#pragma once

#include <cstdint>

namespace torchward {

// The record, member type and value type codes of the MS-NRBF object format, with the values
// the format gives them. Codes the reader meets outside these lists are refused.

enum class NrbfRecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
  kMethodCall = 21,
  kMethodReturn = 22,
};

// How a class record declares one member's type.
enum class NrbfBinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
  kNone = 0,  // not a code of the format: "no primitive type"
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
  kNull = 17,
  kString = 18,
};

enum class NrbfBinaryArrayType : std::uint8_t {
  kSingle = 0,
  kJagged = 1,
  kRectangular = 2,
  kSingleOffset = 3,
  kJaggedOffset = 4,
  kRectangularOffset = 5,
};

}  // namespace torchward
