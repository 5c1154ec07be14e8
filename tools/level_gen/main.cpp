// Level generator: writes a game's generated levels after its hand-made ones, each proven and
// graded by the level checker's own check, and lists them in the game's catalogue record.
//
//   tb_level_gen GAME SEED CONTENT_DIR    e.g. tb_level_gen road_repair 28 content
//
// One seed always writes the same files, byte for byte.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/level_gen/level_gen.h"

int main(int argc, char** argv) {
  using namespace tb::levelgen;
  std::string games;
  for (const auto& [name, generator] : Generators())
    games += (games.empty() ? "" : ", ") + name;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s GAME SEED CONTENT_DIR (games: %s)\n", argv[0], games.c_str());
    return 2;
  }
  const std::string game = argv[1];
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0') {
    std::fprintf(stderr, "level gen: the seed must be a whole number, got \"%s\"\n", argv[2]);
    return 2;
  }
  for (const auto& [name, generator] : Generators()) {
    if (name != game)
      continue;
    Context context{argv[3], tb::Random(seed)};
    try {
      generator(context);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "level gen: %s: %s\n", game.c_str(), e.what());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "level gen: no generator for \"%s\" (games: %s)\n", game.c_str(),
               games.c_str());
  return 2;
}
