/*
 * Decides from the settings which backend the game uses and then builds the client for it.
 * ChooseBackend starts from the embedded backend and moves to HTTP only for a URL that UrlProblem
 * accepts; unknown settings lead to the offline client before anything else is read. MakeClientApi
 * trusts that decision and checks no URL again, so a kHttp choice should come from ChooseBackend.
 */
#include "services/backend_choice.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/log.h"
#include "services/http_client_api.h"
#include "services/local_client_api.h"
#include "services/offline_client_api.h"
#include "services/settings_store.h"

namespace torchward {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char seen) {
           return std::tolower(static_cast<unsigned char>(seen)) == wanted;
         });
}

// Why `url` cannot be a server's address, or empty when it can. The client adds
// "/Client/<operation>" to it, so a query or a fragment would end up in the wrong place.
std::string UrlProblem(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    return "it is not an http:// or https:// address";
  }
  if (std::any_of(url.begin(), url.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) ||
               std::iscntrl(static_cast<unsigned char>(c));
      })) {
    return "it holds spaces or control characters";
  }
  if (url.find_first_of("?#") != std::string_view::npos) {
    return "it holds a query or a fragment";
  }
  // The scheme test above has passed, so "://" was found and schemeEnd is 4 or 5, not npos.
  const std::string_view rest = url.substr(schemeEnd + 3);
  const std::string_view authority = rest.substr(0, rest.find('/'));
  const std::string_view host = authority.substr(authority.rfind('@') + 1);
  if (host.empty() || host.front() == ':') {
    return "it names no host";
  }
  return {};
}

// Requires a URL that UrlProblem accepted, since "://" must be there. The name must end at a port,
// a slash or the end of the text: "localhost:80" counts, "localhost.example" does not.
bool IsLoopback(std::string_view url) {
  const std::string_view rest = url.substr(url.find("://") + 3);
  for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (StartsWithNoCase(rest, host) &&
        (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/')) {
      return true;
    }
  }
  return false;
}

}  // namespace

BackendChoice ChooseBackend(const BackendSettings& settings) {
  BackendChoice choice;
  if (settings.unknown) {
    choice.kind = BackendChoice::Kind::kOffline;
    return choice;
  }
  // Taken before the URL is looked at, so the embedded backend also gets the player's title id
  // when the URL is empty or ignored.
  if (!settings.titleId.empty()) {
    choice.titleId = settings.titleId;
  }
  if (settings.backendUrl.empty()) {
    return choice;
  }
  if (const std::string problem = UrlProblem(settings.backendUrl); !problem.empty()) {
    engine::Log::Warning("Settings: backendUrl \"" + settings.backendUrl + "\" is ignored (" +
                         problem + "); playing on the game's own backend");
    return choice;
  }
  // This only warns: the server is still used.
  if (!StartsWithNoCase(settings.backendUrl, "https://") && !IsLoopback(settings.backendUrl)) {
    engine::Log::Warning("Settings: backendUrl " + settings.backendUrl +
                         " is plain HTTP; passwords and tickets cross the network unencrypted");
  }
  choice.kind = BackendChoice::Kind::kHttp;
  choice.url = settings.backendUrl;
  choice.caFile = settings.backendCaFile;
  return choice;
}

std::unique_ptr<ClientApi> MakeClientApi(const BackendChoice& choice,
                                         engine::MainThreadQueue& queue,
                                         const std::filesystem::path& dataDirectory) {
  if (choice.kind == BackendChoice::Kind::kOffline) {
    return std::make_unique<OfflineClientApi>(queue);
  }
  if (choice.kind == BackendChoice::Kind::kEmbedded) {
    return std::make_unique<LocalClientApi>(queue, dataDirectory,
                                            LocalClientApi::Config(choice.titleId, dataDirectory));
  }
  HttpClientApi::Options options;
  options.baseUrl = choice.url;
  options.titleId = choice.titleId;
  // An absolute caFile replaces dataDirectory in the join. An empty one must skip it, or the
  // option would name the directory itself.
  if (!choice.caFile.empty()) {
    options.caFile = (dataDirectory / choice.caFile).string();
  }
  return std::make_unique<HttpClientApi>(queue, std::move(options));
}

}  // namespace torchward
