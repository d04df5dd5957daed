/*
 * Builds and recognises the class names of a profile file and looks up member types by class and
 * member name. ProfileMemberType picks one of the member tables, deciding through IsListOf for the
 * lists, and scans it with Find. Names built here carry the full library name, while comparisons
 * cut both sides down with ShortAssemblyName.
 */
#include "profile/nrbf_profile_schema.h"

namespace torchward {
namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";

// Strips spaces only, not tabs; a text of nothing but spaces gives an empty view. The result
// points into the caller's text.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <std::size_t N>
std::optional<NrbfMemberType> Find(const std::array<NrbfProfileMember, N>& members,
                                   std::string_view name) {
  for (const NrbfProfileMember& member : members) {
    if (member.name == name) {
      return member.type;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string ListTypeName(std::string_view elementName, std::string_view libraryName) {
  std::string name(kListPrefix);
  name.append(elementName).append(", ").append(libraryName).append(kListSuffix);
  return name;
}

std::string StringListTypeName() {
  return ListTypeName(kSystemStringName, kSystemLibraryName);
}

std::string HeroUpgradesListTypeName() {
  return ListTypeName(kHeroUpgradesClassName, kProfileLibraryName);
}

std::string_view ShortAssemblyName(std::string_view fullName) {
  return Trim(fullName.substr(0, fullName.find(',')));
}

bool IsListOf(std::string_view className, std::string_view elementName,
              std::string_view libraryName) {
  if (!className.starts_with(kListPrefix) || !className.ends_with(kListSuffix) ||
      className.size() < kListPrefix.size() + kListSuffix.size()) {
    return false;
  }
  // For a list of strings this is "System.String, mscorlib, Version=...". The first comma parts
  // the element from its library, and later commas belong to the library name.
  const std::string_view argument = className.substr(
      kListPrefix.size(), className.size() - kListPrefix.size() - kListSuffix.size());
  const auto comma = argument.find(',');
  if (comma == std::string_view::npos) {
    return false;
  }
  return Trim(argument.substr(0, comma)) == elementName &&
         ShortAssemblyName(argument.substr(comma + 1)) == ShortAssemblyName(libraryName);
}

bool IsProfileClass(const NrbfClassLayout& layout, std::string_view name) {
  return layout.name == name &&
         ShortAssemblyName(layout.library) == ShortAssemblyName(kProfileLibraryName);
}

std::optional<NrbfMemberType> ProfileMemberType(std::string_view className,
                                                std::string_view memberName) {
  // UserData and HeroUpgrades are matched by exact class name alone, since no library is passed
  // in.
  if (className == kUserDataClassName) {
    return Find(kUserDataMembers, memberName);
  }
  if (className == kHeroUpgradesClassName) {
    return Find(kHeroUpgradesMembers, memberName);
  }
  if (IsListOf(className, kSystemStringName, kSystemLibraryName) ||
      IsListOf(className, kHeroUpgradesClassName, kProfileLibraryName)) {
    return Find(kListMembers, memberName);
  }
  return std::nullopt;
}

}  // namespace torchward
