// The SVG root element: attributes read from the text, and the band rewrite.
#include "engine/render/svg_root.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tb {

namespace {

// Where attribute `name` sits in the tag `tag` (the text between "<svg" and its ">"): the whole
// `name="value"` from `begin` to `end`, and the value.
struct AttributeSpan {
  size_t begin = std::string_view::npos, end = 0;
  std::string_view value;
  bool Found() const { return begin != std::string_view::npos; }
};

AttributeSpan FindAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: "width", not the end of "stroke-width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])))
      continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
      ++i;
    if (i >= tag.size() || tag[i] != '=')
      continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
      ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
      continue;
    size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos)
      return {};
    return {at, end + 1, tag.substr(i + 1, end - i - 1)};
  }
  return {};
}

std::string_view Attribute(std::string_view tag, std::string_view name) {
  return FindAttribute(tag, name).value;
}

// A length in plain pixels ("240" or "240px"), else 0.
float PixelLength(std::string_view value) {
  std::string text(value);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str())
    return 0;
  std::string_view rest(end);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
    rest.remove_suffix(1);
  if (!rest.empty() && rest != "px")
    return 0;
  return v > 0 && std::isfinite(v) ? v : 0;
}

// The root element: "<svg" at `at`, its attributes up to the '>' at `close`.
bool FindRoot(const std::string& svg, size_t& at, size_t& close) {
  for (at = svg.find("<svg"); at != std::string::npos; at = svg.find("<svg", at + 1)) {
    if (at + 4 >= svg.size() || !std::isspace(static_cast<unsigned char>(svg[at + 4])))
      continue;
    close = svg.find('>', at);
    return close != std::string::npos;
  }
  return false;
}

// The root's width and height in pixels, or false.
bool RootPixelSize(std::string_view tag, float& w, float& h) {
  w = PixelLength(Attribute(tag, "width"));
  h = PixelLength(Attribute(tag, "height"));
  return w > 0 && h > 0 && w <= 65536 && h <= 65536;
}

// A number as the SVG parser reads it back, close to float precision.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

bool SvgHeaderSize(const std::string& svg, int& width, int& height) {
  size_t at = 0, close = 0;
  if (!FindRoot(svg, at, close))
    return false;
  float w = 0, h = 0;
  if (!RootPixelSize(std::string_view(svg.data() + at + 4, close - at - 4), w, h))
    return false;
  width = static_cast<int>(std::ceil(w));
  height = static_cast<int>(std::ceil(h));
  return true;
}

bool SvgBands::Init(const std::string& svg, int width) {
  size_t at = 0, close = 0;
  if (width <= 0 || !FindRoot(svg, at, close))
    return false;
  std::string_view tag(svg.data() + at + 4, close - at - 4);
  float w = 0, h = 0;
  if (!RootPixelSize(tag, w, h) || FindAttribute(tag, "preserveAspectRatio").Found())
    return false;
  float vx = 0, vy = 0, vw = w, vh = h;
  if (const AttributeSpan box = FindAttribute(tag, "viewBox"); box.Found()) {
    std::string text(box.value);
    for (char& c : text)
      if (c == ',')
        c = ' ';
    if (std::sscanf(text.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4 || vw <= 0 || vh <= 0)
      return false;
  }
  // One scale both ways, or the rasteriser centres the picture in each band's own box.
  const float kx = w / vw, ky = h / vh;
  if (std::fabs(kx - ky) > 1e-4f * ky)
    return false;
  // The rasteriser's own scale for a width and no height.
  scale_ = static_cast<float>(width) / w;
  viewX_ = vx;
  viewY_ = vy;
  viewW_ = vw;
  unitsPerPixel_ = 1.0f / ky;
  height_ = static_cast<int>(std::ceil(h * scale_));  // in floats, as the rasteriser does
  head_ = svg.substr(0, at + 4);
  tail_ = svg.substr(close);
  // The root's attributes less the two each band sets.
  attributes_.assign(tag);
  for (const char* name : {"height", "viewBox"}) {
    const AttributeSpan span = FindAttribute(attributes_, name);
    if (span.Found())
      attributes_.erase(span.begin, span.end - span.begin);
  }
  return height_ > 0;
}

std::string SvgBands::Band(int firstRow, int rows) const {
  // Half a row short, so the rasteriser's rounding up gives exactly `rows`.
  const double pixels = (rows - 0.5) / scale_;
  const double top = firstRow / static_cast<double>(scale_);
  return head_ + " height=\"" + Number(pixels) + "\" viewBox=\"" + Number(viewX_) + ' ' +
         Number(viewY_ + top * unitsPerPixel_) + ' ' + Number(viewW_) + ' ' +
         Number(pixels * unitsPerPixel_) + '"' + attributes_ + tail_;
}

}  // namespace tb
