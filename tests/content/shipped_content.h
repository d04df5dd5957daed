/*
 * Reads a content file as text, parses it into a list of records and keeps all the lists in one
 * object that the tests share through Content(). A file that cannot be opened or parsed is
 * reported as a failure of the running test and leaves an empty list, so the tests go on. The
 * search helpers then look for records by name, either exactly or ignoring letter case.
 */
#pragma once

// Loading of the content files the game ships, shared by the tests that check them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_parser.h"

namespace torchward::shipped {

// The folder of the shipped resources: the test runner names it, else the source tree's.
inline std::string ResourceFolder() {
  if (const char* folder = std::getenv("TORCHWARD_RESOURCES"); folder != nullptr && *folder) {
    return folder;
  }
  return std::string(TORCHWARD_SHARED_FIXTURES) + "/../../resources";
}

inline std::string ReadResource(const std::string& name) {
  const std::string path = ResourceFolder() + "/" + name + ".json";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

template <class T>
std::vector<T> Load(const std::string& name) {
  try {
    return ParseGameData<T>(ReadResource(name), name);
  } catch (const ContentError& error) {
    ADD_FAILURE() << error.what();
    return {};
  }
}

// Every shipped file, loaded once for the whole program.
struct Shipped {
  std::vector<HeroData> heroes = Load<HeroData>("heroes");
  std::vector<HeroData> heroesEs = Load<HeroData>("heroes_espanol");
  std::vector<EnemyData> enemies = Load<EnemyData>("enemies");
  std::vector<EnemyData> enemiesEs = Load<EnemyData>("enemies_espanol");
  std::vector<WeaponData> weapons = Load<WeaponData>("weapons");
  std::vector<WeaponData> weaponsEs = Load<WeaponData>("weapons_espanol");
  std::vector<ItemData> items = Load<ItemData>("items");
};

// Loading happens inside the first test that calls this, so a load failure is charged to that
// test; later ones only see the empty list.
inline const Shipped& Content() {
  static const Shipped shipped;
  return shipped;
}

inline std::string Lower(std::string text) {
  // tolower is undefined for negative values, so each char goes in as unsigned.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The pointers lead into records itself, so the list must outlive them and not change.
template <class T>
std::vector<const T*> Named(const std::vector<T>& records, const std::string& name) {
  std::vector<const T*> found;
  for (const T& record : records) {
    if (record.name == name) {
      found.push_back(&record);
    }
  }
  return found;
}

template <class T>
std::size_t CountIgnoringCase(const std::vector<T>& records, const std::string& name) {
  return static_cast<std::size_t>(std::count_if(
      records.begin(), records.end(), [&](const T& r) { return Lower(r.name) == Lower(name); }));
}

}  // namespace torchward::shipped
