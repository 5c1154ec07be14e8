// tb_sound_gen: synthesises the app's sound effects and music loops as WAV files into a folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sounds.h"
#include "wav.h"

namespace {

using tb::soundgen::Samples;

struct Recipe {
  const char* name;
  int rate;
  float peak;  // loudest sample after levelling; effects sit near -3 dBFS, loops lower
  bool loop;   // loops get no fades (the wrap is seamless); they are turned to start at a zero
               // crossing
  Samples (*render)(int rate);
};

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;  // the pads and plucks have nothing above 8 kHz worth the bytes

const Recipe kRecipes[] = {
    {"click", kEffectRate, 0.6f, false, tb::soundgen::Click},
    {"pop", kEffectRate, 0.7f, false, tb::soundgen::Pop},
    {"slide", kEffectRate, 0.6f, false, tb::soundgen::Slide},
    {"turn", kEffectRate, 0.65f, false, tb::soundgen::Turn},
    {"flip", kEffectRate, 0.6f, false, tb::soundgen::Flip},
    {"match", kEffectRate, 0.7f, false, tb::soundgen::Match},
    {"mismatch", kEffectRate, 0.3f, false, tb::soundgen::Mismatch},
    {"win", kEffectRate, 0.7f, false, tb::soundgen::Win},
    {"fail", kEffectRate, 0.4f, false, tb::soundgen::Fail},
    {"unlock", kEffectRate, 0.7f, false, tb::soundgen::Unlock},
    {"tick", kEffectRate, 0.55f, false, tb::soundgen::Tick},
    {"stage", kEffectRate, 0.7f, false, tb::soundgen::Stage},
    {"menu_music", kMusicRate, 0.45f, true, tb::soundgen::MenuMusic},
    {"game_music", kMusicRate, 0.45f, true, tb::soundgen::GameMusic},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  for (const Recipe& recipe : kRecipes) {
    Samples samples = recipe.render(recipe.rate);
    tb::soundgen::Normalize(samples, recipe.peak);
    if (recipe.loop) {
      tb::soundgen::StartAtZeroCrossing(samples, tb::soundgen::Count(0.01, recipe.rate));
    } else {
      tb::soundgen::FadeEdges(samples, recipe.rate, 0.002);
    }
    const std::filesystem::path path = folder / (std::string(recipe.name) + ".wav");
    if (!tb::soundgen::WriteWav(path, samples, recipe.rate)) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return 1;
    }
    std::printf("%-11s %5d Hz %6.3f s  peak %5.1f dBFS\n", recipe.name, recipe.rate,
                static_cast<double>(samples.size()) / recipe.rate, 20.0 * std::log10(recipe.peak));
  }
  return 0;
}
