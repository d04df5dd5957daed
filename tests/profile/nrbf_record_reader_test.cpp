/*
 * Checks the record layer on its own, below the profile: which bytes NrbfRecordReader refuses,
 * with what message and at which offset, and what the graph holds for input it accepts. Refusals
 * are rows of a table run by one test. The accepted cases look at nesting, null runs and shared
 * class layouts directly in the graph.
 */
#include "profile/nrbf_record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_schema.h"
#include "profile/nrbf_test_bytes.h"

namespace torchward {
namespace {

using test::NrbfBytes;
using test::TestMember;

// The header is one type byte and four Int32 values: 1 + 4 * 4 = 17. Offsets in the table are
// counted from here.
constexpr std::size_t kAfterHeader = 17;

// Callers pass temporary bytes and inspect the graph afterwards, so nothing in the graph may point
// back into the input.
NrbfGraph ReadGraph(const std::vector<std::uint8_t>& bytes) {
  return NrbfRecordReader(bytes, ProfileMemberType).Read();
}

// One malformed message and the way it must be refused.
struct Refusal {
  const char* name;
  NrbfBytes bytes;
  // Only a part of the full error text, found by substring search, so wording around it may
  // change.
  const char* message;
  std::size_t offset;  // where the reader must report it
};

NrbfBytes AfterHeader() {
  return NrbfBytes().Header();
}

// Each array has one element, which is the next array, and the innermost holds a null. Nested(2)
// is array 1 holding array 2 holding null. Every level costs 9 bytes: type, id and length.
NrbfBytes Nested(int depth) {
  NrbfBytes bytes = AfterHeader();
  for (int id = 1; id <= depth; ++id) {
    bytes.ObjectArray(id, 1);
  }
  return bytes.Null().End();
}

std::vector<Refusal> FormatRefusals() {
  // Serves several rows as a plain member; its name appears in their expected messages and its
  // length counts in their offsets.
  const TestMember objectMember{"value", NrbfBinaryType::kObject};
  const std::uint8_t int32 = static_cast<std::uint8_t>(NrbfPrimitiveType::kInt32);
  // The offset is the start of the field at fault, or of the record when the record as a whole is
  // wrong. A negative array length is reported at + 5, after the type byte and the id. A duplicate
  // id is reported at + 7, since the first string takes 1 + 4 + 1 + 1 bytes and the second record
  // starts there. Huge counts must be refused by comparing them with the bytes left or the largest
  // allowed size: 0x10000 * 0x10000 is 2^32, past Int32. A row whose name or text changes length
  // needs its offset counted anew.
  return {
      {"no bytes", NrbfBytes(), "truncated: header record type needs 1 bytes, 0 left", 0},
      {"no header", NrbfBytes().End(), "does not start with a serialization header", 0},
      {"a cut header", NrbfBytes().Raw({0, 1, 0, 0, 0, 0xFF}), "truncated: header id", 5},
      {"another format version", NrbfBytes().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0),
       "unsupported format version 2.0", 9},
      {"a method call", AfterHeader().Byte(21), "record type 21 is a remote method call",
       kAfterHeader},
      {"a method return", AfterHeader().Byte(22), "record type 22 is a remote method call",
       kAfterHeader},
      {"an unknown record type", AfterHeader().Byte(18), "unknown record type 18", kAfterHeader},
      {"a second header", AfterHeader().Header(), "a second serialization header", kAfterHeader},
      {"a reference at the top", AfterHeader().Ref(1).End(),
       "record type 9 cannot stand at the top level", kAfterHeader},
      {"no message end", AfterHeader().Str(1, "a"), "truncated: record type", kAfterHeader + 7},
      {"an id defined twice", AfterHeader().Str(1, "a").Str(1, "b").End(),
       "object id 1 is defined twice", kAfterHeader + 7},
      {"a library defined twice", AfterHeader().Library(2, "a").Library(2, "b"),
       "library id 2 is defined twice", kAfterHeader + 7},
      {"a reference to nothing", AfterHeader().ObjectArray(1, 1).Ref(99).End(),
       "reference to object id 99, which is never defined", kAfterHeader + 9},
      {"a root never defined", NrbfBytes().Header(5).Str(1, "a").End(),
       "the root object id 5 is never defined", 1},
      {"a 6-byte length", AfterHeader().Byte(6).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}),
       "string length is longer than 5 bytes", kAfterHeader + 5},
      {"a length past Int32", AfterHeader().Byte(6).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
       "string length 4294967295 is larger than the format allows", kAfterHeader + 5},
      {"a huge string length",
       AfterHeader().Byte(6).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'}),
       "string length 2147483647 runs past the end of the data (2 bytes left)", kAfterHeader + 5},
      {"a string that is not UTF-8", AfterHeader().Str(1, "ok\xC3\x28"),
       "string is not valid UTF-8", kAfterHeader + 6},
      {"a huge member count",
       AfterHeader().Byte(4).Int32(1).String("X").Int32(0x7FFFFFFF).String("a"),
       "member count 2147483647 runs past the end", kAfterHeader + 7},
      {"a negative member count", AfterHeader().Byte(4).Int32(1).String("X").Int32(-1),
       "member count is negative (-1)", kAfterHeader + 7},
      {"a huge primitive array",
       AfterHeader().Byte(15).Int32(1).Int32(0x7FFFFFFF).Byte(int32).Int32(0),
       "an array of 2147483647 values runs past the end", kAfterHeader + 10},
      {"a huge object array with few elements", AfterHeader().ObjectArray(1, 0x7FFFFFFF).End(),
       "record type 11 cannot stand as a value", kAfterHeader + 9},
      {"too many elements",
       AfterHeader().Byte(7).Int32(1).Byte(2).Int32(2).Int32(0x10000).Int32(0x10000).Byte(2),
       "array has more elements than the format allows", kAfterHeader + 6},
      {"an array of rank 0", AfterHeader().Byte(7).Int32(1).Byte(0).Int32(0),
       "array rank 0 is not allowed", kAfterHeader + 6},
      {"a single array of rank 2", AfterHeader().Byte(7).Int32(1).Byte(0).Int32(2),
       "array rank 2 is not allowed", kAfterHeader + 6},
      {"an unknown array kind", AfterHeader().Byte(7).Int32(1).Byte(6), "unknown array kind 6",
       kAfterHeader + 5},
      {"a negative length", AfterHeader().StringArray(1, -4), "negative array length -4",
       kAfterHeader + 5},
      {"a null run past the array", AfterHeader().ObjectArray(1, 2).Nulls(3).End(),
       "a run of 3 nulls overflows an array of length 2 after 0 elements", kAfterHeader + 9},
      {"a long null run past the array",
       AfterHeader().ObjectArray(1, 300).Null().ManyNulls(300).End(),
       "a run of 300 nulls overflows an array of length 300 after 1 elements", kAfterHeader + 10},
      {"an empty null run", AfterHeader().ObjectArray(1, 2).Nulls(0).End(), "a run of 0 nulls",
       kAfterHeader + 9},
      {"a null run as a member",
       AfterHeader().Library(2, "x").Class(1, "S", 2, {objectMember}).Nulls(2).End(),
       "a run of nulls outside an array", kAfterHeader + 29},
      {"an unknown member type",
       AfterHeader().Byte(4).Int32(1).String("S").Int32(1).String("a").Byte(8),
       "unknown member type 8", kAfterHeader + 13},
      {"String as a value type",
       AfterHeader().Byte(4).Int32(1).String("S").Int32(1).String("a").Byte(0).Byte(18),
       "member primitive type 18 is not a value type", kAfterHeader + 14},
      {"a boxed Null", AfterHeader().ObjectArray(1, 1).Byte(8).Byte(17).End(),
       "boxed value type 17 is not a value type", kAfterHeader + 10},
      {"a char that is not UTF-8", AfterHeader().ObjectArray(1, 1).Byte(8).Byte(3).Byte(0xFF),
       "char value does not start a UTF-8 character", kAfterHeader + 11},
      {"an unknown class without types",
       AfterHeader().Library(2, "x").ClassWithoutTypes(1, "Foo", 2, {objectMember}),
       "class \"Foo\" is written without member types and its member \"value\" is not one",
       kAfterHeader + 7},
      {"an unknown member of a known class",
       AfterHeader().Library(2, "x").ClassWithoutTypes(1, "UserData", 2, {{"nickname"}}),
       "member \"nickname\" is not one the game knows", kAfterHeader + 7},
      {"a class id with no earlier class", AfterHeader().Str(7, "a").ClassWithId(1, 7),
       "the class of object 1 refers to object 7, which is no earlier class record",
       kAfterHeader + 12},
      {"an undefined library", AfterHeader().Class(1, "S", 9, {objectMember}),
       "class \"S\" names library 9, which is not defined before it", kAfterHeader + 18},
      {"a member named twice",
       AfterHeader().Library(2, "x").Class(1, "S", 2, {objectMember, objectMember}),
       "class \"S\" names member \"value\" twice", kAfterHeader + 30},
      {"objects nested too deep", Nested(80), "objects nested more than 64 levels deep",
       kAfterHeader + std::size_t{65} * 9},  // the 66th array, 9 bytes per array header
  };
}

