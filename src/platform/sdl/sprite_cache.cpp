/*
 * Turns a sprite path into a texture: Get looks in the cache and, on a miss, has Load find the
 * file, decode it and upload it. Failures come back from Load as an Entry without a texture and
 * are cached like the others. The texture handed out still belongs to the cache, so callers must
 * not destroy it or keep it past Clear.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>

#include "engine/log.h"

namespace torchward::sdl {

std::optional<SpriteTexture> SpriteCache::Get(const engine::Resources& resources,
                                              const std::string& path) {
  // The key holds the root too: a test or a tool may swap the resource folder.
  const std::string key = resources.Root().string() + '\n' + path;
  Entry* entry = cache_.Find(key);
  if (entry == nullptr) {
    Entry loaded = Load(resources, path);
    // The cost is four bytes a pixel, so 64 by 64 counts as 16384; a missing sprite counts as 1.
    const std::size_t bytes = loaded.texture ? static_cast<std::size_t>(loaded.width) *
                                                   static_cast<std::size_t>(loaded.height) * 4
                                             : 1;
    entry = &cache_.Put(key, std::move(loaded), bytes);
  }
  if (!entry->texture) {
    return std::nullopt;
  }
  return SpriteTexture{entry->texture.get(), entry->width, entry->height};
}

SpriteCache::Entry SpriteCache::Load(const engine::Resources& resources, const std::string& path) {
  const std::optional<std::filesystem::path> file = resources.SpriteFile(path);
  if (!file) {
    WarnOnce(path, "no file " + (resources.Root() / (path + ".png")).string());
    return {};
  }
  SurfaceHandle surface(IMG_Load(file->c_str()));
  if (!surface) {
    WarnOnce(path, std::string("cannot decode it: ") + IMG_GetError());
    return {};
  }
  TextureHandle texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) {
    WarnOnce(path, std::string("cannot make a texture: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return Entry{std::move(texture), surface->w, surface->h};
}

// warned_ is not emptied by Clear, so loading a missing sprite again stays quiet.
void SpriteCache::WarnOnce(const std::string& path, const std::string& why) {
  if (warned_.insert(path).second) {
    engine::Log::Warning("The sprite \"" + path + "\" is drawn as a placeholder: " + why);
  }
}

}  // namespace torchward::sdl
