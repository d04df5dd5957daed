// SDL2_mixer's functions that the game calls, standing in for the library's own: the library
// (and the dozen decoders and sound servers it loads) is opened when the first of them is
// called, when the sound starts after the first frame, instead of at the program's start.
// Without the library the sound device does not open and the game plays silently. Nothing
// links SDL2_mixer itself: a function of it used without a stand-in here does not link.
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/lazy_library.h"

namespace {

using torchward::engine::RealFunction;

constexpr char kMixer[] = "libSDL2_mixer-2.0.so.0";

}  // namespace

int Mix_Init(int flags) {
  auto* real = RealFunction<&Mix_Init, kMixer>("Mix_Init");
  return real ? real(flags) : 0;
}

void Mix_Quit() {
  if (auto* real = RealFunction<&Mix_Quit, kMixer>("Mix_Quit")) {
    real();
  }
}

int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunkSize,
                        const char* device, int allowedChanges) {
  auto* real = RealFunction<&Mix_OpenAudioDevice, kMixer>("Mix_OpenAudioDevice");
  if (real == nullptr) {
    return SDL_SetError("Cannot load %s", kMixer);
  }
  return real(frequency, format, channels, chunkSize, device, allowedChanges);
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  auto* real = RealFunction<&Mix_QuerySpec, kMixer>("Mix_QuerySpec");
  return real ? real(frequency, format, channels) : 0;
}

void Mix_CloseAudio() {
  if (auto* real = RealFunction<&Mix_CloseAudio, kMixer>("Mix_CloseAudio")) {
    real();
  }
}

int Mix_AllocateChannels(int channels) {
  auto* real = RealFunction<&Mix_AllocateChannels, kMixer>("Mix_AllocateChannels");
  return real ? real(channels) : 0;
}

void Mix_SetPostMix(void (*mix)(void* data, Uint8* stream, int bytes), void* data) {
  if (auto* real = RealFunction<&Mix_SetPostMix, kMixer>("Mix_SetPostMix")) {
    real(mix, data);
  }
}

Mix_Chunk* Mix_LoadWAV(const char* file) {
  auto* real = RealFunction<&Mix_LoadWAV, kMixer>("Mix_LoadWAV");
  return real ? real(file) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  if (auto* real = RealFunction<&Mix_FreeChunk, kMixer>("Mix_FreeChunk")) {
    real(chunk);
  }
}

Mix_Music* Mix_LoadMUS(const char* file) {
  auto* real = RealFunction<&Mix_LoadMUS, kMixer>("Mix_LoadMUS");
  return real ? real(file) : nullptr;
}

void Mix_FreeMusic(Mix_Music* music) {
  if (auto* real = RealFunction<&Mix_FreeMusic, kMixer>("Mix_FreeMusic")) {
    real(music);
  }
}

int Mix_PlayMusic(Mix_Music* music, int loops) {
  auto* real = RealFunction<&Mix_PlayMusic, kMixer>("Mix_PlayMusic");
  return real ? real(music, loops) : -1;
}

int Mix_VolumeMusic(int volume) {
  auto* real = RealFunction<&Mix_VolumeMusic, kMixer>("Mix_VolumeMusic");
  return real ? real(volume) : 0;
}

int Mix_HaltMusic() {
  auto* real = RealFunction<&Mix_HaltMusic, kMixer>("Mix_HaltMusic");
  return real ? real() : 0;
}

int Mix_PlayingMusic() {
  auto* real = RealFunction<&Mix_PlayingMusic, kMixer>("Mix_PlayingMusic");
  return real ? real() : 0;
}