TEST(NrbfRecordReader, RefusesWhatTheFormatDoesNotAllow) {
  for (const Refusal& refusal : FormatRefusals()) {
    try {
      // The graph is of no interest; reaching the next line already means the message was
      // accepted.
      ReadGraph(refusal.bytes.Bytes());
      ADD_FAILURE() << refusal.name << " was accepted";
    } catch (const NrbfError& error) {
      EXPECT_EQ(error.Kind(), NrbfErrorKind::kMalformed) << refusal.name;
      // The full error text is printed on a mismatch, which shows what the reader objected to
      // instead.
      EXPECT_NE(std::string(error.what()).find(refusal.message), std::string::npos)
          << refusal.name << ": " << error.what();
      // Checking the offset as well as the message makes sure that the reader stopped at the
      // intended spot and did not trip over a later consequence.
      EXPECT_EQ(error.Offset(), refusal.offset) << refusal.name << ": " << error.what();
    }
  }
}

TEST(NrbfRecordReader, NestingUpToTheLimitIsRead) {
  // The outermost array is not itself nested, so one more array than the limit is allowed: 65
  // arrays for a limit of 64. The table above has the 66th refused.
  const NrbfGraph graph = ReadGraph(Nested(NrbfRecordReader::kMaxNesting + 1).Bytes());
  // The innermost null is a value and no object, so the object count equals the number of arrays.
  EXPECT_EQ(graph.objects.size(), static_cast<std::size_t>(NrbfRecordReader::kMaxNesting + 1));
}

