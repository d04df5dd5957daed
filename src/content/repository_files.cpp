/*
 * Reads content text through the current runtime's resources; a missing resource reaches the
 * caller as empty text.
 */
#include "content/repository_files.h"

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/runtime.h"

namespace torchward {

std::string RepositoryFiles::LoadDataAsJson(const std::string& fileName) {
  std::optional<std::string> text = engine::Runtime::Current().GetResources().LoadText(fileName);
  if (!text) {
    engine::Log::Warning("The text resource \"" + fileName + "\" is missing");
    return {};
  }
  // Moves the text out of the optional, which saves copying a whole file.
  return std::move(*text);
}

std::string RepositoryFiles::DataDirectoryText() {
  return engine::Paths::DataDirectory().string();
}

}  // namespace torchward
