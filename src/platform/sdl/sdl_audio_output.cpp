/*
 * Plays music through SDL_mixer and mixes effects over it in a callback on the audio thread. An
 * effect goes from PlayEffect through Clip, and Pitched if its pitch differs, to Start, which adds
 * a voice for MixEffects to read; mixing_ guards the voices between the two threads. Until Open
 * succeeds, effects are dropped and music calls only update silent_, from which Open decides
 * whether to start the remembered track.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/log.h"
#include "platform/sdl/pitch_resampler.h"
#include "platform/sdl/quiet_sound_library.h"

namespace torchward::sdl {
namespace {

// SDL's reason names the driver's own failure ("ALSA: Couldn't open audio device"), which
// tells a player nothing they can act on.
constexpr const char* kNoSound = "No sound: no audio device could be opened; playing silently";

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() = default;

void SdlAudioOutput::Open() {
  if (opened_) {
    return;
  }
  // Set before anything can fail, so a failed opening is not tried again and PlayMusic stops
  // remembering tracks for it.
  opened_ = true;
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Torchward");
  QuietSoundLibrary::Silence();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(kNoSound);
    return;
  }
  // Kept apart from open_: if the device fails after this point, the destructor still has the
  // subsystem to stop.
  subsystem_ = true;
  if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Log::Warning(kNoSound);
    return;
  }
  int frequency = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &deviceChannels_);
  // Asked for with no changes allowed, so this holds; the bus mixes nothing else.
  if (format != AUDIO_S16SYS || deviceChannels_ <= 0 || frequency <= 0) {
    engine::Log::Warning(kNoSound);
    Mix_CloseAudio();
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  open_ = true;
  // SDL_mixer's own channels would sum effects with clipping: the bus mixes them instead.
  Mix_AllocateChannels(0);
  // Must exist before MixEffects is registered, since the callback uses it without a check.
  bus_ = std::make_unique<MasterBus>(frequency, deviceChannels_);
  Mix_SetPostMix(MixEffects, this);
  Mix_VolumeMusic(MixerVolume(musicVolume_));
  // A track stopped again before the opening stays off. open_ is already true here, so PlayMusic
  // takes the device's path; the pending entry is reset only afterwards because its path is passed
  // by reference.
  if (pendingMusic_ && silent_.MusicPlaying()) {
    PlayMusic(pendingMusic_->first, pendingMusic_->second);
  }
  pendingMusic_.reset();
}

SdlAudioOutput::~SdlAudioOutput() {
  if (open_) {
    // Returns once the audio thread is out of MixEffects. With no effects, no music and no
    // channels, SDL_mixer only writes silence from here on.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    voices_.clear();
    voiceSamples_.clear();
    pitched_.Clear();
    clips_.clear();
    // Freed by hand because the member's own destructor would run only after Mix_CloseAudio and
    // Mix_Quit below.
    music_.reset();
  }
  if (leaveToExit_) {
    return;
  }
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioOutput::WarnOnce(const std::string& path, const std::string& why) {
  // Keyed by path alone: a second failure of the same file stays quiet even if its reason differs.
  if (warned_.insert(path).second) {
    engine::Log::Warning("Cannot play the sound " + path + ": " + why);
  }
}

void SdlAudioOutput::MixEffects(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  // The stream holds 16-bit samples, as Open checked, so 4096 bytes are 2048 samples, or 1024
  // stereo frames. It is passed to the bus as both input and output: music goes in, the sum comes
  // out.
  const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  const std::lock_guard lock(output.mixing_);
  output.bus_->Mix(samples, output.voices_, samples);
}

SdlAudioOutput::Samples SdlAudioOutput::Clip(const std::filesystem::path& clip) {
  const std::string key = clip.string();
  if (auto found = clips_.find(key); found != clips_.end()) {
    return found->second;
  }
  Samples samples;
  if (Mix_Chunk* chunk = Mix_LoadWAV(key.c_str())) {
    // SDL_mixer has converted the chunk to the device's format, and alen counts bytes: 8820 bytes
    // are 4410 samples. They are copied so that the chunk can be freed at once.
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    samples = std::make_shared<const std::vector<std::int16_t>>(
        first, first + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
  } else {
    WarnOnce(key, Mix_GetError());
  }
  // A failed load is stored too, as a null pointer, so the disk is not asked again.
  return clips_.emplace(key, std::move(samples)).first->second;
}

SdlAudioOutput::Samples SdlAudioOutput::Pitched(const std::filesystem::path& clip,
                                                const Samples& original, float pitch) {
  // The key holds the pitch's step instead of the float, so pitches that fall on one step share a
  // copy.
  const std::string key = clip.string() + '\n' + std::to_string(PitchResampler::StepOf(pitch));
  if (Samples* found = pitched_.Find(key)) {
    return *found;
  }
  auto copy = std::make_shared<const std::vector<std::int16_t>>(
      PitchResampler::Resample(*original, deviceChannels_, pitch));
  if (copy->empty()) {
    return original;
  }
  // The copy's cost in the cache, taken before the pointer is moved away.
  const std::size_t bytes = copy->size() * sizeof(std::int16_t);
  return pitched_.Put(key, std::move(copy), bytes);
}

void SdlAudioOutput::Start(Samples samples, float volume) {
  // Freed after the lock is let go, so the audio thread never waits on a free.
  std::vector<Samples> done;
  const std::lock_guard lock(mixing_);
  // Walks backwards so that erasing a voice does not shift those still to be checked. Both lists
  // lose the same index, which keeps each voice beside its samples, and erasing keeps the oldest
  // in front.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].Finished()) {
      done.push_back(std::move(voiceSamples_[i]));
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      voiceSamples_.erase(voiceSamples_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // With 32 voices still sounding, the 33rd effect cuts off the first in the list.
  if (voices_.size() >= kVoices) {
    done.push_back(std::move(voiceSamples_.front()));
    voices_.erase(voices_.begin());
    voiceSamples_.erase(voiceSamples_.begin());
  }
  voices_.push_back(BusVoice{*samples, 0, std::clamp(volume, 0.0f, 1.0f)});
  voiceSamples_.push_back(std::move(samples));
}

int SdlAudioOutput::PlayingEffects() {
  const std::lock_guard lock(mixing_);
  // Finished voices stay in the list until the next Start removes them, so the list's size would
  // count too many.
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const BusVoice& v) { return !v.Finished(); }));
}

void SdlAudioOutput::Preload(const std::filesystem::path& clip) {
  if (open_) {
    Clip(clip);
  }
}

void SdlAudioOutput::PlayEffect(const std::filesystem::path& clip, float pitch, float volume) {
  if (!open_) {
    return;
  }
  Samples samples = Clip(clip);
  if (!samples || samples->empty()) {
    return;
  }
  const float step = PitchResampler::Quantize(pitch);
  // At normal pitch the decoded clip is played as it is, without a resampled copy.
  if (PitchResampler::StepOf(step) != PitchResampler::StepOf(1.0f)) {
    samples = Pitched(clip, samples, step);
  }
  // Clamping lets NaN through, so it is turned into silence here.
  Start(std::move(samples), std::isnan(volume) ? 0.0f : volume);
}

void SdlAudioOutput::PlayMusic(const std::filesystem::path& clip, bool loop) {
  if (!open_) {
    silent_.PlayMusic(clip, loop);
    if (!opened_) {
      pendingMusic_.emplace(clip, loop);
    }
    return;
  }
  Mix_HaltMusic();
  // The new track is loaded before the old one is freed. If loading fails, music_ is empty and the
  // music stays off.
  music_.reset(Mix_LoadMUS(clip.string().c_str()));
  if (!music_) {
    WarnOnce(clip.string(), Mix_GetError());
    return;
  }
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
    WarnOnce(clip.string(), Mix_GetError());
  }
}

void SdlAudioOutput::StopMusic() {
  if (!open_) {
    silent_.StopMusic();
    return;
  }
  Mix_HaltMusic();
}

bool SdlAudioOutput::MusicPlaying() const {
  return open_ ? Mix_PlayingMusic() != 0 : silent_.MusicPlaying();
}

void SdlAudioOutput::SetMusicVolume(float volume) {
  // Remembered even without a device, for Open to apply.
  musicVolume_ = volume;
  if (open_) {
    Mix_VolumeMusic(MixerVolume(volume));
  }
}

}  // namespace torchward::sdl
