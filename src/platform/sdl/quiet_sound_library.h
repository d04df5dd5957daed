#pragma once

namespace torchward::sdl {

// Keeps the sound library SDL loads from writing to the terminal. On a machine with no sound
// card ALSA prints a dozen lines of its configuration's errors to standard error while SDL
// looks for a device; the game says "No sound" once in its own words instead (SdlAudioOutput).
// libasound is looked up at run time: the game does not link it, and where it is absent
// there is nothing to silence.
class QuietSoundLibrary {
 public:
  // Call before SDL's audio starts. Later calls do nothing.
  static void Silence();
};

}  // namespace torchward::sdl
