#include <stdexcept>
#include "tools/level_gen_c/level_gen.h"
namespace tb::levelgen {
std::vector<GeneratedLevel> GenerateLabyrinth(const Options&) {
  throw std::runtime_error("todo");
}
}  // namespace tb::levelgen
