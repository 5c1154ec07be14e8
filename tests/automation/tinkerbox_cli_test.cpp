// The tinkerbox executable under automation: scripts pass or fail through the exit code, and the
// stdin session answers one JSON line per command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/engine/run_command.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

// Runs the built executable through a shell command and judges it by its exit code, its two output
// streams and the files it leaves. RunApp builds the command line, feeds stdin from a file in dir
// and points the preferences at prefs, so every test starts on its own fixture's folders. Script
// only writes the text and returns the option that names it; the result has to go into RunApp's
// arguments to take effect. Both use fixed file names, so a later call in the same test overwrites
// the earlier file.
class TinkerboxCliTest : public ::testing::Test {
 protected:
  // Runs the executable headless on the demo scene with its preferences in a temp folder.
  Outcome RunApp(const std::string& args, const std::string& stdinText = "") {
    // Written even when the text is empty: the shell's "<" needs an existing file, and the app
    // then meets end of input at once.
    WriteBytes(dir / "stdin.txt", stdinText);
    // args goes in unquoted so that it can carry several options; callers put their own quotes
    // around the paths in it.
    const std::string command = std::string("'") + TB_BINARY_DIR + "/tinkerbox' --headless --demo" +
                                " --prefs-dir '" + prefs.Path().string() + "' " + args + " < '" +
                                (dir / "stdin.txt").string() + "'";
    return RunCommand(command, dir.Path());
  }
  std::string Script(const std::string& text) {
    WriteBytes(dir / "script.txt", text);
    return "--script '" + (dir / "script.txt").string() + "'";
  }

  TempFolder dir;
  TempFolder prefs;
};

TEST_F(TinkerboxCliTest, PassingScriptExitsZero) {
  const auto shot = dir / "end.png";
  Outcome o =
      RunApp(Script("# taps the demo button twice\n"
                    "\n"
                    "tap-on DemoButton\n"
                    "expect DemoLabel text \"Clicked 1\"\n"
                    "wait 0.25\n"
                    "tap-on DemoButton\n"
                    "expect DemoLabel text \"Clicked 2\"\n"
                    "screenshot \"" +
                    shot.string() + "\"\n"));
  EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
  std::istringstream lines(o.out);
  std::string line;
  int answers = 0;
  // Each line has to parse by itself. The parser throws on anything else, so a stray log line on
  // stdout fails the test too.
  while (std::getline(lines, line)) {
    EXPECT_TRUE(nlohmann::json::parse(line)["ok"].get<bool>()) << line;
    ++answers;
  }
  // Two taps, two expects, the wait and the screenshot.
  EXPECT_EQ(answers, 6);  // comments and blank lines get no answer
  EXPECT_EQ(ReadBytes(shot).substr(1, 3), "PNG");
}

// A second screen shape: --size sets the headless picture and the screen the dump reports.
TEST_F(TinkerboxCliTest, SizeSetsTheHeadlessScreen) {
  const auto shot = dir / "tablet.png";
  Outcome o = RunApp("--size 1536x2048 " + Script("dump\nscreenshot \"" + shot.string() + "\"\n"));
  ASSERT_EQ(o.exitCode, 0) << o.err;
  // The dump's answer is the first line and the screenshot's the second; parsing both together
  // would be refused as trailing text.
  const nlohmann::json dump = nlohmann::json::parse(o.out.substr(0, o.out.find('\n')));
  EXPECT_EQ(dump["screen"]["width"], 1536);
  EXPECT_EQ(dump["screen"]["height"], 2048);
  // The PNG header's width and height, big-endian at bytes 16 and 20.
  const std::string png = ReadBytes(shot);
  // be32(20) reads bytes 20 to 23, so a shorter file must stop the test here.
  ASSERT_GE(png.size(), 24u);
  // The casts come before the shifts because a signed char of 0x80 or more would spread its sign
  // bit. A width of 1536 is stored as 0, 0, 6, 0, and 6 << 8 gives 1536.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1536);
  EXPECT_EQ(be32(20), 2048);
}

TEST_F(TinkerboxCliTest, FailingExpectStopsTheScriptWithItsMessage) {
  Outcome o =
      RunApp(Script("tap-on DemoButton\n"
                    "expect DemoLabel text \"Clicked 2\"\n"
                    "tap-on DemoButton\n"));
  EXPECT_NE(o.exitCode, 0);
  // The script's lines count from 1, and the failing expect is the second.
  EXPECT_NE(o.err.find("script.txt:2:"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("expected \"Clicked 2\", actual \"Clicked 1\""), std::string::npos) << o.err;
  // The third line never ran.
  EXPECT_EQ(o.out.find("\"x\"", o.out.find('\n') + 1), std::string::npos) << o.out;
}

// Unlike a script, a session survives a bad command: it answers with an error, carries on and
// still exits with 0.
TEST_F(TinkerboxCliTest, StdinSessionAnswersEveryLineUntilQuit) {
  Outcome o = RunApp("--automation --seed 7",
                     "tap-on DemoButton\nfrobnicate\nexpect DemoLabel text \"Clicked 1\"\nquit\n"
                     "tap-on DemoButton\n");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  std::istringstream lines(o.out);
  std::string line;
  std::vector<nlohmann::json> answers;
  while (std::getline(lines, line))
    answers.push_back(nlohmann::json::parse(line));
  // Fatal, because the indexing below would run past a shorter list.
  ASSERT_EQ(answers.size(), 4u) << o.out;  // nothing is read after quit
  EXPECT_TRUE(answers[0]["ok"].get<bool>());
  EXPECT_FALSE(answers[1]["ok"].get<bool>());
  EXPECT_NE(answers[1]["error"].get<std::string>().find("frobnicate"), std::string::npos);
  EXPECT_TRUE(answers[2]["ok"].get<bool>());
  EXPECT_TRUE(answers[3]["quit"].get<bool>());
}

TEST_F(TinkerboxCliTest, BadCommandLineIsRefused) {
  Outcome o = RunApp("--frames zero");
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("--frames"), std::string::npos) << o.err;
  // A script and a stdin session are refused together.
  o = RunApp(Script("tap 1 2") + " --automation");
  EXPECT_EQ(o.exitCode, 2);
}

TEST_F(TinkerboxCliTest, HeadlessScreenshotAfterFrames) {
  const auto shot = dir / "frame.png";
  Outcome o = RunApp("--frames 3 --screenshot '" + shot.string() + "'");
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_EQ(ReadBytes(shot).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace tb
