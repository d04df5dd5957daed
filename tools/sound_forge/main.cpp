// sound_forge: synthesises every sound of the game and writes them as WAV files.
//
//   sound_forge RESOURCE_FOLDER
//
// Each effect goes to RESOURCE_FOLDER/Audio/<prefix>_<take>.wav (the game picks one of the
// clips of a prefix at random), the music to RESOURCE_FOLDER/Audio/Music/theme.wav. The
// output is the same, byte for byte, on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "effect_recipe.h"
#include "engine/atomic_file.h"
#include "music_theme.h"
#include "synth.h"
#include "wav_encoder.h"

namespace fs = std::filesystem;
using namespace torchward;

namespace {

// Generated files are committed and read by anyone, like every other source file.
const engine::AtomicWriteOptions kShared = [] {
  engine::AtomicWriteOptions options;
  options.mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                 fs::perms::others_read;
  return options;
}();

// The end of every clip fades over a few milliseconds, so that no clip stops on a click.
void FadeTail(forge::Track& track) {
  std::vector<float>& samples = track.Samples();
  const std::size_t fade = std::min<std::size_t>(samples.size(), forge::kSampleRate / 200);
  for (std::size_t i = 0; i < fade; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

std::uintmax_t Write(const fs::path& file, const forge::Track& track) {
  const std::string wav = forge::EncodeWav(track.Samples(), forge::kSampleRate);
  engine::WriteFileAtomically(file, wav, kShared);
  return wav.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_forge RESOURCE_FOLDER\n");
    return 2;
  }
  try {
    const fs::path audio = fs::path(argv[1]) / "Audio";
    fs::create_directories(audio / "Music");
    std::vector<forge::EffectRecipe> recipes = forge::WeaponEffects();
    for (forge::EffectRecipe& recipe : forge::GameEffects()) {
      recipes.push_back(std::move(recipe));
    }
    std::uintmax_t bytes = 0;
    int clips = 0;
    for (const forge::EffectRecipe& recipe : recipes) {
      for (int take = 0; take < forge::kTakesPerEffect; ++take) {
        forge::Track track = recipe.make(take);
        track.Normalize(recipe.peak);
        FadeTail(track);
        bytes += Write(audio / (recipe.prefix + "_" + std::to_string(take + 1) + ".wav"), track);
        ++clips;
      }
    }
    bytes += Write(audio / "Music" / "theme.wav", forge::ComposeTheme());
    std::printf("sound_forge: wrote %d effect clips and the theme (%ju bytes) under %s\n", clips,
                bytes, audio.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sound_forge: %s\n", error.what());
    return 1;
  }
  return 0;
}
