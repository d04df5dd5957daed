/*
 * Reads the renderer's pixels into an RGB surface, encodes that as PNG in memory and writes the
 * bytes to a file in one atomic step. SaveToDataDirectory picks the folder and a time-based name,
 * then relies on Save for the rest. The encoder writes through a custom SDL stream backed by a
 * string. Each stage that fails logs its own reason and ends the attempt with false or nullopt.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

#include <ctime>
#include <exception>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/system_time.h"
#include "platform/sdl/sdl_handles.h"

namespace torchward::sdl {
namespace {

// Where a string stream writes: SDL_image's PNG writer may seek back to patch what it wrote.
struct StringSink {
  // Borrowed: the string must outlive the stream.
  std::string* out;
  std::size_t position = 0;
};

StringSink& SinkOf(SDL_RWops* stream) {
  return *static_cast<StringSink*>(stream->hidden.unknown.data1);
}

// An SDL stream that writes into a string; closing it frees it.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    return nullptr;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  // The stream owns this sink until its close callback deletes it.
  stream->hidden.unknown.data1 = new StringSink{&out};
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(SinkOf(self).out->size());
  };
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    StringSink& sink = SinkOf(self);
    Sint64 target = offset;
    if (whence == RW_SEEK_CUR) {
      target += static_cast<Sint64>(sink.position);
    } else if (whence == RW_SEEK_END) {
      target += static_cast<Sint64>(sink.out->size());
    }
    // Only positions before the start are refused. One past the end is accepted, and the next
    // write grows the string to reach it.
    if (target < 0) {
      return SDL_SetError("seek before the start");
    }
    sink.position = static_cast<std::size_t>(target);
    return target;
  };
  // The stream is for writing only, so a read reports zero objects.
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    StringSink& sink = SinkOf(self);
    const std::size_t bytes = size * count;
    // Grows only for the part beyond the end. With 100 bytes held, writing 4 at position 8
    // overwrites in place, while writing 4 at 98 extends the string to 102.
    if (sink.out->size() < sink.position + bytes) {
      sink.out->resize(sink.position + bytes);
    }
    sink.out->replace(sink.position, bytes, static_cast<const char*>(data), bytes);
    sink.position += bytes;
    // SDL expects the number of objects written, not of bytes.
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    // The sink is reached through the stream, so it has to go first.
    delete &SinkOf(self);
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

// The fields run from year down to milliseconds with fixed widths, so for four-digit years names
// sort by time, and the milliseconds tell apart shots taken within one second.
std::string Screenshot::FileNameFor(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()) % 1000;
  std::tm utc{};
  utc = engine::UtcTimeParts(seconds);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  char name[64];
  std::snprintf(name, sizeof name, "torchward-%s-%03dZ.png", stamp,
                static_cast<int>((millis.count() + 1000) % 1000));
  return name;
}

std::optional<std::string> Screenshot::EncodePng(SDL_Surface* surface) {
  if (surface == nullptr) {
    return std::nullopt;
  }
  std::string bytes;
  SDL_RWops* stream = StringWriter(bytes);
  // The writer closes the stream, failing or not.
  if (stream == nullptr || IMG_SavePNG_RW(surface, stream, 1) != 0) {
    return std::nullopt;
  }
  return bytes;
}

// Call it after drawing and before presenting, since SDL does not define what the back buffer
// holds once it has been presented.
bool Screenshot::Save(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  // This is the size in pixels, which on a high-DPI screen differs from the window's size in
  // points.
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    engine::Log::Warning(std::string("Cannot take a screenshot: ") + SDL_GetError());
    return false;
  }
  SurfaceHandle pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  // Rows may be padded beyond three bytes per pixel, so the surface's own pitch is passed along.
  if (!pixels || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels,
                                      pixels->pitch) != 0) {
    engine::Log::Warning(std::string("Cannot read the screen for a screenshot: ") + SDL_GetError());
    return false;
  }
  const std::optional<std::string> png = EncodePng(pixels.get());
  if (!png) {
    engine::Log::Warning(std::string("Cannot encode the screenshot: ") + IMG_GetError());
    return false;
  }
  // Directory creation and the write report trouble by throwing; it is turned into a warning so
  // that a failed screenshot does not end the game.
  try {
    // A bare file name has no parent, and then there is no folder to create.
    if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
      std::filesystem::create_directories(folder);
    }
    engine::AtomicWriteOptions options;
    // The owner may read and write, everyone else may read.
    options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                   std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    engine::WriteFileAtomically(file, *png, options);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Cannot save the screenshot: ") + error.what());
    return false;
  }
  engine::Log::Plain("Screenshot saved to " + file.string());
  return true;
}

std::optional<std::filesystem::path> Screenshot::SaveToDataDirectory(SDL_Renderer* renderer) {
  std::filesystem::path folder;
  try {
    // Only the data directory is ensured here; Save creates the subfolder.
    folder = engine::Paths::EnsureDataDirectory() / "screenshots";
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Cannot save the screenshot: ") + error.what());
    return std::nullopt;
  }
  const std::filesystem::path file = folder / FileNameFor(std::chrono::system_clock::now());
  if (!Save(renderer, file)) {
    return std::nullopt;
  }
  return file;
}

}  // namespace torchward::sdl
