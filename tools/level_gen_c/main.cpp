// tb_level_gen_c: generates the level files of Stacks, the slider or the labyrinth.
//
//   tb_level_gen_c GAME FOLDER [--seed N] [--count N]
//
// GAME is boolean, slider or labyrinth; FOLDER's *.json files are replaced by the new levels
// (content/boolean/variants, content/slider/layouts, content/labyrinth/mazes to ship them). Each
// level's figure is printed as the level checker grades it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/level_gen_c/level_gen.h"

int main(int argc, char** argv) {
  using namespace tb::levelgen;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s boolean|slider|labyrinth FOLDER [--seed N] [--count N]\n",
                 argv[0]);
    return 2;
  }
  const std::string game = argv[1];
  Options options;
  options.out = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--seed" || arg == "--count") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long value = std::strtoull(argv[++i], &end, 10);
      if (!end || *end || value == 0) {
        std::fprintf(stderr, "level gen: %s wants a positive number\n", arg.c_str());
        return 2;
      }
      if (arg == "--seed")
        options.seed = value;
      else
        options.count = static_cast<int>(value);
    } else {
      std::fprintf(stderr, "level gen: unknown argument \"%s\"\n", arg.c_str());
      return 2;
    }
  }
  try {
    std::vector<GeneratedLevel> levels;
    if (game == "boolean")
      levels = GenerateBoolean(options);
    else if (game == "slider")
      levels = GenerateSlider(options);
    else if (game == "labyrinth")
      levels = GenerateLabyrinth(options);
    else {
      std::fprintf(stderr, "level gen: no generator for \"%s\" (boolean, slider, labyrinth)\n",
                   game.c_str());
      return 2;
    }
    WriteLevels(options.out, levels);
    for (const GeneratedLevel& level : levels)
      std::printf("%-28s figure %d\n", level.file.c_str(), level.figure);
    std::printf("level gen: %zu %s level(s) in %s\n", levels.size(), game.c_str(),
                options.out.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "level gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
