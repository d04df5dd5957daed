#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "profile/nrbf_byte_writer.h"
#include "profile/nrbf_object_ids.h"
#include "profile/user_data.h"

namespace torchward {

// Writes a profile file: the bytes a real formatter writes for the profile, so that it can
// read our files and we can compare with its files. The same profile always gives the same
// bytes. Throws std::length_error only for a string or list too long for the format.
std::vector<std::uint8_t> EncodeUserData(const UserData& data);

// Writes the profile's object graph in the formatter's shape: objects breadth first from the
// root, ids handed out as the formatter hands them out (NrbfObjectIds), each class described
// in full once and by a ClassWithId record after that, and each string written once per text
// and referred to after that. The lists are written as the runtime's List`1 holds them after
// one Add per element: the array grows 0, 4, 8, 16, ... and _version counts the Adds. Empty
// lists of one element type share one empty array, as the runtime's lists do. An absent
// account string is written as a null member.
class NrbfProfileEncoder {
 public:
  explicit NrbfProfileEncoder(const UserData& data) : data_(data) {}

  std::vector<std::uint8_t> Encode();

 private:
  enum class ListField { kHeroUpgrades, kWeaponsBought, kEnemiesBought };

  // An object referred to and not yet written.
  struct Pending {
    enum class Kind { kList, kArray, kHero };
    Kind kind = Kind::kList;
    ListField field = ListField::kHeroUpgrades;
    std::size_t hero = 0;
    std::int32_t id = 0;
  };

  void WriteRoot(std::int32_t id);
  void WriteList(ListField field, std::int32_t id);
  void WriteArray(ListField field, std::int32_t id);
  void WriteHero(std::size_t index, std::int32_t id);
  // Writes a ClassWithId record when the class has been described before and returns true;
  // otherwise notes this object as the one that describes it and returns false.
  bool WriteClassWithId(const std::string& className, std::int32_t id);
  void WriteString(const std::optional<std::string>& text);
  void WriteReference(const std::string& key, Pending pending);
  void WriteNulls(std::int64_t count);
  std::int32_t ListSize(ListField field) const;

  const UserData& data_;
  NrbfByteWriter out_;
  NrbfObjectIds ids_;
  std::deque<Pending> queue_;
  std::map<std::string, std::int32_t> describedClasses_;
  std::int32_t libraryId_ = 0;
};

}  // namespace torchward
