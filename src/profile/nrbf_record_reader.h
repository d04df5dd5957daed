#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/nrbf_byte_reader.h"
#include "profile/nrbf_graph.h"
#include "profile/nrbf_layout_reader.h"
#include "profile/nrbf_primitive_reader.h"

namespace torchward {

// Reads the records of an MS-NRBF file into an object graph, knowing nothing of the profile
// beyond the member types it is handed. It checks the format's own rules (record and type
// codes, ids defined once, null runs that fit their array, every reference resolved once all
// records are read, since ids refer forward) and refuses anything else with a malformed-file
// NrbfError. No count is trusted before it is checked against the bytes left, and nesting of
// inline objects is bounded, so a hostile file can neither exhaust memory nor the stack.
class NrbfRecordReader {
 public:
  static constexpr int kMaxNesting = 64;

  NrbfRecordReader(std::span<const std::uint8_t> bytes, NrbfKnownMemberType knownMemberType);
  NrbfRecordReader(const NrbfRecordReader&) = delete;
  NrbfRecordReader& operator=(const NrbfRecordReader&) = delete;

  // Reads the header and every record up to the message end; bytes after it are ignored, as
  // the formatter itself stops there.
  NrbfGraph Read();

 private:
  void ReadHeader();
  NrbfRecordType ReadRecordType(std::size_t& start);
  NrbfValue ReadValue(bool inArray, int depth);
  std::int32_t ReadObject(NrbfRecordType type, std::size_t start, int depth);
  std::int32_t ReadClass(NrbfRecordType type, std::size_t start, int depth);
  std::vector<NrbfValue> ReadMemberValues(const NrbfClassLayout& layout, int depth);
  std::int32_t ReadBinaryArray(std::size_t start, int depth);
  std::int32_t ReadSingleArray(NrbfRecordType type, std::size_t start, int depth);
  std::vector<NrbfValue> ReadElements(std::int64_t length, int depth);
  void ReadLibrary(std::size_t start);
  void Store(std::int32_t id, NrbfObject&& object);
  void CheckReferences() const;

  NrbfByteReader in_;
  NrbfPrimitiveReader primitives_;
  NrbfLayoutReader layouts_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  NrbfGraph graph_;
  std::size_t rootIdOffset_ = 0;
};

}  // namespace torchward
