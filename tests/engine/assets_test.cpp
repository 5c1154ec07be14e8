// Where the data folder is found: the build tree keeps its data beside the binary, an install
// keeps it where the install rules put it seen from the binary's folder (share/games/tinkerbox
// beside games/, wherever the install was moved), and TINKERBOX_DATA_DIR overrides both.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/assets.h"
#include "tests/engine/scoped_env.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

void MakeData(const fs::path& root) {
  fs::create_directories(root / "assets");
  fs::create_directories(root / "content");
}

TEST(Assets, DataIsFoundBesideTheBinaryInABuildTreeOrAnInstall) {
  TempFolder t;
  const fs::path build = t / "build", prefix = t / "opt" / "tinkerbox", bare = t / "bare";
  // The installed layout as the install rules make it: the binary's folder and the data folder,
  // both under the prefix.
  const fs::path bin = prefix / "games";
  const fs::path data = (bin / InstalledDataFromExecutable()).lexically_normal();
  ASSERT_EQ(data.string().rfind(prefix.string(), 0), 0u) << data << " is outside " << prefix;
  MakeData(build);
  fs::create_directories(bin);
  MakeData(data);
  fs::create_directories(bare);
  // A build tree with only one of the two folders does not count.
  fs::create_directories(t / "half" / "assets");

  EXPECT_EQ(DataRootBeside(build), build);
  EXPECT_EQ(DataRootBeside(bin), data);
  EXPECT_EQ(DataRootBeside(bare), fs::path());
  EXPECT_EQ(DataRootBeside(t / "half"), fs::path());
  EXPECT_EQ(DataRootBeside({}), fs::path());

  // Moved elsewhere, the install still finds its own data.
  fs::rename(t / "opt", t / "moved");
  const fs::path moved = t / "moved" / "tinkerbox";
  EXPECT_EQ(DataRootBeside(moved / "games"), moved / fs::relative(data, prefix));
}

TEST(Assets, DataRootPrefersTheEnvironmentThenTheExecutablesFolder) {
  TempFolder t;
  const fs::path bin = t / "prefix" / "games";
  const fs::path data = (bin / InstalledDataFromExecutable()).lexically_normal();
  MakeData(data);
  fs::create_directories(bin);
  const ScopedEnv noDataDir("TINKERBOX_DATA_DIR", nullptr);

  SetExecutableFolder(bin);
  EXPECT_EQ(DataRoot(), data);
  EXPECT_EQ(ContentPath("catalogue"), data / "content" / "catalogue");
  ::setenv("TINKERBOX_DATA_DIR", (t / "elsewhere").c_str(), 1);
  EXPECT_EQ(DataRoot(), t / "elsewhere");
  SetDataRoot(t / "forced");
  EXPECT_EQ(DataRoot(), t / "forced");

  SetDataRoot({});
  SetExecutableFolder({});
}

TEST(Assets, TheRunningExecutableIsFoundWhateverArgv0Says) {
  // Started through PATH, argv[0] is a bare name; the folder is still the test binary's own.
  const fs::path folder = ExecutableFolder("tb_tests");
  EXPECT_TRUE(fs::is_regular_file(folder / "tb_tests")) << folder;
  EXPECT_TRUE(fs::equivalent(folder, fs::path(TB_BINARY_DIR))) << folder;
}

}  // namespace
}  // namespace tb
