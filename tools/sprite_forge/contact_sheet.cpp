/*
 * Lays pictures out in equal cells, as wide as the widest zoomed picture and as high as the
 * tallest. One pass finds the cell size, which fixes the sheet's size. A second draws a lighter
 * card for each picture and centres the enlarged picture on it.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace torchward::forge {

namespace {

RgbaImage Zoomed(const RgbaImage& image, int zoom) {
  RgbaImage zoomed(image.Width() * zoom, image.Height() * zoom);
  for (int y = 0; y < zoomed.Height(); ++y) {
    for (int x = 0; x < zoomed.Width(); ++x) {
      // Integer division repeats source pixels: at zoom 3, x of 3, 4 and 5 all read column 1.
      zoomed.Set(x, y, image.At(x / zoom, y / zoom));
    }
  }
  return zoomed;
}

}  // namespace

RgbaImage ContactSheet(const std::vector<RgbaImage>& images, int columns, int zoom) {
  constexpr int kGap = 8;
  zoom = std::max(1, zoom);
  int cellWidth = 1;
  int cellHeight = 1;
  for (const RgbaImage& image : images) {
    cellWidth = std::max(cellWidth, image.Width() * zoom);
    cellHeight = std::max(cellHeight, image.Height() * zoom);
  }
  columns = std::max(1, columns);
  const int count = static_cast<int>(images.size());
  // Rounds up to keep a part-filled last row: 9 images in 8 columns give (9 + 7) / 8 = 2.
  const int rows = std::max(1, (count + columns - 1) / columns);
  RgbaImage sheet(kGap + columns * (cellWidth + kGap), kGap + rows * (cellHeight + kGap),
                  Rgba{36, 30, 40, 255});
  for (int i = 0; i < count; ++i) {
    const int x = kGap + (i % columns) * (cellWidth + kGap);
    const int y = kGap + (i / columns) * (cellHeight + kGap);
    sheet.Draw(RgbaImage(cellWidth, cellHeight, Rgba{58, 50, 62, 255}), x, y);
    const RgbaImage image = Zoomed(images[static_cast<std::size_t>(i)], zoom);
    sheet.Draw(image, x + (cellWidth - image.Width()) / 2, y + (cellHeight - image.Height()) / 2);
  }
  return sheet;
}

}  // namespace torchward::forge
