// Whole-file reads: every byte comes back, across block boundaries and through NUL bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/file_text.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

TEST(FileText, ReadsEveryByteOfFilesOfAnySize) {
  TempFolder folder;
  for (size_t size : {size_t{0}, size_t{1}, size_t{16384}, size_t{16385}, size_t{40000}}) {
    std::string bytes(size, '\0');
    // 7919 is odd, so each full run of 256 bytes holds every value once, starting 0, 239, 222.
    for (size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>((i * 7919) % 256);
    const auto file = folder / ("f" + std::to_string(size));
    // The temporary stream flushes and closes as this statement ends, before the read below.
    std::ofstream(file, std::ios::binary) << bytes;
    // Stale text proves the read replaces the string, even with nothing from an empty file.
    std::string read = "left over";
    ASSERT_TRUE(ReadFileText(file, read)) << size;
    EXPECT_EQ(read, bytes) << size;
  }
  std::string read = "left over";
  EXPECT_FALSE(ReadFileText(folder / "missing", read));
  EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace tb
