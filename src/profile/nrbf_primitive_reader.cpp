/*
 * Decodes single primitive values and passes over runs of them. ReadType turns a byte into a type,
 * and the size table then decides how far Read and Skip move the shared byte reader. Char and
 * Decimal have no fixed width, so both methods treat them separately.
 */
#include "profile/nrbf_primitive_reader.h"

#include <string>

namespace torchward {
namespace {

bool IsValueType(std::uint8_t code) {
  // Code 4 is a hole in the accepted range, so 0, 4 and 17 are all refused.
  return code >= 1 && code <= 16 && code != 4;
}

// Bytes per value; a Char or a Decimal takes at least this many.
std::size_t ValueSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::kInt16:
    case NrbfPrimitiveType::kUInt16:
      return 2;
    case NrbfPrimitiveType::kInt32:
    case NrbfPrimitiveType::kUInt32:
    case NrbfPrimitiveType::kSingle:
      return 4;
    case NrbfPrimitiveType::kInt64:
    case NrbfPrimitiveType::kUInt64:
    case NrbfPrimitiveType::kDouble:
    case NrbfPrimitiveType::kTimeSpan:
    case NrbfPrimitiveType::kDateTime:
      return 8;
    default:
      return 1;
  }
}

bool HasVariableSize(NrbfPrimitiveType type) {
  return type == NrbfPrimitiveType::kChar || type == NrbfPrimitiveType::kDecimal;
}

}  // namespace

NrbfPrimitiveType NrbfPrimitiveReader::ReadType(std::string_view what) {
  const std::size_t start = in_.Offset();
  const std::uint8_t code = in_.ReadByte(what);
  if (!IsValueType(code)) {
    NrbfByteReader::FailAt(start,
                           std::string(what) + " " + std::to_string(code) + " is not a value type");
  }
  return static_cast<NrbfPrimitiveType>(code);
}

NrbfPrimitive NrbfPrimitiveReader::Read(NrbfPrimitiveType type) {
  NrbfPrimitive value;
  value.type = type;
  if (type == NrbfPrimitiveType::kChar) {
    in_.SkipChar("char value");
  } else if (type == NrbfPrimitiveType::kDecimal) {
    in_.ReadString("decimal value");
  } else {
    value.bits = in_.ReadFixed(ValueSize(type), "primitive value");
  }
  return value;
}

void NrbfPrimitiveReader::Skip(NrbfPrimitiveType type, std::int64_t count) {
  const std::size_t size = ValueSize(type);
  // Dividing the bytes left avoids an overflow in count * size: with 10 bytes left and size 4 the
  // limit is 2, so a count of 3 is refused.
  if (count < 0 || static_cast<std::uint64_t>(count) > in_.Remaining() / size) {
    in_.Fail("an array of " + std::to_string(count) + " values runs past the end of the data");
  }
  if (!HasVariableSize(type)) {
    in_.Skip(static_cast<std::size_t>(count) * size, "array values");
    return;
  }
  // For these types the check above is just a lower bound, so the values are read one by one.
  for (std::int64_t i = 0; i < count; ++i) {
    Read(type);
  }
}

}  // namespace torchward
