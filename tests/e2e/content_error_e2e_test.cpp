// A damaged catalogue stops the real executable at start-up with the loader's message naming the
// file and the field, and a plain non-zero exit: no abort, no core.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/assets.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

namespace fs = std::filesystem;

// A data folder that shares the packaged assets and content except for a catalogue of its own.
struct DataCopy {
  // Declared before catalogue, whose initialiser builds its path from root; members are
  // initialised in declaration order.
  TempFolder root;
  fs::path catalogue = root / "content" / "catalogue";
  DataCopy() {
    // Also makes the content folder above it, which the links below need as their parent.
    fs::create_directories(catalogue);
    fs::create_directory_symlink(DataRoot() / "assets", root / "assets");
    // The catalogue is left out of the links because a write through a link would damage the
    // packaged files themselves. Plain files lying directly in content are not carried over.
    for (const auto& entry : fs::directory_iterator(DataRoot() / "content"))
      if (entry.is_directory() && entry.path().filename() != "catalogue")
        fs::create_directory_symlink(entry.path(), root / "content" / entry.path().filename());
    // Real copies, so a case can overwrite or remove a record here and the packaged one stays as
    // it was.
    fs::copy(DataRoot() / "content" / "catalogue", catalogue);
  }
};

// The variable is set in front of the command, so it reaches that one run and not the test's own
// environment. Each run gets its own preferences folder, and the quotes keep a path with spaces in
// one piece.
CommandRun RunWith(const fs::path& dataRoot) {
  TempFolder prefs;
  return RunCommand("TINKERBOX_DATA_DIR='" + dataRoot.string() + "' '" + TinkerboxPath().string() +
                    "' --headless --frames 1 --prefs-dir '" + prefs.Path().string() + "'");
}

// Changes the first match only. When `from` is absent the test is marked failed but goes on with
// the text unchanged, so `from` must match the shipped file's spelling and spacing exactly.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The record with an empty "name" list, however many names it ships with.
std::string WithoutTemplateNames(std::string text) {
  // If the key is missing, open is npos and the search for the bracket from there gives npos too,
  // so the one check on close covers both.
  const size_t open = text.find("\"name\": [");
  const size_t close = text.find(']', open);
  EXPECT_NE(close, std::string::npos);
  // The count takes in the closing bracket: for "name": ["A"] at position 0, close is 12 and 13
  // characters are replaced.
  return close == std::string::npos ? text : text.replace(open, close + 1 - open, "\"name\": []");
}

TEST(ContentErrorE2E, DamagedCatalogueEndsTheStartWithItsMessage) {
  const std::string wheel = ReadWholeFile(DataRoot() / "content" / "catalogue" / "wheel.json");
  ASSERT_FALSE(wheel.empty());
  struct Case {
    const char* name;
    std::string file;  // written into the copy's catalogue ("" removes wheel.json)
    std::string text;
    std::string message;  // part of the one error line
  };
  // An empty file name and an empty text differ: the first removes wheel.json, the second writes a
  // file of no bytes. The wheel_copy.json case leaves wheel.json in place, so two records claim
  // one type.
  const std::vector<Case> cases = {
      {"play limit as text", "wheel.json",
       Replaced(wheel, "\"playLimit\": 1", "\"playLimit\": \"1\""), "field \"playLimit\""},
      {"negative play limit", "wheel.json",
       Replaced(wheel, "\"playLimit\": 1", "\"playLimit\": -1"), "field \"playLimit\""},
      {"negative duration", "wheel.json",
       Replaced(wheel, "\"hardDuration\": 180", "\"hardDuration\": -180"),
       "field \"hardDuration\""},
      {"duration beyond a float", "wheel.json",
       Replaced(wheel, "\"hardDuration\": 180", "\"hardDuration\": 1e300"),
       "field \"hardDuration\""},
      {"no template name", "wheel.json", WithoutTemplateNames(wheel), "field \"name\""},
      {"empty template name", "wheel.json", Replaced(wheel, "\"WheelGame\"", "\"\""),
       "field \"name[0]\""},
      {"unknown type", "wheel.json", Replaced(wheel, "\"Wheel\"", "\"Wheels\""), "field \"type\""},
      {"misspelt field", "wheel.json", Replaced(wheel, "\"IsDemo\"", "\"isDemo\""), "\"isDemo\""},
      {"missing field", "wheel.json", Replaced(wheel, ",\n  \"IsDemo\": false", ""),
       "field \"IsDemo\""},
      {"a game marked the extra one", "wheel.json",
       Replaced(wheel, "\"IsDemo\": false", "\"IsDemo\": true"), "field \"IsDemo\""},
      {"negative start counter", "wheel.json",
       Replaced(wheel, "\"relaxCount\": 0", "\"relaxCount\": -1"),
       "field \"difficultyCounts.relaxCount\""},
      {"empty file", "wheel.json", "", "wheel.json: not valid JSON"},
      {"truncated file", "wheel.json", wheel.substr(0, wheel.size() / 2),
       "wheel.json: not valid JSON"},
      {"a list, not a record", "wheel.json", "[" + wheel + "]", "wheel.json"},
      {"a type given twice", "wheel_copy.json", wheel, "already given by"},
      {"a type missing", "", "", "no record for game type \"Wheel\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case, so one case's damage can't cause the next one's error.
    DataCopy data;
    // The unnamed stream closes at the end of its statement, so the damaged text is on disk before
    // the app starts.
    if (c.file.empty())
      fs::remove(data.catalogue / "wheel.json");
    else
      std::ofstream(data.catalogue / c.file, std::ios::binary) << c.text;
    const CommandRun out = RunWith(data.root.Path());
    EXPECT_TRUE(out.exited) << "ended by a signal\n" << out.output;
    // The exact code matters: a shell that can't find the program also exits non-zero, with 127.
    EXPECT_EQ(out.code, 3) << out.output;
    EXPECT_NE(out.output.find("[error] cannot start, the app's content is damaged: "),
              std::string::npos)
        << out.output;
    EXPECT_NE(out.output.find(c.message), std::string::npos) << out.output;
    // The C++ runtime prints this word when an exception goes uncaught.
    EXPECT_EQ(out.output.find("terminate"), std::string::npos) << out.output;
  }

  // The same copy with the catalogue untouched starts and ends normally.
  DataCopy good;
  // Shows that the linked folder itself can start the app, so the failures above come from the
  // damage.
  const CommandRun out = RunWith(good.root.Path());
  EXPECT_TRUE(out.exited);
  EXPECT_EQ(out.code, 0) << out.output;
}

}  // namespace
}  // namespace tb::e2e
