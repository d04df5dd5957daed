#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/lookup_error.h"
#include "engine/random.h"

namespace torchward {

// The one element of records that matches; LookupError when none or several do. `what`
// names the query in the error ("enemy named \"Goblin\"").
template <class Record, class Matches>
const Record& FindExactlyOne(const std::vector<Record>& records, const Matches& matches,
                             const std::string& what) {
  const Record* found = nullptr;
  for (const Record& record : records) {
    if (!matches(record)) {
      continue;
    }
    if (found != nullptr) {
      throw LookupError("More than one " + what);
    }
    found = &record;
  }
  if (found == nullptr) {
    throw LookupError("No " + what);
  }
  return *found;
}

template <class Record, class Matches>
std::vector<Record> FilterRecords(const std::vector<Record>& records, const Matches& matches) {
  std::vector<Record> kept;
  for (const Record& record : records) {
    if (matches(record)) {
      kept.push_back(record);
    }
  }
  return kept;
}

// A uniform pick; requires a non-empty list.
template <class Record>
const Record& PickUniform(const std::vector<Record>& records, engine::Random& random) {
  const int last = static_cast<int>(records.size()) - 1;
  return records[static_cast<std::size_t>(random.Range(0, last))];
}

// Shares each record of a freshly loaded list.
template <class Record>
std::vector<std::shared_ptr<const Record>> ShareRecords(std::vector<Record> loaded) {
  std::vector<std::shared_ptr<const Record>> shared;
  shared.reserve(loaded.size());
  for (Record& record : loaded) {
    shared.push_back(std::make_shared<const Record>(std::move(record)));
  }
  return shared;
}

}  // namespace torchward
