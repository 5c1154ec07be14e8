// The startup floor: a bare SDL2 program opening the app's window and renderer and presenting one
// cleared frame, printing the time from process start to that first present. With --textured
// the frame also draws one small texture: the floor of any program that draws pictures, since
// the first textured draw is when the GL driver readies its texture path (on Mesa's software GL
// that compiles code: about 11 ms and 10 MB of its compiler's pages).
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The same measurement as the app's --time-to-first-frame: the kernel's start time of the
// process against the boot-time clock (one clock tick of resolution).
double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  if (!std::getline(in, stat))
    return -1;
  const size_t close = stat.rfind(')');
  if (close == std::string::npos)
    return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) {
      timespec now{};
      clock_gettime(CLOCK_BOOTTIME, &now);
      const double boot = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
      return boot - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool textured = argc > 1 && std::string(argv[1]) == "--textured";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_baseline: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Tinkerbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "sdl_baseline: no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    std::fprintf(stderr, "sdl_baseline: no renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0x1B, 0x22, 0x33, 0xFF);
  SDL_RenderClear(renderer);
  if (textured) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (pixels) {
      SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0xF5, 0xA6, 0x23, 0xC0));
      texture = SDL_CreateTextureFromSurface(renderer, pixels);
      SDL_FreeSurface(pixels);
    }
    if (!texture) {
      std::fprintf(stderr, "sdl_baseline: no texture: %s\n", SDL_GetError());
      return 1;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect where{238, 448, 64, 64};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
  }
  SDL_RenderPresent(renderer);
  std::printf("time_to_first_frame_ms=%.3f\n", SecondsSinceProcessStart() * 1000.0);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
