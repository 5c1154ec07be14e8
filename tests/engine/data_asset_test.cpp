// Data assets: a good file reads through every accessor; each problem gives one message naming
// the file and the field path.
#include "engine/core/data_asset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// Checks the data asset reader by loading a sample record that uses its accessors for plain
// values, arrays, nested objects and lists of objects. Tests write JSON into a temporary folder,
// run the parse inside TryLoad and compare either the filled record or the exact error text. The
// later tests cover files that cannot be opened or parsed and the loading of a whole folder. A
// load stops at its first problem, so the order in which fields are read decides which message
// appears.
struct GameRecord {
  std::string name;
  int playLimit = 0;
  float scale = 1;
  bool demo = false;
  std::vector<int> countdowns;
  std::vector<std::string> templates;
  int hardSeconds = 0;
  std::vector<std::string> lightColors;
  std::vector<std::vector<int>> rows;
};

GameRecord ParseGame(const AssetReader& file) {
  // Checked before any field is read, so the misspelt "playLimt" is reported as unknown rather
  // than playLimit as missing.
  file.AllowOnly({"name", "playLimit", "scale", "demo", "countdowns", "templates", "difficulty",
                  "lights", "rows"});
  GameRecord game;
  game.name = file.String("name");
  game.playLimit = file.Int("playLimit");
  // The second argument is the value used when the field is absent; playLimit above has none and
  // is therefore required.
  game.scale = file.Float("scale", 1.0f);
  game.demo = file.Bool("demo", false);
  game.countdowns = file.Ints("countdowns");
  game.templates = file.Strings("templates");
  // Each step down extends the path used in messages, which is how a missing value here becomes
  // "difficulty.hard.seconds".
  game.hardSeconds = file.Object("difficulty").Object("hard").Int("seconds");
  for (const AssetReader& light : file.Items("lights")) {
    game.lightColors.push_back(light.String("color"));
  }
  for (const AssetReader& row : file.Items("rows")) {
    // A row is itself an array with no field name, so the item is read directly; a bad value in it
    // is named by two indexes, as in "rows[1][1]".
    game.rows.push_back(row.AsInts());
  }
  return game;
}

// demo is left out to exercise its default, scale is written as an integer, and the last row is
// empty.
const char* kGoodGame = R"({
  "name": "Wheel", "playLimit": 3, "scale": 2, "countdowns": [0, 30, 20],
  "templates": ["WheelA", "WheelB"], "difficulty": {"hard": {"seconds": 20}},
  "lights": [{"color": "green"}, {"color": "red"}], "rows": [[1, 2], []]
})";

TEST(DataAsset, GoodFileLoadsWithDefaultsForOptionalFields) {
  TempFolder dir;
  WriteBytes(dir / "wheel.json", kGoodGame);
  GameRecord game;
  std::string error;
  ASSERT_TRUE(TryLoad([&] { game = ParseGame(AssetReader(dir / "wheel.json")); }, &error)) << error;
  EXPECT_EQ(game.name, "Wheel");
  EXPECT_EQ(game.playLimit, 3);
  EXPECT_EQ(game.scale, 2.0f);  // an integer is a fine number
  EXPECT_FALSE(game.demo);
  EXPECT_EQ(game.countdowns, (std::vector<int>{0, 30, 20}));
  EXPECT_EQ(game.templates, (std::vector<std::string>{"WheelA", "WheelB"}));
  EXPECT_EQ(game.hardSeconds, 20);
  EXPECT_EQ(game.lightColors, (std::vector<std::string>{"green", "red"}));
  EXPECT_EQ(game.rows, (std::vector<std::vector<int>>{{1, 2}, {}}));
}

