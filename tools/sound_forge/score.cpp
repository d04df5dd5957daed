/*
 * Turns written notes and chord names into frequencies. NoteHz and ChordTones both read the letter
 * and accidental through PitchClass, then interpret the rest of the name as an octave digit or a
 * chord quality, and convert semitone numbers with MidiHz. ParsePart splits a text into words and
 * hands each pitch to NoteHz. Bad input throws rather than yielding a guessed pitch.
 */
#include "score.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace torchward::forge {
namespace {

// Semitones above C of a letter, or -1.
int LetterSemitone(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

// The letter and its sharp or flat: semitones above C and the characters read.
std::pair<int, std::size_t> PitchClass(std::string_view name) {
  if (name.empty() || LetterSemitone(name.front()) < 0) {
    throw std::invalid_argument("\"" + std::string(name) + "\" is not a note");
  }
  int semitone = LetterSemitone(name.front());
  std::size_t read = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    // The result may leave the range 0 to 11: "Cb" gives -1, which NoteHz correctly turns into the
    // B of the octave below.
    semitone += name[1] == '#' ? 1 : -1;
    read = 2;
  }
  return {semitone, read};
}

double MidiHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace

double NoteHz(std::string_view name) {
  const auto [semitone, read] = PitchClass(name);
  // The size test comes first, so name[read] is not evaluated when the digit is missing.
  if (name.size() != read + 1 || name[read] < '0' || name[read] > '8') {
    throw std::invalid_argument("\"" + std::string(name) + "\" needs one octave digit");
  }
  const int octave = name[read] - '0';
  // Octave 4 starts at 60, so "A4" is 12 * 5 + 9 = 69, the 440 Hz reference.
  return MidiHz(12 * (octave + 1) + semitone);
}

std::vector<Note> ParsePart(std::string_view text) {
  std::vector<Note> notes;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\n') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end;
    const std::size_t colon = word.find(':');
    const std::string_view name = word.substr(0, colon);
    Note note;
    if (colon != std::string_view::npos) {
      const std::string length(word.substr(colon + 1));
      // Allowing one or two digits and nothing else rules out signs and keeps std::stoi within
      // range. A word without a colon skips this and keeps the default of one eighth.
      if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos ||
          length.size() > 2) {
        throw std::invalid_argument("\"" + std::string(word) + "\" has a bad length");
      }
      note.eighths = std::stoi(length);
    }
    if (note.eighths < 1) {
      throw std::invalid_argument("\"" + std::string(word) + "\" lasts no time");
    }
    note.hz = name == "r" ? 0.0 : NoteHz(name);
    notes.push_back(note);
  }
  return notes;
}

std::vector<double> ChordTones(std::string_view name) {
  const auto [semitone, read] = PitchClass(name);
  const std::string_view quality = name.substr(read);
  if (!quality.empty() && quality != "m") {
    throw std::invalid_argument("\"" + std::string(name) + "\" is not a major or minor chord");
  }
  const int root = 12 * 3 + semitone;  // octave 2
  // A minor third is 3 semitones and a major third 4; the fifth is 7 in both. "Dm" gives 38, 41
  // and 45, or about 73.4, 87.3 and 110 Hz.
  return {MidiHz(root), MidiHz(root + (quality == "m" ? 3 : 4)), MidiHz(root + 7)};
}

}  // namespace torchward::forge
