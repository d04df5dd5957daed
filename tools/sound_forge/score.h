#pragma once

#include <string_view>
#include <vector>

namespace torchward::forge {

// A written note: its pitch (0 for a rest) and its length in eighth notes.
struct Note {
  double hz = 0.0;
  int eighths = 1;
};

// The pitch of a note name such as "A4", "C#5" or "Bb3" (equal temperament, A4 = 440 Hz).
// Throws std::invalid_argument for anything else.
double NoteHz(std::string_view name);

// A part written as notes separated by spaces, each "NAME" or "NAME:EIGHTHS", "r" for a
// rest: "D5:2 A4 D5 r:2". Throws std::invalid_argument naming the bad note.
std::vector<Note> ParsePart(std::string_view text);

// The notes of a chord written "Dm", "Bb", "C#m" ...: its root (in octave 2), third and
// fifth, in Hz.
std::vector<double> ChordTones(std::string_view name);

}  // namespace torchward::forge
