/*
 * Keeps finished runs in two lists and mirrors them to a JSON file. The constructor loads the
 * file; Record updates both lists and then writes the whole file anew through ToJson. Reading is
 * all or nothing: the helpers throw at the first wrong value, and Load catches that, sets the file
 * aside and leaves both lists empty. RunJson and ReadRuns use the same six keys and have to change
 * together.
 */
#include "screens/history/run_history.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "screens/run/run_file_aside.h"

namespace torchward {
namespace {

using Json = nlohmann::ordered_json;

// ToJson writes it and Load demands it, so raising it alone makes every existing history count as
// damaged.
constexpr int kVersion = 1;

Json RunJson(const FinishedRun& run) {
  return {{"hero", run.hero}, {"coins", run.coins},       {"turns", run.turns},
          {"tier", run.tier}, {"killedBy", run.killedBy}, {"date", run.date}};
}

std::string Text(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_string()) {
    throw std::runtime_error(std::string(key) + " is not a text");
  }
  return it->get<std::string>();
}

std::int32_t Count(const Json& record, const char* key) {
  const auto it = record.find(key);
  // Accepts 0 to 2147483647, so the cast below loses nothing: -1 and 2147483648 throw, and so does
  // 3.0, which is held as a float. Unsigned values are compared in their own type, since the
  // largest do not fit a signed 64-bit number.
  if (it == record.end() || !it->is_number_integer() ||
      (it->is_number_unsigned()
           ? it->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
           : it->get<std::int64_t>() < 0 ||
                 it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
    throw std::runtime_error(std::string(key) + " is not a count");
  }
  return static_cast<std::int32_t>(it->get<std::int64_t>());
}

std::vector<FinishedRun> ReadRuns(const Json& file, const char* key) {
  const auto list = file.find(key);
  if (list == file.end() || !list->is_array()) {
    throw std::runtime_error(std::string(key) + " is not a list");
  }
  std::vector<FinishedRun> runs;
  for (const Json& record : *list) {
    if (!record.is_object()) {
      throw std::runtime_error(std::string(key) + " holds something that is not a run");
    }
    runs.push_back({.hero = Text(record, "hero"),
                    .coins = Count(record, "coins"),
                    .turns = Count(record, "turns"),
                    .tier = Count(record, "tier"),
                    .killedBy = Text(record, "killedBy"),
                    .date = Text(record, "date")});
  }
  return runs;
}

}  // namespace

RunHistory::RunHistory() : RunHistory(engine::Paths::DataDirectory() / "history.json") {}

RunHistory::RunHistory(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void RunHistory::Load() {
  // Having no file yet is normal, so it must not reach the damaged-file path below.
  if (!engine::FileExists(file_)) {
    return;
  }
  const std::optional<std::string> text = engine::ReadWholeFile(file_);
  try {
    if (!text) {
      throw std::runtime_error("it cannot be read");
    }
    // With exceptions turned off, broken text gives a discarded value; that is not an object, so
    // the next test rejects it together with a wrong or absent version.
    const Json file = Json::parse(*text, nullptr, false);
    if (!file.is_object() || file.value("version", Json()) != kVersion) {
      throw std::runtime_error("it is not a run history of this game");
    }
    // Both lists are read into locals first, so a fault in "best" cannot leave runs_ filled on its
    // own.
    std::vector<FinishedRun> runs = ReadRuns(file, "runs");
    std::vector<FinishedRun> best = ReadRuns(file, "best");
    // The minimum stops resize from padding a short list with blank runs: 12 stay 12, 80 become
    // 50.
    runs.resize(std::min(runs.size(), kKeptRuns));
    runs_ = std::move(runs);
    best_ = std::move(best);
  } catch (const std::exception& error) {
    SetDamagedFileAside(file_, error.what());
  }
}

bool RunHistory::Record(FinishedRun run) {
  // Counts below 0 never happen in play, and the file would not read back with them.
  run.coins = std::max(0, run.coins);
  run.turns = std::max(0, run.turns);
  run.tier = std::max(0, run.tier);
  runs_.insert(runs_.begin(), run);
  if (runs_.size() > kKeptRuns) {
    runs_.resize(kKeptRuns);
  }
  // With a best of 90 coins, another 90 changes nothing, while 91 overwrites the entry where it
  // stands, so the order of heroes is kept.
  const auto best = std::find_if(best_.begin(), best_.end(),
                                 [&run](const FinishedRun& b) { return b.hero == run.hero; });
  if (best == best_.end()) {
    best_.push_back(run);
  } else if (run.coins > best->coins) {
    *best = run;
  }
  try {
    engine::Paths::MakePrivateDirectory(file_.parent_path());
    engine::WriteFileAtomically(file_, ToJson(runs_, best_));
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The run history could not be saved: ") + error.what());
    return false;
  }
}

std::string RunHistory::ToJson(const std::vector<FinishedRun>& runs,
                               const std::vector<FinishedRun>& best) {
  Json json = {{"version", kVersion}, {"runs", Json::array()}, {"best", Json::array()}};
  for (const FinishedRun& run : runs) {
    json["runs"].push_back(RunJson(run));
  }
  for (const FinishedRun& run : best) {
    json["best"].push_back(RunJson(run));
  }
  // The replace handler swaps invalid UTF-8 for a substitute character where dump would otherwise
  // throw, so one odd name cannot stop the save.
  return json.dump(1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace torchward
