#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "profile/nrbf_graph.h"

namespace torchward {

// The names the profile file gives its classes, and the member types of the classes a file
// may write without them. The writer uses the names as they are; the reader compares library
// and assembly names only up to the first comma, so files from other runtime versions load.

// The game library that holds UserData and HeroUpgrades.
inline constexpr std::string_view kProfileLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kSystemLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kUserDataClassName = "UserData";
inline constexpr std::string_view kHeroUpgradesClassName = "HeroUpgrades";
inline constexpr std::string_view kSystemStringName = "System.String";

struct NrbfProfileMember {
  std::string_view name;
  NrbfMemberType type;
};

// UserData's members in the file's order, with the types the writer declares for them.
inline constexpr std::array<NrbfProfileMember, 13> kUserDataMembers = {{
    {"username", {NrbfBinaryType::kString}},
    {"password", {NrbfBinaryType::kString}},
    {"email", {NrbfBinaryType::kString}},
    {"language", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
    {"registeredPlayfabName", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kBoolean}},
    {"currentHero", {NrbfBinaryType::kString}},
    {"tutorialDone", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kBoolean}},
    {"coins", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
    {"gems", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
    {"coinsLastRound", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
    {"heroUpgrades", {NrbfBinaryType::kSystemClass}},
    {"weaponsBought", {NrbfBinaryType::kSystemClass}},
    {"enemiesBought", {NrbfBinaryType::kSystemClass}},
}};

inline constexpr std::array<NrbfProfileMember, 2> kHeroUpgradesMembers = {{
    {"heroName", {NrbfBinaryType::kString}},
    {"upgradeLevel", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
}};

// A List`1's members; the writer types _items as the list's array type.
inline constexpr std::array<NrbfProfileMember, 3> kListMembers = {{
    {"_items", {NrbfBinaryType::kObject}},
    {"_size", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
    {"_version", {NrbfBinaryType::kPrimitive, NrbfPrimitiveType::kInt32}},
}};

// "System.Collections.Generic.List`1[[<element>, <library>]]".
std::string ListTypeName(std::string_view elementName, std::string_view libraryName);
std::string StringListTypeName();
std::string HeroUpgradesListTypeName();

// The text of an assembly or library name before its first comma.
std::string_view ShortAssemblyName(std::string_view fullName);

// Whether className is a List`1 whose element type is elementName from libraryName.
bool IsListOf(std::string_view className, std::string_view elementName,
              std::string_view libraryName);
// Whether the class is the game library's class of that name.
bool IsProfileClass(const NrbfClassLayout& layout, std::string_view name);

// The member types of UserData, HeroUpgrades and the two list types, for records written
// without them; nullopt for any other class or member.
std::optional<NrbfMemberType> ProfileMemberType(std::string_view className,
                                                std::string_view memberName);

}  // namespace torchward
