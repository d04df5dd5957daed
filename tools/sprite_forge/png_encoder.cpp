/*
 * Encodes an image as a PNG held in one string. The pixel rows are copied into a buffer with a
 * filter byte before each, zlib packs that buffer in one call, and the chunks follow the
 * eight-byte signature in the order the format requires.
 */
#include "png_encoder.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace torchward::forge {
namespace {

// PNG integers go high byte first: 300 is written as 00 00 01 2c.
void AppendBigEndian(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>((value >> 24) & 0xff));
  out.push_back(static_cast<char>((value >> 16) & 0xff));
  out.push_back(static_cast<char>((value >> 8) & 0xff));
  out.push_back(static_cast<char>(value & 0xff));
}

// A chunk is its length, its type, its data and a CRC over the type and the data.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out.append(body);
  // The inner call, with Z_NULL, only supplies the starting value of the CRC. The length is not in
  // `body`, so it stays out of the checksum.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                          static_cast<uInt>(body.size()));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(const RgbaImage& image) {
  if (image.Width() < 1 || image.Height() < 1) {
    throw std::invalid_argument("a PNG needs at least one pixel");
  }
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.Width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.Height()));
  header.push_back(8);  // bits per channel
  header.push_back(6);  // colour type: RGBA
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filters (each row says "none")
  header.push_back(0);  // no interlace

  const std::size_t rowBytes = static_cast<std::size_t>(image.Width()) * 4;
  std::vector<Bytef> raw;
  // One extra byte per row for its filter type: a 16 x 16 image takes (64 + 1) * 16 = 1040 bytes.
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
    raw.push_back(0);
    const auto row = image.Bytes().begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  // This is the worst-case size, so the buffer is large enough for any input. compress2 then
  // overwrites packedSize with the bytes really used, and only those go into IDAT.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the pixels");
  }

  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT",
              std::string_view(reinterpret_cast<const char*>(packed.data()), packedSize));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace torchward::forge
