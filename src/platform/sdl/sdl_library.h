#pragma once

namespace torchward::sdl {

// Starts SDL's video and event subsystems, SDL2_image and SDL2_ttf for as long as it lives
// (sound starts with SdlAudioOutput). One exists while the window does. Video starts only on
// a driver that shows the window to a player (VideoDriverChoice), unless SDL_VIDEODRIVER
// names one. Audio that is still running when it ends is left running, for the process's end.
class SdlLibrary {
 public:
  SdlLibrary();
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  // False when there is no display to open a window on: nothing else will work. Nothing is
  // logged; the caller says so in its own terms.
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
  bool ttf_ = false;
};

}  // namespace torchward::sdl
