#pragma once

#include <functional>
#include <string>
#include <vector>

namespace torchward {

// What a dialogue box says: the speaker's name and the sentences, in reading order.
struct Dialogue {
  std::string name;
  std::vector<std::string> sentences;
};

// A dialogue as it reads in a language: a box shows it in the profile's, and again in the new
// one when the language changes.
using SpokenDialogue = std::function<Dialogue(int language)>;

// A dialogue that reads the same in every language.
inline SpokenDialogue InEveryLanguage(Dialogue dialogue) {
  return [dialogue = std::move(dialogue)](int) { return dialogue; };
}

}  // namespace torchward
