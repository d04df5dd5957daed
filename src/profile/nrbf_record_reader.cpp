/*
 * Turns the bytes into a graph of objects keyed by id, in a single pass with one check at the end.
 * Read takes the header and then one top-level record after another; ReadObject sends each to the
 * method for its shape, and Store files it under its id. Members and array elements come back
 * through ReadValue, which calls ReadObject again for an object written in place, so the methods
 * recurse with a depth count. Library records are absorbed on the way by ReadRecordType, and class
 * layouts can be reused by later records.
 */
#include "profile/nrbf_record_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace torchward {
namespace {

using Type = NrbfRecordType;

constexpr int kMaxArrayRank = 32;  // the runtime's own limit
// Kept in 64 bits so that one more than the limit can still be represented, which ReadBinaryArray
// uses to mark an overflow.
constexpr std::int64_t kMaxArrayElements = std::numeric_limits<std::int32_t>::max();

std::string Code(std::uint8_t code) {
  return std::to_string(static_cast<int>(code));
}
std::string Code(Type type) {
  return Code(static_cast<std::uint8_t>(type));
}

// Refuses 18 to 20 and everything above 22, before the code is cast to the enum.
bool IsKnownRecordType(std::uint8_t code) {
  return code <= 17 || code == 21 || code == 22;
}

NrbfObject NewObject(NrbfObject::Kind kind, std::size_t offset, std::int64_t length = 0) {
  NrbfObject object;
  object.kind = kind;
  object.offset = offset;
  object.length = length;
  return object;
}

// The records that begin with an id of their own and end up in the graph. ReadObject's default
// branch takes whatever it does not name to be a class, so a type added here needs a matching case
// there unless it is one.
bool IsObjectRecord(Type type) {
  switch (type) {
    case Type::kClassWithId:
    case Type::kSystemClassWithMembers:
    case Type::kClassWithMembers:
    case Type::kSystemClassWithMembersAndTypes:
    case Type::kClassWithMembersAndTypes:
    case Type::kBinaryObjectString:
    case Type::kBinaryArray:
    case Type::kArraySinglePrimitive:
    case Type::kArraySingleObject:
    case Type::kArraySingleString:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Members are initialised in the order of their declaration, so in_ must stay declared ahead of
// primitives_ and layouts_, which are built from it.
NrbfRecordReader::NrbfRecordReader(std::span<const std::uint8_t> bytes,
                                   NrbfKnownMemberType knownMemberType)
    : in_(bytes), primitives_(in_), layouts_(in_, std::move(knownMemberType)) {}

// Meant to be called once per reader: the graph is moved out at the end, and the library table
// stays filled.
NrbfGraph NrbfRecordReader::Read() {
  ReadHeader();
  for (;;) {
    std::size_t start = 0;
    const Type type = ReadRecordType(start);
    if (type == Type::kMessageEnd) {
      break;
    }
    if (!IsObjectRecord(type)) {
      NrbfByteReader::FailAt(start, "record type " + Code(type) + " cannot stand at the top level");
    }
    // The returned id is not needed here, because the object is already stored in the graph.
    ReadObject(type, start, 0);
  }
  // Can only be decided after the last record, as the root may be defined anywhere in the file.
  // The error points at the root id in the header, not at the end of the data.
  if (!graph_.objects.contains(graph_.rootId)) {
    NrbfByteReader::FailAt(
        rootIdOffset_, "the root object id " + std::to_string(graph_.rootId) + " is never defined");
  }
  CheckReferences();
  return std::move(graph_);
}

void NrbfRecordReader::ReadHeader() {
  if (in_.ReadByte("header record type") != 0) {
    NrbfByteReader::FailAt(0, "the data does not start with a serialization header");
  }
  rootIdOffset_ = in_.Offset();
  graph_.rootId = in_.ReadInt32("root id");
  // Read only to move past it; its value is not checked.
  in_.ReadInt32("header id");
  const std::size_t versionStart = in_.Offset();
  const std::int32_t major = in_.ReadInt32("major version");
  const std::int32_t minor = in_.ReadInt32("minor version");
  if (major != 1 || minor != 0) {
    NrbfByteReader::FailAt(versionStart, "unsupported format version " + std::to_string(major) +
                                             "." + std::to_string(minor));
  }
}

// The next record's type and start, after any library records that stand before it.
NrbfRecordType NrbfRecordReader::ReadRecordType(std::size_t& start) {
  for (;;) {
    start = in_.Offset();
    const std::uint8_t code = in_.ReadByte("record type");
    if (!IsKnownRecordType(code)) {
      NrbfByteReader::FailAt(start, "unknown record type " + Code(code));
    }
    const auto type = static_cast<Type>(code);
    if (type == Type::kMethodCall || type == Type::kMethodReturn) {
      NrbfByteReader::FailAt(
          start, "record type " + Code(code) + " is a remote method call, not an object graph");
    }
    if (type == Type::kSerializedStreamHeader) {
      NrbfByteReader::FailAt(start, "a second serialization header");
    }
    if (type != Type::kBinaryLibrary) {
      return type;
    }
    // Registers the library and goes round again, so callers never see a library record, and a
    // class that follows can find its library by id. Each round resets start, which therefore ends
    // up at the record that is returned.
    ReadLibrary(start);
  }
}

// A member's or an element's record: a null, a reference, a boxed primitive or an object
// written in place (stored by its id and returned as a reference to it).
NrbfValue NrbfRecordReader::ReadValue(bool inArray, int depth) {
  NrbfValue value;
  const Type type = ReadRecordType(value.offset);
  switch (type) {
    // Neither kind of null sets value.kind, so both rely on a new NrbfValue being a null.
    case Type::kObjectNull:
      return value;
    case Type::kObjectNullMultiple256:
    case Type::kObjectNullMultiple:
      // A member has exactly one slot to fill, so only an array can take a run.
      if (!inArray) {
        NrbfByteReader::FailAt(value.offset, "a run of nulls outside an array");
      }
      value.nullCount = type == Type::kObjectNullMultiple256 ? in_.ReadByte("null count")
                                                             : in_.ReadInt32("null count");
      // A run of 0 would add an element without filling a slot, and a negative one would move the
      // count in ReadElements backwards.
      if (value.nullCount < 1) {
        NrbfByteReader::FailAt(value.offset,
                               "a run of " + std::to_string(value.nullCount) + " nulls");
      }
      return value;
    case Type::kMemberReference:
      value.kind = NrbfValue::Kind::kReference;
      value.id = in_.ReadInt32("reference id");
      return value;
    case Type::kMemberPrimitiveTyped:
      value.kind = NrbfValue::Kind::kPrimitive;
      value.primitive = primitives_.Read(primitives_.ReadType("boxed value type"));
      return value;
    default:
      if (!IsObjectRecord(type)) {
        NrbfByteReader::FailAt(value.offset,
                               "record type " + Code(type) + " cannot stand as a value");
      }
      value.kind = NrbfValue::Kind::kReference;
      // The only place where depth grows, so it counts objects written inside one another, not
      // references between them.
      value.id = ReadObject(type, value.offset, depth + 1);
      return value;
  }
}

std::int32_t NrbfRecordReader::ReadObject(NrbfRecordType type, std::size_t start, int depth) {
  // A top-level record has depth 0 and an object written inside it depth 1; depth 64 is still read
  // and 65 is refused. This bounds the recursion through ReadClass, ReadBinaryArray and
  // ReadSingleArray back to here.
  if (depth > kMaxNesting) {
    NrbfByteReader::FailAt(
        start, "objects nested more than " + std::to_string(kMaxNesting) + " levels deep");
  }
  switch (type) {
    case Type::kBinaryObjectString: {
      NrbfObject object = NewObject(NrbfObject::Kind::kString, start);
      const std::int32_t id = in_.ReadInt32("string id");
      object.text = in_.ReadString("string");
      Store(id, std::move(object));
      return id;
    }
    case Type::kBinaryArray:
      return ReadBinaryArray(start, depth);
    case Type::kArraySinglePrimitive:
    case Type::kArraySingleObject:
    case Type::kArraySingleString:
      return ReadSingleArray(type, start, depth);
    default:
      return ReadClass(type, start, depth);
  }
}

std::int32_t NrbfRecordReader::ReadClass(NrbfRecordType type, std::size_t start, int depth) {
  const std::int32_t id = in_.ReadInt32("object id");
  std::shared_ptr<const NrbfClassLayout> layout;
  // This record carries no member list, only the id of an earlier object of the same class, whose
  // layout is then shared. The lookup comes before this object is stored, so a record cannot name
  // itself.
  if (type == Type::kClassWithId) {
    const std::size_t metadataStart = in_.Offset();
    const std::int32_t metadataId = in_.ReadInt32("metadata id");
    const auto found = graph_.objects.find(metadataId);
    if (found == graph_.objects.end() || found->second.kind != NrbfObject::Kind::kClass) {
      NrbfByteReader::FailAt(metadataStart, "the class of object " + std::to_string(id) +
                                                " refers to object " + std::to_string(metadataId) +
                                                ", which is no earlier class record");
    }
    layout = found->second.layout;
  } else {
    layout = layouts_.Read(type, start, libraries_);
  }
  NrbfObject object = NewObject(NrbfObject::Kind::kClass, start);
  object.layout = layout;
  // Stored before its members are read, so that an object nested in them can already name this one
  // as the source of its class. A repeated id is also refused here, before its members are read.
  Store(id, std::move(object));
  std::vector<NrbfValue> values = ReadMemberValues(*layout, depth);
  // Until this point the stored object has no values, as they are gathered in a local list while
  // nested objects are added to the graph.
  graph_.objects[id].values = std::move(values);
  return id;
}

std::vector<NrbfValue> NrbfRecordReader::ReadMemberValues(const NrbfClassLayout& layout,
                                                          int depth) {
  std::vector<NrbfValue> values;
  values.reserve(layout.members.size());
  for (const NrbfMember& member : layout.members) {
    // A primitive member is bare data with no record type in front, so the layout alone tells how
    // many bytes to take. A wrong type here would shift everything read after it.
    if (member.type.binary == NrbfBinaryType::kPrimitive) {
      NrbfValue value;
      value.kind = NrbfValue::Kind::kPrimitive;
      value.offset = in_.Offset();
      value.primitive = primitives_.Read(member.type.primitive);
      values.push_back(value);
    } else {
      values.push_back(ReadValue(false, depth));
    }
  }
  return values;
}

std::int32_t NrbfRecordReader::ReadBinaryArray(std::size_t start, int depth) {
  const std::int32_t id = in_.ReadInt32("array id");
  const std::size_t kindStart = in_.Offset();
  const std::uint8_t kindCode = in_.ReadByte("array kind");
  if (kindCode > static_cast<std::uint8_t>(NrbfBinaryArrayType::kRectangularOffset)) {
    NrbfByteReader::FailAt(kindStart, "unknown array kind " + Code(kindCode));
  }
  const auto kind = static_cast<NrbfBinaryArrayType>(kindCode);
  const std::size_t rankStart = in_.Offset();
  const std::int32_t rank = in_.ReadInt32("array rank");
  const bool rectangular =
      kind == NrbfBinaryArrayType::kRectangular || kind == NrbfBinaryArrayType::kRectangularOffset;
  // Only the rectangular kinds may have more than one dimension. Checking the rank first also
  // bounds the loop over the lengths and the skip of the lower bounds.
  if (rank < 1 || rank > kMaxArrayRank || (!rectangular && rank != 1)) {
    NrbfByteReader::FailAt(rankStart, "array rank " + std::to_string(rank) + " is not allowed");
  }
  std::int64_t total = 1;
  for (std::int32_t i = 0; i < rank; ++i) {
    const std::size_t lengthStart = in_.Offset();
    const std::int32_t length = in_.ReadInt32("array length");
    if (length < 0) {
      NrbfByteReader::FailAt(lengthStart, "negative array length " + std::to_string(length));
    }
    // Stops at one past the limit, so the product always fits in 64 bits. Lengths 65536 and 65536
    // make 4294967296, held at 2147483648 and refused after the loop; a further length of 0 brings
    // the total back to 0, and the array is accepted as empty.
    total = std::min(total * length, kMaxArrayElements + 1);
  }
  if (total > kMaxArrayElements) {
    NrbfByteReader::FailAt(rankStart, "array has more elements than the format allows");
  }
  const bool hasLowerBounds = kind == NrbfBinaryArrayType::kSingleOffset ||
                              kind == NrbfBinaryArrayType::kJaggedOffset ||
                              kind == NrbfBinaryArrayType::kRectangularOffset;
  if (hasLowerBounds) {
    // One 32-bit bound for each dimension, so 8 bytes for rank 2. The bounds are not kept in the
    // graph.
    in_.Skip(4 * static_cast<std::size_t>(rank), "array lower bounds");
  }
  // The inner call must run first: the type code stands in the file before the details that depend
  // on it.
  const NrbfMemberType elementType =
      layouts_.ReadAdditionalInfo(layouts_.ReadBinaryType("array element type"));
  if (elementType.binary == NrbfBinaryType::kPrimitive) {
    // For primitives the graph keeps only the length and position; the elements are passed over,
    // and values stays empty.
    Store(id, NewObject(NrbfObject::Kind::kPrimitiveArray, start, total));
    primitives_.Skip(elementType.primitive, total);
    return id;
  }
  Store(id, NewObject(NrbfObject::Kind::kArray, start, total));
  std::vector<NrbfValue> elements = ReadElements(total, depth);
  graph_.objects[id].values = std::move(elements);
  return id;
}

// The short array form: one dimension and no lower bounds. Object and string arrays share a path,
// since each of their elements is a record that states its own type.
std::int32_t NrbfRecordReader::ReadSingleArray(NrbfRecordType type, std::size_t start, int depth) {
  const std::int32_t id = in_.ReadInt32("array id");
  const std::size_t lengthStart = in_.Offset();
  const std::int32_t length = in_.ReadInt32("array length");
  if (length < 0) {
    NrbfByteReader::FailAt(lengthStart, "negative array length " + std::to_string(length));
  }
  if (type == Type::kArraySinglePrimitive) {
    const NrbfPrimitiveType element = primitives_.ReadType("array element type");
    Store(id, NewObject(NrbfObject::Kind::kPrimitiveArray, start, length));
    primitives_.Skip(element, length);
    return id;
  }
  Store(id, NewObject(NrbfObject::Kind::kArray, start, length));
  std::vector<NrbfValue> elements = ReadElements(length, depth);
  graph_.objects[id].values = std::move(elements);
  return id;
}

// Element records up to the array's length. Every record takes at least one byte, so the
// list grows with the data read, never with the length a file claims.
std::vector<NrbfValue> NrbfRecordReader::ReadElements(std::int64_t length, int depth) {
  std::vector<NrbfValue> elements;
  // Reserves for the smaller of the two: an array claiming 1000000 elements with 20 bytes left
  // reserves 20.
  elements.reserve(static_cast<std::size_t>(
      std::min<std::int64_t>(length, static_cast<std::int64_t>(in_.Remaining()))));
  std::int64_t filled = 0;
  while (filled < length) {
    NrbfValue element = ReadValue(true, depth);
    // A run of nulls stays one entry, so the list can be shorter than the array. Length 4 holding
    // one string and a run of 3 gives 2 entries, and users of values must count slots by
    // nullCount.
    const std::int64_t slots = element.kind == NrbfValue::Kind::kNull ? element.nullCount : 1;
    // Compared with the free slots: at length 4 with 1 filled, a run of 3 fits and a run of 4 is
    // refused.
    if (slots > length - filled) {
      NrbfByteReader::FailAt(element.offset, "a run of " + std::to_string(slots) +
                                                 " nulls overflows an array of length " +
                                                 std::to_string(length) + " after " +
                                                 std::to_string(filled) + " elements");
    }
    filled += slots;
    elements.push_back(element);
  }
  return elements;
}

void NrbfRecordReader::ReadLibrary(std::size_t start) {
  const std::int32_t id = in_.ReadInt32("library id");
  std::string name = in_.ReadString("library name");
  if (!libraries_.emplace(id, std::move(name)).second) {
    NrbfByteReader::FailAt(start, "library id " + std::to_string(id) + " is defined twice");
  }
}

// Every object enters the graph through here, which is what keeps ids unique; try_emplace leaves
// the first holder of an id in place.
void NrbfRecordReader::Store(std::int32_t id, NrbfObject&& object) {
  const std::size_t offset = object.offset;
  if (!graph_.objects.try_emplace(id, std::move(object)).second) {
    NrbfByteReader::FailAt(offset, "object id " + std::to_string(id) + " is defined twice");
  }
}

// Reports the first reference, in file order, to an id no record defines.
void NrbfRecordReader::CheckReferences() const {
  // The graph is walked in its map's order, which need not be the file's, so the smallest offset
  // seen so far is carried across all objects.
  const NrbfValue* first = nullptr;
  for (const auto& [id, object] : graph_.objects) {
    for (const NrbfValue& value : object.values) {
      if (value.kind == NrbfValue::Kind::kReference && !graph_.objects.contains(value.id) &&
          (first == nullptr || value.offset < first->offset)) {
        first = &value;
      }
    }
  }
  if (first != nullptr) {
    NrbfByteReader::FailAt(first->offset, "reference to object id " + std::to_string(first->id) +
                                              ", which is never defined");
  }
}

}  // namespace torchward
