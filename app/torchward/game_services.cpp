#include "game_services.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/atomic_file.h"
#include "engine/credential_store.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/prefs.h"
#include "engine/runtime.h"
#include "online/profile_mirror.h"
#include "profile/profile_content_selection.h"
#include "profile/user_settings_repository.h"
#include "services/backend_choice.h"
#include "services/client_api.h"
#include "services/provide_rewarded_video_service.h"
#include "services/settings_store.h"
#include "services/sponsored_video_service.h"

namespace torchward {
namespace {

// Our sponsored-video stand-in's identifier of the game.
constexpr const char* kAdvertisingGameId = "torchward";

}  // namespace

void ProvideGameServices(engine::Runtime& runtime) {
  std::filesystem::path data = engine::Paths::DataDirectory();
  try {
    data = engine::Paths::EnsureDataDirectory();
  } catch (const std::exception& error) {
    // The game still plays; what cannot be written is logged where it fails.
    engine::Log::Error(std::string("The data directory cannot be made: ") + error.what());
  }
  // Before anything reads the folder: what writes of a killed game left half done.
  if (const int removed = engine::RemoveAbandonedTemporaryFiles(data); removed > 0) {
    engine::Log::Plain("Removed " + std::to_string(removed) +
                       " temporary files that interrupted writes left in " + data.string());
  }
  engine::ServiceRegistry& services = runtime.Services();
  services.Provide<engine::CredentialStore>(
      std::shared_ptr<engine::CredentialStore>(engine::MakeCredentialStore(data)));
  services.Provide<engine::Prefs>(std::make_shared<engine::Prefs>(data / "prefs.json"));
  services.Provide<ClientApi>(std::shared_ptr<ClientApi>(MakeClientApi(
      ChooseBackend(SettingsStore::ForRuntime(runtime).Backend()), runtime.Queue(), data)));
  services.Provide<ContentSelection>(std::make_shared<ProfileContentSelection>());
  InstallProfileMirror(runtime);
  // Until the backend account starts it at sign-in, the video service starts with the game.
  ProvideRewardedVideoService(runtime, true)->Initialize(kAdvertisingGameId, false);
}

int PrintProfile(engine::Runtime& runtime) {
  runtime.Scenes().Register("Profile", [](engine::Scene&) {});
  runtime.Scenes().LoadScene("Profile");
  runtime.Step(engine::Runtime::kFixedStep);
  const std::string json = UserSettingsRepository::Instance().UserDataToString();
  std::printf("%s\n", json.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace torchward
