/*
 * Walks an object graph from its root and copies the known fields into a UserData. DecodeUserData
 * builds the graph first, then Decode matches the root's members by name and hands each value to a
 * helper for its expected type. Helpers that meet a reference go through Resolve, which looks it
 * up in the graph and checks it against path_, the ids of the containers now being decoded. String
 * also draws on textBudget_, which is shared by the whole decode. Any mismatch throws, so no
 * partly filled UserData is returned.
 */
#include "profile/nrbf_profile_decoder.h"

#include <algorithm>

#include "profile/nrbf_error.h"
#include "profile/nrbf_profile_schema.h"
#include "profile/nrbf_record_reader.h"

namespace torchward {
namespace {

// Keeps an object on the decoder's path while its members are decoded.
class PathStep {
 public:
  // The id is pushed on construction and popped on destruction, so the path is restored on an
  // early return or a throw as well. Steps must therefore be local variables that end in reverse
  // order.
  PathStep(std::vector<std::int32_t>& path, std::int32_t id) : path_(path) { path_.push_back(id); }
  ~PathStep() { path_.pop_back(); }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

 private:
  std::vector<std::int32_t>& path_;
};

[[noreturn]] void Refuse(const std::string& message, std::size_t offset) {
  throw NrbfError(NrbfErrorKind::kMalformed, message, offset);
}

std::string Describe(const NrbfObject& object) {
  switch (object.kind) {
    case NrbfObject::Kind::kString:
      return "a string";
    case NrbfObject::Kind::kArray:
      return "an array";
    case NrbfObject::Kind::kPrimitiveArray:
      return "an array of primitives";
    case NrbfObject::Kind::kClass:
      break;
  }
  std::string text = "an object of class \"" + object.layout->name + "\"";
  if (!object.layout->library.empty()) {
    text += " of library \"" + std::string(ShortAssemblyName(object.layout->library)) + "\"";
  }
  return text;
}

bool IsPrimitive(const NrbfValue& value, NrbfPrimitiveType type) {
  return value.kind == NrbfValue::Kind::kPrimitive && value.primitive.type == type;
}

}  // namespace

UserData DecodeUserData(std::span<const std::uint8_t> bytes) {
  // The decoder keeps a reference to the graph, so the graph has to stay a named local that
  // outlives it.
  const NrbfGraph graph = NrbfRecordReader(bytes, ProfileMemberType).Read();
  // The budget grows with the input: a file of 1,000 bytes may yield 64,000 bytes of text.
  return NrbfProfileDecoder(graph, NrbfProfileDecoder::kTextPerFileByte * bytes.size()).Decode();
}

UserData NrbfProfileDecoder::Decode() {
  const auto found = graph_.objects.find(graph_.rootId);
  if (found == graph_.objects.end()) {
    Refuse("the root object " + std::to_string(graph_.rootId) + " is never defined", 0);
  }
  const NrbfObject& root = found->second;
  // The kind is tested first because layout is meant for class objects; Describe likewise touches
  // it after the other kinds have returned.
  if (root.kind != NrbfObject::Kind::kClass || !IsProfileClass(*root.layout, kUserDataClassName)) {
    // A different root is reported as kNotAProfile rather than through Refuse, so that callers can
    // tell another kind of file from a damaged profile.
    throw NrbfError(NrbfErrorKind::kNotAProfile,
                    "the root object is " + Describe(root) + ", not a UserData record",
                    root.offset);
  }
  // With the root on the path, a list or hero reference that leads back to it is refused as a
  // cycle.
  const PathStep step(path_, graph_.rootId);
  UserData data;
  // Values and layout members run in parallel: values[i] belongs to members[i]. Matching by name
  // lets the file store the fields in any order.
  for (std::size_t i = 0; i < root.values.size(); ++i) {
    const std::string& name = root.layout->members[i].name;
    const NrbfValue& value = root.values[i];
    const std::string what = "UserData." + name;
    if (name == "username") {
      data.username = String(value, what);
    } else if (name == "password") {
      data.password = String(value, what);
    } else if (name == "email") {
      data.email = String(value, what);
    } else if (name == "language") {
      data.language = Int32(value, what);
    } else if (name == "registeredPlayfabName") {
      data.registeredPlayfabName = Boolean(value, what);
    } else if (name == "currentHero") {
      data.currentHero = String(value, what).value_or("");
    } else if (name == "tutorialDone") {
      data.tutorialDone = Boolean(value, what);
    } else if (name == "coins") {
      data.coins = Int32(value, what);
    } else if (name == "gems") {
      data.gems = Int32(value, what);
    } else if (name == "coinsLastRound") {
      data.coinsLastRound = Int32(value, what);
    } else if (name == "heroUpgrades") {
      data.heroUpgrades = HeroList(value, what);
    } else if (name == "weaponsBought") {
      data.weaponsBought = StringList(value, what);
    } else if (name == "enemiesBought") {
      data.enemiesBought = StringList(value, what);
    }
  }
  return data;
}

std::optional<std::string> NrbfProfileDecoder::String(const NrbfValue& value,
                                                      const std::string& what) {
  if (value.kind == NrbfValue::Kind::kNull) {
    return std::nullopt;
  }
  const NrbfObject& object = Resolve(value, what, "a string");
  if (object.kind != NrbfObject::Kind::kString) {
    Refuse(what + " must be a string, not " + Describe(object), value.offset);
  }
  // Comparing before subtracting keeps the unsigned budget from wrapping. Each copy is charged,
  // not each object: a string of 1,000 bytes that is referenced three times costs 3,000.
  if (object.text.size() > textBudget_) {
    Refuse("the profile's strings add up to more text than a file of this size can hold",
           value.offset);
  }
  textBudget_ -= object.text.size();
  return object.text;
}

std::int32_t NrbfProfileDecoder::Int32(const NrbfValue& value, const std::string& what) const {
  if (!IsPrimitive(value, NrbfPrimitiveType::kInt32)) {
    Refuse(what + " must be an Int32", value.offset);
  }
  // Only the low 32 bits are kept, and going through the unsigned type preserves their pattern:
  // 0xFFFFFFFF becomes -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.primitive.bits));
}

bool NrbfProfileDecoder::Boolean(const NrbfValue& value, const std::string& what) const {
  if (!IsPrimitive(value, NrbfPrimitiveType::kBoolean)) {
    Refuse(what + " must be a Boolean", value.offset);
  }
  return value.primitive.bits != 0;
}

std::vector<std::string> NrbfProfileDecoder::StringList(const NrbfValue& value,
                                                        const std::string& what) {
  std::vector<std::string> names;
  ForEachElement(value, kSystemStringName, kSystemLibraryName, what,
                 [&](const NrbfValue& element, const std::string& elementWhat) {
                   // The dereference relies on ForEachElement skipping nulls, since a null value
                   // is the one case in which String returns nullopt.
                   names.push_back(*String(element, elementWhat));
                 });
  return names;
}

std::vector<HeroUpgrades> NrbfProfileDecoder::HeroList(const NrbfValue& value,
                                                       const std::string& what) {
  std::vector<HeroUpgrades> heroes;
  ForEachElement(value, kHeroUpgradesClassName, kProfileLibraryName, what,
                 [&](const NrbfValue& element, const std::string& elementWhat) {
                   if (std::optional<HeroUpgrades> hero = Hero(element, elementWhat)) {
                     heroes.push_back(std::move(*hero));
                   }
                 });
  return heroes;
}

std::optional<HeroUpgrades> NrbfProfileDecoder::Hero(const NrbfValue& value,
                                                     const std::string& what) {
  const NrbfObject& object = Resolve(value, what, "a HeroUpgrades record");
  if (object.kind != NrbfObject::Kind::kClass ||
      !IsProfileClass(*object.layout, kHeroUpgradesClassName)) {
    Refuse(what + " must be a HeroUpgrades record, not " + Describe(object), value.offset);
  }
  const PathStep step(path_, value.id);
  // Kept apart from hero so that a name which is missing or null can be told from an empty one; an
  // empty name still yields an entry.
  std::optional<std::string> heroName;
  HeroUpgrades hero;
  for (std::size_t i = 0; i < object.values.size(); ++i) {
    const std::string& name = object.layout->members[i].name;
    if (name == "heroName") {
      heroName = String(object.values[i], what + ".heroName");
    } else if (name == "upgradeLevel") {
      hero.upgradeLevel = Int32(object.values[i], what + ".upgradeLevel");
    }
  }
  if (!heroName) {
    return std::nullopt;
  }
  hero.heroName = std::move(*heroName);
  return hero;
}

void NrbfProfileDecoder::ForEachElement(
    const NrbfValue& listValue, std::string_view elementName, std::string_view libraryName,
    const std::string& what,
    const std::function<void(const NrbfValue&, const std::string&)>& visit) {
  if (listValue.kind == NrbfValue::Kind::kNull) {
    return;
  }
  const std::string expected = "a List of " + std::string(elementName);
  const NrbfObject& list = Resolve(listValue, what, expected);
  // The class name has to match the element type too, so a list of strings is refused where heroes
  // are expected, even when it is empty.
  if (list.kind != NrbfObject::Kind::kClass ||
      !IsListOf(list.layout->name, elementName, libraryName)) {
    Refuse(what + " must be " + expected + ", not " + Describe(list), listValue.offset);
  }
  // The list and its array stay on the path while elements are visited and leave it afterwards.
  // Two lists may therefore share one array, as the encoder's empty string lists do, without being
  // taken for a cycle.
  const PathStep listStep(path_, listValue.id);
  const ListContents contents = Contents(list, what);
  if (contents.items == nullptr) {
    return;
  }
  const PathStep itemsStep(path_, contents.itemsId);
  std::int64_t index = 0;
  for (const NrbfValue& element : contents.items->values) {
    // Slots past _size are spare capacity and are not looked at, even if they hold values.
    if (index >= contents.size) {
      break;
    }
    if (element.kind == NrbfValue::Kind::kNull) {
      // One null value can stand for a run of slots, so index and position in values differ. For a
      // reference, a run of 2 nulls and a reference, with _size 4, the visited indexes are 0 and
      // 3.
      index += element.nullCount;
      continue;
    }
    visit(element, what + "[" + std::to_string(index) + "]");
    ++index;
  }
}

NrbfProfileDecoder::ListContents NrbfProfileDecoder::Contents(const NrbfObject& list,
                                                              const std::string& what) {
  const NrbfValue* items = nullptr;
  const NrbfValue* size = nullptr;
  for (std::size_t i = 0; i < list.values.size(); ++i) {
    const std::string& name = list.layout->members[i].name;
    if (name == "_items") {
      items = &list.values[i];
    } else if (name == "_size") {
      size = &list.values[i];
    }
  }
  ListContents contents;
  // Without a _size member the size stays 0, and the list reads as empty whatever its array holds.
  if (size != nullptr) {
    contents.size = Int32(*size, what + "._size");
    if (contents.size < 0) {
      Refuse(what + "._size is negative (" + std::to_string(contents.size) + ")", size->offset);
    }
  }
  const std::size_t sizeOffset = size != nullptr ? size->offset : list.offset;
  // A list without an array is accepted as long as it claims no elements; items then stays null,
  // which tells ForEachElement to stop.
  if (items == nullptr || items->kind == NrbfValue::Kind::kNull) {
    if (contents.size > 0) {
      Refuse(what + "._size is " + std::to_string(contents.size) + " but the list has no array",
             sizeOffset);
    }
    return contents;
  }
  const NrbfObject& array = Resolve(*items, what + "._items", "an array");
  if (array.kind != NrbfObject::Kind::kArray) {
    Refuse(what + "._items must be an array, not " + Describe(array), items->offset);
  }
  // The comparison uses the array's declared length, because values can have fewer entries when
  // nulls are stored as runs.
  if (contents.size > array.length) {
    Refuse(what + "._size " + std::to_string(contents.size) +
               " is larger than its array's length " + std::to_string(array.length),
           sizeOffset);
  }
  contents.items = &array;
  contents.itemsId = items->id;
  return contents;
}

const NrbfObject& NrbfProfileDecoder::Resolve(const NrbfValue& value, const std::string& what,
                                              std::string_view expected) const {
  // Null is refused here, so callers that accept it, such as String and ForEachElement, must test
  // for it before calling.
  if (value.kind != NrbfValue::Kind::kReference) {
    const char* found = value.kind == NrbfValue::Kind::kNull ? "null" : "a primitive value";
    Refuse(what + " must be " + std::string(expected) + ", not " + found, value.offset);
  }
  // A linear search is enough: the path holds at most four ids, for the root, a list, its array
  // and a hero. Strings are not put on it.
  if (std::find(path_.begin(), path_.end(), value.id) != path_.end()) {
    Refuse("reference cycle: " + what + " refers back to object " + std::to_string(value.id),
           value.offset);
  }
  const auto found = graph_.objects.find(value.id);
  if (found == graph_.objects.end()) {
    Refuse(what + " refers to object " + std::to_string(value.id) + ", which is never defined",
           value.offset);
  }
  return found->second;
}

}  // namespace torchward
