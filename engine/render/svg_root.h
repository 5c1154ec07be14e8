// Reading and rewriting the root element of an SVG sprite: its size, and the text that draws one
// band of its rows, so a large sprite can be rasterised a band at a time.
#pragma once

#include <string>

namespace tb {

// The natural size from the root element's width and height when both are plain pixels: the
// size the rasteriser gives the image at scale 1 (rounded up), without rasterising it. False
// for anything else (other units, percentages, only a viewBox), which is measured instead.
bool SvgHeaderSize(const std::string& svg, int& width, int& height);

// An SVG's raster `width` pixels wide (the rasteriser asked for that width and no height), cut
// into bands of rows: each band's text, rasterised the same way, gives those rows of the whole.
class SvgBands {
 public:
  // False when the root does not allow cutting: a size not in plain pixels, its own
  // preserveAspectRatio, or a viewBox whose shape differs from the size's (the rasteriser would
  // centre the picture differently in each band).
  bool Init(const std::string& svg, int width);

  // The whole raster's height in rows.
  int Height() const { return height_; }
  // The text whose raster holds rows [firstRow, firstRow + rows) of the whole.
  std::string Band(int firstRow, int rows) const;

 private:
  std::string head_, tail_;  // the text before the root's attributes and from its '>' on
  std::string attributes_;   // the root's attributes less height and viewBox
  float scale_ = 0;          // output pixels per image pixel
  float viewX_ = 0, viewY_ = 0, viewW_ = 0, unitsPerPixel_ = 0;  // viewBox units per image pixel
  int height_ = 0;
};

}  // namespace tb