// A run of nulls is one value however long it is, so a few bytes never make a large graph.
TEST(NrbfRecordReader, NullRunsStayOneValue) {
  // One string and 0x7FFFFFFE nulls fill the array to exactly its length of 0x7FFFFFFF, the
  // largest an Int32 can hold.
  const NrbfGraph graph = ReadGraph(
      AfterHeader().ObjectArray(1, 0x7FFFFFFF).Str(2, "a").ManyNulls(0x7FFFFFFE).End().Bytes());
  const NrbfObject& array = graph.objects.at(1);
  // The length is the declared one and differs from the number of stored values. Code that needs
  // the element at an index must add up the null counts and cannot index values directly.
  EXPECT_EQ(array.length, 0x7FFFFFFF);
  ASSERT_EQ(array.values.size(), 2U);
  // A string written in place is stored as an object of its own, and the array keeps only a
  // reference to its id.
  EXPECT_EQ(array.values[0].kind, NrbfValue::Kind::kReference);
  EXPECT_EQ(array.values[0].id, 2);
  EXPECT_EQ(array.values[1].kind, NrbfValue::Kind::kNull);
  EXPECT_EQ(array.values[1].nullCount, 0x7FFFFFFE);
  EXPECT_EQ(graph.objects.at(2).text, "a");
}

TEST(NrbfRecordReader, ClassWithIdSharesTheDescribedLayout) {
  const NrbfGraph graph =
      ReadGraph(AfterHeader()
                    .Library(2, "x")
                    .Class(1, "S", 2,
                           {{"n", NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt16},
                            {"s", NrbfBinaryType::kString}})
                    .Raw({0xFE, 0xFF})
                    .Str(3, "first")
                    .ClassWithId(4, 1)
                    .Raw({5, 0})
                    .Ref(3)
                    .End()
                    .Bytes());
  // Object 4 was written with no names or types, just its id, the id of object 1 and the values,
  // so all it knows about its members comes from object 1.
  const NrbfObject& second = graph.objects.at(4);
  ASSERT_EQ(second.kind, NrbfObject::Kind::kClass);
  // Tests for the same layout object, which is stronger than finding equal member names in both.
  EXPECT_EQ(second.layout, graph.objects.at(1).layout);
  EXPECT_EQ(second.layout->library, "x");
  // The bytes FE FF are -2 as an Int16. The bits field keeps them without extending the sign, so
  // whoever needs the number has to convert it to the member's type.
  EXPECT_EQ(graph.objects.at(1).values[0].primitive.bits, 0xFFFEU);
  EXPECT_EQ(second.values[0].primitive.bits, 5U);
  EXPECT_EQ(second.values[1].id, 3);
}

}  // namespace
}  // namespace torchward
