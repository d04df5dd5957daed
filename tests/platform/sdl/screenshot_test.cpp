/*
 * Checks how a screenshot is named, encoded as PNG and saved to disk. Encoding is tested by
 * decoding the bytes again and comparing pixels with a generated pattern. Saving is tested by
 * drawing two known colours, reading the file back and counting what was left in the folder.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sdl/sdl_handles.h"
#include "support/temporary_directory.h"

namespace torchward::sdl {
namespace {

TEST(Screenshot, FileNamesAreUtcToTheMillisecond) {
  using namespace std::chrono;
  // 2026-12-23 14:47:05.042 UTC.
  const system_clock::time_point when =
      sys_days{year{2026} / 12 / 23} + hours{14} + minutes{47} + seconds{5} + milliseconds{42};
  EXPECT_EQ(Screenshot::FileNameFor(when), "torchward-20261223-144705-042Z.png");
  // The fields run from year down to milliseconds at fixed width, so sorting names as text also
  // sorts them by time.
  EXPECT_LT(Screenshot::FileNameFor(when), Screenshot::FileNameFor(when + milliseconds{1}));
}

// The three channels follow different formulas, so swapped channels or flipped rows would not
// match. At 37x23 the largest values are 36 * 7 = 252 and 22 * 11 = 242, so nothing wraps in a
// byte.
SurfaceHandle Pattern(int width, int height) {
  SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      row[x * 3] = static_cast<Uint8>(x * 7);
      row[x * 3 + 1] = static_cast<Uint8>(y * 11);
      row[x * 3 + 2] = static_cast<Uint8>(x ^ y);
    }
  }
  return surface;
}

// Returns void because the ASSERT macros need it. A failed one leaves this helper but does not end
// the calling test.
void ExpectSamePixels(SDL_Surface* expected, SDL_Surface* actual) {
  ASSERT_EQ(expected->w, actual->w);
  ASSERT_EQ(expected->h, actual->h);
  // The decoder may choose another pixel format, so both sides are brought to RGB24 before their
  // bytes are compared.
  SurfaceHandle converted(SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_RGB24, 0));
  for (int y = 0; y < expected->h; ++y) {
    const auto* a = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
    const auto* b = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
    // Only w * 3 bytes are compared, because rows can end in padding whose content means nothing.
    ASSERT_EQ(std::memcmp(a, b, static_cast<std::size_t>(expected->w) * 3), 0) << "row " << y;
  }
}

TEST(Screenshot, EncodesAPngThatDecodesToTheSamePixels) {
  const SurfaceHandle pattern = Pattern(37, 23);
  const std::optional<std::string> png = Screenshot::EncodePng(pattern.get());
  ASSERT_TRUE(png);
  // Guards the substr below: a PNG starts with an 8-byte signature that has the letters at bytes 1
  // to 3.
  ASSERT_GT(png->size(), 8u);
  EXPECT_EQ(png->substr(1, 3), "PNG");
  // SDL reads png's memory in place, so the string must outlive the decoding. The final 1 makes
  // IMG_Load_RW close the stream.
  SurfaceHandle decoded(
      IMG_Load_RW(SDL_RWFromConstMem(png->data(), static_cast<int>(png->size())), 1));
  ASSERT_TRUE(decoded) << IMG_GetError();
  ExpectSamePixels(pattern.get(), decoded.get());
}

TEST(Screenshot, SavesWhatTheRendererDrewAndLeavesNoTemporaryFile) {
  const testing::TemporaryDirectory temporary;
  // This subfolder does not exist yet, so Save has to create it.
  const std::filesystem::path folder = temporary.Path() / "deep";
  SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererHandle renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  SDL_SetRenderDrawColor(renderer.get(), 10, 200, 30, 255);
  SDL_RenderClear(renderer.get());
  const SDL_Rect block{0, 0, 20, 20};
  SDL_SetRenderDrawColor(renderer.get(), 250, 250, 250, 255);
  SDL_RenderFillRect(renderer.get(), &block);

  const std::filesystem::path file = folder / "shot.png";
  ASSERT_TRUE(Screenshot::Save(renderer.get(), file));
  SurfaceHandle saved(IMG_Load(file.c_str()));
  ASSERT_TRUE(saved) << IMG_GetError();
  SurfaceHandle pixels(SDL_ConvertSurfaceFormat(saved.get(), SDL_PIXELFORMAT_RGB24, 0));
  // Points at the red byte of a pixel, with green and blue after it.
  auto at = [&](int x, int y) {
    return static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 3;
  };
  EXPECT_EQ(pixels->w, 60);
  // (5, 5) lies in the 20x20 block, and (40, 30) shows the background with its green of 200.
  EXPECT_EQ(at(5, 5)[0], 250);
  EXPECT_EQ(at(40, 30)[1], 200);
  // Counts the folder's entries. A leftover temporary file would make it 2.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace torchward::sdl
