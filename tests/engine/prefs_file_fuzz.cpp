// Fuzz target for the preferences file: whatever bytes are on disk, the store starts (from the
// file, the backup or afresh), and what it then saves reads back the same.
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "tests/engine/temp_folder.h"
#include "tests/fuzz/fuzz_target.h"

TB_FUZZ_TARGET(prefs_file) {
  static tb::TempFolder folder;
  tb::Log::Quiet(true);
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    std::filesystem::remove_all(entry.path(), ignored);
  {
    std::ofstream out(folder.Path() / tb::Prefs::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tb::Prefs first(folder.Path());
  first.SetInt("fuzz.touch", 1);  // make it write a generation of its own
  if (!first.Flush())
    __builtin_trap();
  tb::Prefs second(folder.Path());
  if (second.Ints() != first.Ints() || second.Texts() != first.Texts())
    __builtin_trap();
  tb::Log::Quiet(false);
  return 0;
}
