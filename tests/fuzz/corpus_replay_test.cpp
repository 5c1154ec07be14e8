// Every fuzz target's kept inputs (its seed corpus and the inputs of crashes found and fixed)
// replayed in the regular suite, so a fixed crash stays fixed even where no fuzzer is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace tb::fuzz {
namespace {

std::filesystem::path CorpusFolder(const std::string& target) {
  return std::filesystem::path(TB_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / target;
}

TEST(FuzzCorpus, EveryTargetHasSeedsAndEveryKeptInputPasses) {
  ASSERT_FALSE(Targets().empty());
  for (const auto& [name, target] : Targets()) {
    SCOPED_TRACE(name);
    const std::filesystem::path folder = CorpusFolder(name);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no seed corpus at " << folder;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!entry.is_regular_file())
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().filename().string());
      EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the seed corpus of " << name << " is empty";
  }
}

}  // namespace
}  // namespace tb::fuzz
