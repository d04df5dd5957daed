/*
 * Finds the parsed-content cache among the runtime's services and registers a new one on first
 * use.
 */
#include "content/parsed_content_cache.h"

#include "engine/runtime.h"

namespace torchward {

ParsedContentCache* CurrentParsedContentCache() {
  engine::Runtime* runtime = engine::Runtime::TryCurrent();
  if (runtime == nullptr) {
    return nullptr;
  }
  if (auto* cache = runtime->Services().TryGet<ParsedContentCache>()) {
    return cache;
  }
  auto made = std::make_shared<ParsedContentCache>();
  // Taken before the move below, which leaves the shared pointer empty.
  ParsedContentCache* cache = made.get();
  runtime->Services().Provide<ParsedContentCache>(std::move(made));
  return cache;
}

}  // namespace torchward
