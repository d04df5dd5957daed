/*
 * Finds the player's content choices through the current runtime and maps a language code to the
 * content file to read.
 */
#include "content/content_selection.h"

#include "engine/runtime.h"

namespace torchward {

int FixedContentSelection::UpgradeLevel(const std::string& heroName) const {
  const auto found = heroUpgrades.find(heroName);
  return found == heroUpgrades.end() ? 0 : found->second;
}

const ContentSelection& CurrentContentSelection() {
  // Static because a reference to it is returned; its language of -1 selects English.
  static const FixedContentSelection nothingChosen;
  if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
    if (const ContentSelection* provided = runtime->Services().TryGet<ContentSelection>()) {
      return *provided;
    }
  }
  return nothingChosen;
}

bool SpeaksSpanish(int language) {
  constexpr int kSpanish = 2;
  return language == kSpanish;
}

// Returns one of its arguments by reference, so both must outlive the result.
const std::string& ContentFileFor(int language, const std::string& englishFile,
                                  const std::string& spanishFile) {
  return SpeaksSpanish(language) ? spanishFile : englishFile;
}

}  // namespace torchward
