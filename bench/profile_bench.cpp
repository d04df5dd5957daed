// What opening a screen and saving cost the player: the profile holder's whole creation step
// on a data directory holding a veteran's profile file (decode, repairs, the weapon, hero and
// enemy catalogues filled from the shipped content), and one Save (encode, backup, atomic
// write). The target is under 5 ms each; the codec alone is measured beside them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "profile/nrbf_profile_decoder.h"
#include "profile/nrbf_profile_encoder.h"
#include "profile/user_settings_repository.h"

namespace torchward {
namespace {

std::filesystem::path ResourceFolder() {
  if (const char* folder = std::getenv("TORCHWARD_RESOURCES"); folder != nullptr && *folder) {
    return folder;
  }
  return std::filesystem::path(TORCHWARD_SHARED_FIXTURES).parent_path().parent_path() / "resources";
}

std::vector<std::uint8_t> Veteran() {
  std::ifstream file(std::filesystem::path(TORCHWARD_SHARED_FIXTURES) / "nrbf" / "veteran.bin",
                     std::ios::binary);
  if (!file) {
    throw std::runtime_error("the veteran profile fixture is missing");
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A runtime over the shipped content and a private data directory holding the veteran's
// profile file; the directory is removed afterwards.
class ProfileWorld {
 public:
  ProfileWorld() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "torchward-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary directory");
    }
    directory_ = pattern;
    const std::vector<std::uint8_t> veteran = Veteran();
    std::ofstream(directory_ / "userData.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(veteran.data()),
               static_cast<std::streamsize>(veteran.size()));
    engine::Paths::SetDataDirectory(directory_);
    runtime_.SetResources(std::make_unique<engine::Resources>(ResourceFolder()));
    runtime_.Scenes().Register("A", [](engine::Scene&) {});
    runtime_.Scenes().Register("B", [](engine::Scene&) {});
    OpenNextScreen();
  }
  ~ProfileWorld() {
    engine::Paths::SetDataDirectory({});
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  ProfileWorld(const ProfileWorld&) = delete;
  ProfileWorld& operator=(const ProfileWorld&) = delete;

  // A new screen: every single-instance component is made anew at its next Instance().
  void OpenNextScreen() {
    onA_ = !onA_;
    runtime_.Scenes().LoadScene(onA_ ? "A" : "B");
    runtime_.Step(engine::Runtime::kFixedStep);
  }

 private:
  std::filesystem::path directory_;
  engine::Runtime runtime_;
  bool onA_ = false;
};

void BM_ProfileLoad(benchmark::State& state) {
  ProfileWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    world.OpenNextScreen();
    state.ResumeTiming();
    UserSettingsRepository& holder = UserSettingsRepository::Instance();
    benchmark::DoNotOptimize(holder.UserData.coins);
  }
  if (UserSettingsRepository::Instance().UserData.coins != 12345) {
    state.SkipWithError("the veteran's profile was not loaded");
  }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond);

void BM_ProfileSave(benchmark::State& state) {
  ProfileWorld world;
  UserSettingsRepository& holder = UserSettingsRepository::Instance();
  for (auto _ : state) {
    ++holder.UserData.coins;
    holder.Save();
  }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond);

void BM_ProfileDecode(benchmark::State& state) {
  const std::vector<std::uint8_t> veteran = Veteran();
  for (auto _ : state) {
    UserData profile = DecodeUserData(std::span(veteran));
    benchmark::DoNotOptimize(profile);
  }
}
BENCHMARK(BM_ProfileDecode)->Unit(benchmark::kMicrosecond);

void BM_ProfileEncode(benchmark::State& state) {
  const std::vector<std::uint8_t> veteran = Veteran();
  const UserData profile = DecodeUserData(std::span(veteran));
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = EncodeUserData(profile);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ProfileEncode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torchward
