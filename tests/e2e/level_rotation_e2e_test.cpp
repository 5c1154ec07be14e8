// A game's place in its levels outlives the app: a player who opens a game once per launch (one
// launch killed on the way) gets its first, second and third level, the title saying which, and a
// damaged saved place costs only itself, with one log line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/boolean/boolean_content.h"
#include "content/boolean/boolean_variants.h"
#include "shell/level_rotation.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/boolean_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

const char* const kKey = "level.Boolean";

// Stacks: several variants to a template, so its levels cross from one band into the next.
std::vector<BooleanVariant> Variants() {
  return LoadBooleanVariants(BooleanVariantsFolder());
}

// A returning player with Stacks open and every card seen, plus `ints`.
void ReturningPlayer(const TempFolder& prefs, json ints = json::object()) {
  ints["playCount"] = 5;
  ints["fistStartPrefs"] = 1;
  ints["Story"] = 1;
  WritePrefs(prefs.Path(), ints, json::object());
}

void OpenStacks(AutomationClient& app) {
  app.Must("frames 2");
  app.Must("tap-on Boolean");
  app.Must("tap-on Relax");
  app.Must("frames 2");  // the start's save reaches the disk at the frame's end
}

std::string Caption(const json& dump) {
  return TextOf(dump, "LevelCaption");
}
std::string Caption(int number, size_t count) {
  return "Level " + std::to_string(number) + " of " + std::to_string(count);
}

TEST(LevelRotationE2E, EachLaunchStartsTheNextLevelAcrossAKill) {
  const std::vector<BooleanVariant> variants = Variants();
  ASSERT_GE(variants.size(), 3u);
  TempFolder prefs;
  ReturningPlayer(prefs);
  {
    // A save from before places were kept: the first level, left at once.
    AutomationClient app(prefs.Path());
    OpenStacks(app);
    const json d = app.Dump();
    EXPECT_EQ(ReadBooleanBoard(d).variant, variants[0].item.name);
    EXPECT_EQ(Caption(d), Caption(1, variants.size()));
    app.Must("tap-on GameCanvas/Bar/Back");
    EXPECT_EQ(app.Quit(), 0);
  }
  {
    // The second, and the app is killed in the middle of it.
    AutomationClient app(prefs.Path());
    OpenStacks(app);
    const json d = app.Dump();
    EXPECT_EQ(ReadBooleanBoard(d).variant, variants[1].item.name);
    EXPECT_EQ(Caption(d), Caption(2, variants.size()));
    ::kill(app.Pid(), SIGKILL);
    app.WaitForExit();
  }
  {
    // The third, won: a win moves the place no further than its start did.
    AutomationClient app(prefs.Path());
    OpenStacks(app);
    json d = app.Dump();
    EXPECT_EQ(ReadBooleanBoard(d).variant, variants[2].item.name);
    EXPECT_EQ(Caption(d), Caption(3, variants.size()));
    WinBoolean(app);
    d = app.Dump();
    EXPECT_EQ(d["prefs"]["ints"].value(kKey, -1), 3);
    EXPECT_EQ(SavedCounts(d, "Boolean").value("relaxCount", -1), 1);
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(LevelRotationE2E, AfterTheLastLevelTheFirstComesAgain) {
  const std::vector<BooleanVariant> variants = Variants();
  TempFolder prefs;
  ReturningPlayer(prefs, {{kKey, static_cast<int>(variants.size()) - 1}});
  AutomationClient app(prefs.Path());
  OpenStacks(app);
  json d = app.Dump();
  EXPECT_EQ(ReadBooleanBoard(d).variant, variants.back().item.name);
  EXPECT_EQ(Caption(d), Caption(static_cast<int>(variants.size()), variants.size()));
  EXPECT_EQ(d["prefs"]["ints"].value(kKey, -1), 0);
  app.Must("tap-on GameCanvas/Bar/Back");
  app.Must("frames 2");
  app.Must("tap-on Boolean");
  app.Must("tap-on Relax");
  app.Must("frames 2");
  d = app.Dump();
  EXPECT_EQ(ReadBooleanBoard(d).variant, variants[0].item.name);
  EXPECT_EQ(Caption(d), Caption(1, variants.size()));
  EXPECT_EQ(app.Quit(), 0);
}

// One headless scripted run: its exit code and everything it logged.
std::pair<int, std::string> RunScript(const TempFolder& prefs, const std::string& script) {
  const std::filesystem::path file = prefs.Path() / "script.txt";
  std::FILE* out = std::fopen(file.c_str(), "w");
  std::fputs(script.c_str(), out);
  std::fclose(out);
  const CommandRun run =
      RunCommand("'" + TinkerboxPath().string() + "' --headless --script '" + file.string() +
                 "' --prefs-dir '" + prefs.Path().string() + "'");
  return {run.code, run.output};
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(LevelRotationE2E, ADamagedPlaceCostsOnlyItselfWithOneLogLine) {
  const size_t count = Variants().size();
  struct Case {
    const char* what;
    json value;
  };
  const std::vector<Case> cases = {
      {"a text", "three"}, {"negative", -1}, {"beyond the levels", 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder prefs;
    ReturningPlayer(prefs, {{"level.Wheel", 2}});
    MarkHowToSeen(prefs.Path());
    {
      // The damaged value goes in beside a good place of another game and a game record.
      json file = json::parse(ReadWholeFile(prefs.Path() / "prefs.json"));
      file[c.value.is_string() ? "texts" : "ints"][kKey] = c.value;
      file["texts"]["Wheel"] = R"({"relaxCount":4,"hardCount":0,"impossibleCount":0})";
      std::FILE* out = std::fopen((prefs.Path() / "prefs.json").c_str(), "w");
      std::fputs(file.dump().c_str(), out);
      std::fclose(out);
    }
    const auto [code, logged] =
        RunScript(prefs,
                  "frames 2\ntap-on Boolean\ntap-on Relax\nframes 2\n"
                  "expect LevelCaption text \"" +
                      Caption(1, count) + "\"\nexpect prefs pref:level.Boolean 1\n");
    EXPECT_EQ(code, 0) << logged;
    EXPECT_EQ(Count(logged, "saved level place"), 1u) << logged;
    EXPECT_EQ(Count(logged, "\"level.Boolean\""), 1u) << logged;
    // Nothing else was touched: another game's place and a game record are as saved.
    const json saved = json::parse(ReadWholeFile(prefs.Path() / "prefs.json"));
    EXPECT_EQ(saved["ints"].value("level.Wheel", -1), 2);
    EXPECT_EQ(saved["texts"].value("Wheel", ""),
              R"({"relaxCount":4,"hardCount":0,"impossibleCount":0})");
  }
}

}  // namespace
}  // namespace tb::e2e
