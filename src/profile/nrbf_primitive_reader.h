#pragma once

#include <cstdint>
#include <string_view>

#include "profile/nrbf_byte_reader.h"
#include "profile/nrbf_graph.h"

namespace torchward {

// Reads the format's primitive values (members typed Primitive, boxed values and the contents
// of primitive arrays) and their type codes, refusing codes that name no value type.
class NrbfPrimitiveReader {
 public:
  explicit NrbfPrimitiveReader(NrbfByteReader& in) : in_(in) {}

  // A type code that names a value type (not Null, String or an unused code).
  NrbfPrimitiveType ReadType(std::string_view what);
  NrbfPrimitive Read(NrbfPrimitiveType type);
  // Passes over count values, refusing at once a count the data left cannot hold.
  void Skip(NrbfPrimitiveType type, std::int64_t count);

 private:
  NrbfByteReader& in_;
};

}  // namespace torchward
