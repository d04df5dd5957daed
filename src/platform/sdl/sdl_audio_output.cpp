/*
 * Plays effects and music through SDL_mixer once Open has a device, and until then, or when there
 * is none, only tracks the music state in silent_. An effect goes from Clip, which loads and keeps
 * the file, through Pitched when its pitch step differs from the normal one, to a channel picked
 * by FreeChannel. open_ guards the way into the mixer, so no chunk or music is loaded without a
 * device. Channels hold bare chunk pointers, so a chunk must stop playing before its memory goes.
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

// Maps 0 to 1 onto 0 to MIX_MAX_VOLUME (128): 0.5 gives 64, and 1.5 is clamped to 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlAudioOutput::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  // An argument of -1 only asks how many channels there are; it changes nothing.
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    if (Mix_GetChunk(channel) == chunk) {
      Mix_HaltChannel(channel);
    }
  }
  Mix_FreeChunk(chunk);
}

SdlAudioOutput::SdlAudioOutput() = default;

void SdlAudioOutput::Open() {
  if (opened_) {
    return;
  }
  // Set before anything can fail, so a failed attempt is not repeated by a later call.
  opened_ = true;
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Torchward");
  QuietSoundLibrary::Silence();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(kNoSound);
    return;
  }
  if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Log::Warning(kNoSound);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  // Must come before the PlayMusic call below, which would otherwise take its silent branch.
  open_ = true;
  Mix_AllocateChannels(kChannels);
  int frequency = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &deviceChannels_);
  pitchable_ = format == AUDIO_S16SYS && deviceChannels_ > 0;
  Mix_VolumeMusic(MixerVolume(musicVolume_));
  // StopMusic before opening leaves pendingMusic_ in place and tells only silent_, so silent_
  // decides whether the request still stands.
  if (pendingMusic_ && silent_.MusicPlaying()) {
    PlayMusic(pendingMusic_->first, pendingMusic_->second);
  }
  pendingMusic_.reset();
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) {
    return;
  }
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // The handles are emptied here because members are destroyed after this body, when the mixer is
  // already closed.
  pitched_.Clear();
  clips_.clear();
  music_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::WarnOnce(const std::string& path, const std::string& why) {
  if (warned_.insert(path).second) {
    engine::Log::Warning("Cannot play the sound " + path + ": " + why);
  }
}

Mix_Chunk* SdlAudioOutput::Clip(const std::filesystem::path& clip) {
  const std::string key = clip.string();
  if (auto found = clips_.find(key); found != clips_.end()) {
    return found->second.get();
  }
  ChunkHandle chunk(Mix_LoadWAV(key.c_str()));
  if (!chunk) {
    WarnOnce(key, Mix_GetError());
  }
  // A failed load is stored as null too, so the file is not tried again at the next effect.
  return clips_.emplace(key, std::move(chunk)).first->second.get();
}

Mix_Chunk* SdlAudioOutput::Pitched(const std::filesystem::path& clip, Mix_Chunk* original,
                                   float pitch) {
  const std::string key = clip.string() + '\n' + std::to_string(PitchResampler::StepOf(pitch));
  if (std::unique_ptr<PitchedClip>* found = pitched_.Find(key)) {
    return (*found)->chunk.get();
  }
  // alen counts bytes: 4000 bytes are 2000 samples, or 1000 frames on a stereo device.
  const std::span<const std::int16_t> samples(reinterpret_cast<const std::int16_t*>(original->abuf),
                                              original->alen / sizeof(std::int16_t));
  auto copy = std::make_unique<PitchedClip>();
  copy->samples = PitchResampler::Resample(samples, deviceChannels_, pitch);
  if (copy->samples.empty()) {
    return original;
  }
  const std::size_t bytes = copy->samples.size() * sizeof(std::int16_t);
  // The mixer plays straight from the vector's buffer. PitchedClip declares chunk after samples,
  // so the chunk is destroyed first and its channels halt while the samples still exist.
  copy->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy->samples.data()),
                                      static_cast<Uint32>(bytes)));
  if (!copy->chunk) {
    return original;
  }
  return pitched_.Put(key, std::move(copy), bytes)->chunk.get();
}

int SdlAudioOutput::FreeChannel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel == -1) {
    channel = Mix_GroupOldest(-1);
    if (channel != -1) {
      Mix_HaltChannel(channel);
    }
  }
  return channel;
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
  Mix_Chunk* chunk = Clip(clip);
  if (chunk == nullptr) {
    return;
  }
  const float step = PitchResampler::Quantize(pitch);
  if (pitchable_ && PitchResampler::StepOf(step) != PitchResampler::StepOf(1.0f)) {
    chunk = Pitched(clip, chunk, step);
  }
  const int channel = FreeChannel();
  if (channel == -1) {
    return;
  }
  // A channel keeps the volume of its last effect, so it is set anew before playing starts.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, 0) == -1) {
    WarnOnce(clip.string(), Mix_GetError());
  }
}

void SdlAudioOutput::PlayMusic(const std::filesystem::path& clip, bool loop) {
  if (!open_) {
    silent_.PlayMusic(clip, loop);
    // Only a request made before Open is kept; after a failed Open nothing would start it.
    if (!opened_) {
      pendingMusic_.emplace(clip, loop);
    }
    return;
  }
  Mix_HaltMusic();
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
  musicVolume_ = volume;
  if (open_) {
    Mix_VolumeMusic(MixerVolume(volume));
  }
}

}  // namespace torchward::sdl
