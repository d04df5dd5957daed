#pragma once

#include <string>
#include <unordered_set>

#include "engine/resources.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {

// A sprite's texture and its size in pixels.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Sprite textures by resource path, loaded with SDL2_image when first drawn. A path with no
// file, or a file that does not decode, is warned about once and remembered as missing, so
// the renderer draws its placeholder without asking the disk every frame.
class SpriteCache {
 public:
  static constexpr std::size_t kCacheBytes = 128u << 20;

  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // None when the sprite is missing or damaged.
  std::optional<SpriteTexture> Get(const engine::Resources& resources, const std::string& path);
  void Clear() { cache_.Clear(); }

 private:
  struct Entry {
    TextureHandle texture;  // null: missing
    int width = 0;
    int height = 0;
  };

  Entry Load(const engine::Resources& resources, const std::string& path);
  void WarnOnce(const std::string& path, const std::string& why);

  SDL_Renderer* renderer_;
  LruCache<std::string, Entry> cache_{kCacheBytes};
  std::unordered_set<std::string> warned_;
};

}  // namespace torchward::sdl
