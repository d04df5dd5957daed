// sprite_forge: draws every sprite of the game from the text grids of an art folder and
// writes them as PNG files under the resource folder.
//
//   sprite_forge ART_FOLDER RESOURCE_FOLDER [--sheet FILE] [--columns N] [--zoom N]
//                [--only PREFIX]
//
// ART_FOLDER holds palette.txt and one grid file (*.txt) per family of sprites, read in file
// name order. Each sprite goes to RESOURCE_FOLDER/<its resource path>.png. --sheet also
// writes all of them side by side into one picture for review (N to a row, grown N times);
// --only limits the run to the sprites whose path starts with PREFIX.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "engine/atomic_file.h"
#include "palette.h"
#include "png_encoder.h"
#include "rgba_image.h"
#include "sprite_book.h"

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

struct Options {
  fs::path art;
  fs::path output;
  std::optional<fs::path> sheet;
  int columns = 8;
  int zoom = 1;
  std::string only;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasValue = i + 1 < argc;
    if (word == "--sheet" && hasValue) {
      options.sheet = argv[++i];
    } else if (word == "--only" && hasValue) {
      options.only = argv[++i];
    } else if ((word == "--columns" || word == "--zoom") && hasValue) {
      const int value = std::atoi(argv[++i]);
      if (value < 1 || value > 16) {
        return std::nullopt;
      }
      (word == "--columns" ? options.columns : options.zoom) = value;
    } else if (!word.empty() && word.front() == '-') {
      return std::nullopt;
    } else {
      positional.push_back(word);
    }
  }
  if (positional.size() != 2) {
    return std::nullopt;
  }
  options.art = positional[0];
  options.output = positional[1];
  return options;
}

std::string ReadText(const fs::path& file) {
  std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) {
    throw std::runtime_error("cannot read " + file.string());
  }
  return *text;
}

// A resource path is plain names joined by '/', so no sprite can land outside the folder.
bool IsPlainPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/' ||
      path.find("//") != std::string::npos) {
    return false;
  }
  return std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '/';
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: sprite_forge ART_FOLDER RESOURCE_FOLDER [--sheet FILE] [--columns N] "
                 "[--zoom N] [--only PREFIX]\n");
    return 2;
  }
  try {
    const forge::Palette palette = forge::Palette::Parse(ReadText(options->art / "palette.txt"));
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(options->art)) {
      if (entry.path().extension() == ".txt" && entry.path().filename() != "palette.txt") {
        files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    forge::SpriteBook book;
    for (const fs::path& file : files) {
      book.Read(ReadText(file), file.filename().string());
    }

    std::vector<forge::RgbaImage> painted;
    for (const forge::Sprite& sprite : book.Sprites()) {
      if (sprite.path.rfind(options->only, 0) != 0) {
        continue;
      }
      if (!IsPlainPath(sprite.path)) {
        throw std::runtime_error(sprite.origin + ": \"" + sprite.path +
                                 "\" is not a plain resource path");
      }
      forge::KeyGrid keys = sprite.keys;
      if (sprite.outline) {
        keys.Outline(*sprite.outline);
      }
      forge::RgbaImage image;
      try {
        image = forge::RgbaImage::Paint(keys, palette, sprite.scale);
      } catch (const std::exception& error) {
        throw std::runtime_error(sprite.origin + ": " + sprite.path + ": " + error.what());
      }
      const fs::path file = options->output / (sprite.path + ".png");
      fs::create_directories(file.parent_path());
      engine::WriteFileAtomically(file, forge::EncodePng(image), kShared);
      painted.push_back(std::move(image));
    }
    if (options->sheet) {
      engine::WriteFileAtomically(*options->sheet, forge::EncodePng(forge::ContactSheet(
                                                       painted, options->columns, options->zoom)));
    }
    std::printf("sprite_forge: wrote %zu sprites under %s\n", painted.size(),
                options->output.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sprite_forge: %s\n", error.what());
    return 1;
  }
  return 0;
}