TEST(DataAsset, EachProblemNamesTheFileAndField) {
  struct Case {
    const char* text;
    std::string message;  // after "<file>: "
  };
  // Many texts lack later fields too, and this does not matter because the first problem ends the
  // parse: with playLimit "3", the absent countdowns are never mentioned. 3000000000 is a whole
  // number but lies above 2147483647, the largest 32-bit int, so it gives a range error instead of
  // a type error.
  const Case cases[] = {
      {R"({"name":"W","countdowns":[],"templates":[]})",
       R"(field "playLimit": required field is missing)"},
      {R"({"name":"W","playLimit":"3"})",
       R"(field "playLimit": expected an integer, found a string)"},
      {R"({"name":"W","playLimit":2.5})",
       R"(field "playLimit": expected an integer, found a number with a fraction)"},
      {R"({"name":"W","playLimit":3000000000})", R"(field "playLimit": integer out of range)"},
      {R"({"name":7})", R"(field "name": expected a string, found an integer)"},
      {R"({"name":"W","playLimit":1,"demo":"no"})",
       R"(field "demo": expected a boolean, found a string)"},
      {R"({"name":"W","playLimit":1,"countdowns":[0,"x"]})",
       R"(field "countdowns[1]": expected an integer, found a string)"},
      {R"({"name":"W","playLimit":1,"countdowns":{}})",
       R"(field "countdowns": expected an array, found an object)"},
      {R"({"name":"W","playLimit":1,"countdowns":[],"templates":[],"difficulty":{"hard":{}}})",
       R"(field "difficulty.hard.seconds": required field is missing)"},
      {R"({"name":"W","playLimit":1,"countdowns":[],"templates":[],"difficulty":{"hard":[]}})",
       R"(field "difficulty.hard": expected an object, found an array)"},
      {R"({"name":"W","playLimit":1,"countdowns":[],"templates":[],"difficulty":{"hard":{"seconds":1}},
          "lights":[{"color":"green"},{"colour":"red"}]})",
       R"(field "lights[1].color": required field is missing)"},
      {R"({"name":"W","playLimit":1,"countdowns":[],"templates":[],"difficulty":{"hard":{"seconds":1}},
          "lights":[],"rows":[[1],[2,true]]})",
       R"(field "rows[1][1]": expected an integer, found a boolean)"},
      {R"({"name":"W","playLimt":3})", R"(field "playLimt": unknown field)"},
      {R"([1,2])", "top level: expected an object, found an array"},
  };
  TempFolder dir;
  const fs::path file = dir / "wheel.json";
  for (const Case& c : cases) {
    WriteBytes(file, c.text);
    std::string error;
    EXPECT_FALSE(TryLoad([&] { ParseGame(AssetReader(file)); }, &error)) << c.text;
    EXPECT_EQ(error, file.string() + ": " + c.message);
  }
}

TEST(DataAsset, UnreadableFilesAreNamed) {
  TempFolder dir;
  std::string error;
  // No field is read here: constructing the reader is enough to open and parse the file, so both
  // failures below come from the constructor.
  EXPECT_FALSE(TryLoad([&] { AssetReader reader(dir / "missing.json"); }, &error));
  EXPECT_EQ(error, (dir / "missing.json").string() + ": file not found");

  WriteBytes(dir / "broken.json", R"({"name": "W",)");
  EXPECT_FALSE(TryLoad([&] { AssetReader reader(dir / "broken.json"); }, &error));
  // The rest of the message is the parser's own wording, so only the start is compared: rfind with
  // position 0 matches nowhere but at the beginning.
  EXPECT_EQ(error.rfind((dir / "broken.json").string() + ": not valid JSON: ", 0), 0u) << error;
  // The JSON library's exception tag must not leak into the message.
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
}

TEST(DataAsset, FolderLoadsJsonFilesInNameOrder) {
  TempFolder dir;
  // Written as b, a, c so that creation order cannot pass for name order.
  WriteBytes(dir / "b.json", R"({"name":"B"})");
  WriteBytes(dir / "a.json", R"({"name":"A"})");
  WriteBytes(dir / "c.json", R"({"name":"C"})");
  WriteBytes(dir / "notes.txt", "not content");
  // A folder whose name ends in .json must be passed over just like the text file.
  fs::create_directory(dir / "sub.json");
  const auto names =
      LoadFolder(dir.Path(), [](const AssetReader& file) { return file.String("name"); });
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

  // a.json still reads well, but one bad file fails the whole load, and the error names that file.
  WriteBytes(dir / "b.json", R"({"title":"B"})");
  std::string error;
  EXPECT_FALSE(TryLoad(
      [&] { LoadFolder(dir.Path(), [](const AssetReader& file) { return file.String("name"); }); },
      &error));
  EXPECT_EQ(error, (dir / "b.json").string() + ": field \"name\": required field is missing");

  EXPECT_FALSE(TryLoad([&] { ListJsonFiles(dir / "nowhere"); }, &error));
  // The string still held the previous failure, so this also shows that a new error replaces the
  // old one.
  EXPECT_EQ(error, (dir / "nowhere").string() + ": not a folder");
}

}  // namespace
}  // namespace tb
