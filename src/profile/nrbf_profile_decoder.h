#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/nrbf_graph.h"
#include "profile/user_data.h"

namespace torchward {

// Reads a profile file into a UserData. Throws NrbfError: kNotAProfile when the bytes hold a
// well-formed object graph whose root is not a UserData record of the game library, and
// kMalformed for everything else it refuses (damaged bytes, or a UserData whose known fields
// hold values of the wrong type).
UserData DecodeUserData(std::span<const std::uint8_t> bytes);

// Maps an object graph read from a profile file onto UserData, following the fields the game
// knows from the root. How it fills what the graph leaves out:
//  - a member missing from the UserData record keeps UserData's default; unknown members are
//    ignored; a known member holding a value of another type is refused;
//  - a null account string (username, password, email) stays absent, so the profile holder
//    repairs it; a null currentHero reads as an empty name;
//  - a null list reads as an empty list; null slots within a list's _size are skipped, and so
//    is a hero entry that is null or has a null heroName; a missing upgradeLevel reads as 0;
//  - a list's _version is ignored.
// References let a small file name one long string many times; the text the decoder copies
// out is therefore limited to textBudget bytes, and a graph that needs more is refused.
class NrbfProfileDecoder {
 public:
  // DecodeUserData allows this many bytes of profile text per byte of file.
  static constexpr std::size_t kTextPerFileByte = 64;

  NrbfProfileDecoder(const NrbfGraph& graph, std::size_t textBudget)
      : graph_(graph), textBudget_(textBudget) {}

  UserData Decode();

 private:
  struct ListContents {
    const NrbfObject* items = nullptr;
    std::int32_t itemsId = 0;
    std::int32_t size = 0;
  };

  std::optional<std::string> String(const NrbfValue& value, const std::string& what);
  std::int32_t Int32(const NrbfValue& value, const std::string& what) const;
  bool Boolean(const NrbfValue& value, const std::string& what) const;
  std::vector<std::string> StringList(const NrbfValue& value, const std::string& what);
  std::vector<HeroUpgrades> HeroList(const NrbfValue& value, const std::string& what);
  std::optional<HeroUpgrades> Hero(const NrbfValue& value, const std::string& what);
  // Visits the non-null values among the list's first _size elements, with their index.
  void ForEachElement(const NrbfValue& listValue, std::string_view elementName,
                      std::string_view libraryName, const std::string& what,
                      const std::function<void(const NrbfValue&, const std::string&)>& visit);
  ListContents Contents(const NrbfObject& list, const std::string& what);
  // The object a reference names; refuses anything but a reference, and a reference back to
  // an object on the path from the root.
  const NrbfObject& Resolve(const NrbfValue& value, const std::string& what,
                            std::string_view expected) const;

  const NrbfGraph& graph_;
  std::size_t textBudget_;
  // The ids of the objects being decoded, from the root down, to refuse reference cycles.
  std::vector<std::int32_t> path_;
};

}  // namespace torchward
