// SVG to RGBA through the same rasteriser the sprite cache uses (SDL_image / nanosvg).
#include "engine/render/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/file_text.h"
#include "engine/render/sprite_cache.h"

namespace tb {

bool RasteriseSvgFile(const std::filesystem::path& file, RgbaPixels& out, std::string* error) {
  std::string svg;
  if (!ReadFileText(file, svg)) {
    if (error)
      *error = file.string() + ": no such file";
    return false;
  }
  return RasteriseSvgText(svg, file.string(), out, error);
}

bool RasteriseSvgText(const std::string& svg, const std::string& source, RgbaPixels& out,
                      std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error)
      *error = source + ": " + why;
    return false;
  };
  // SDL_image leaks its parse result when it finds no size, so a file that does not state one
  // stops here (every sprite states its width and height in pixels).
  int width = 0, height = 0;
  if (!SvgHeaderSize(svg, width, height))
    return fail("not an SVG stating its width and height in pixels");
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* natural = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
  if (rw)
    SDL_RWclose(rw);
  if (!natural)
    return fail(std::string("not a readable SVG (") + IMG_GetError() + ")");
  // RGBA32 names the byte order in memory (R, G, B, A) whatever the machine's endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(natural, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(natural);
  if (!rgba)
    return fail(std::string("cannot convert its pixels (") + SDL_GetError() + ")");
  out.width = rgba->w;
  out.height = rgba->h;
  out.bytes.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(out.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace tb
