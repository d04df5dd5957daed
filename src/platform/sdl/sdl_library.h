#pragma once

namespace torchward::sdl {

// Starts SDL's video and event subsystems, SDL2_image and SDL2_ttf for as long as it lives
// (sound starts with SdlAudioOutput). One exists while the window does.
class SdlLibrary {
 public:
  SdlLibrary();
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  // False when SDL's video could not start (no display): nothing else will work.
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
  bool ttf_ = false;
};

}  // namespace torchward::sdl
