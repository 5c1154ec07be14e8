// Turning the phone in the real app through the automation's resize: a board that needs a
// portrait screen waits under "Turn your phone" while the screen lies on its side. Its countdown
// keeps what it had (however long the phone stays turned, the time cannot run out), taps do not
// reach the board, and turning back goes on from where the run stood; the run then ends once.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

const json& Component(const json& dump, const std::string& object, const std::string& type) {
  static const json kNone = json::object();
  const json* o = FindObject(dump, object);
  const json* c = o ? FindComponent(*o, type) : nullptr;
  return c ? *c : kNone;
}
float CountdownLeft(const json& dump) {
  return Component(dump, "Services/TimeController", "TimeController").value("currentTime", -1.0f);
}
std::string RunState(const json& dump) {
  return Component(dump, "Services/GameController", "GameController").value("runState", "");
}

TEST(TurnPhoneE2E, ATurnDuringACountdownHoldsItAndTurningBackResumesIt) {
  TempFolder prefs;
  WritePrefs(prefs.Path(), {{"fistStartPrefs", 1}, {"Story", 1}}, json::object());
  AutomationClient app(prefs.Path(), 4, {"--size", "390x844", "--board-needs", "portrait"});
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("tap-on LockPick");
  app.Must("tap-on Impossible");
  app.Must("wait 1");
  json d = app.Dump();
  ASSERT_EQ(RunState(d), "playing");
  EXPECT_FALSE(Active(d, "TurnPhoneScreen"));
  const float before = CountdownLeft(d);
  ASSERT_GT(before, 30);

  const json turned = app.Must("resize 844 390");
  EXPECT_EQ(turned["width"], 844);
  d = app.Dump();
  EXPECT_TRUE(Active(d, "TurnPhoneScreen"));
  EXPECT_EQ(TextOf(d, "TurnPhoneScreen/Body/Title"), "Turn your phone");
  EXPECT_EQ(CountdownLeft(d), before) << "not even the turning frame counts";
  // The board lies under the screen: a tap meant for it is covered.
  const json tap = app.Send("tap-on Row1Pin0");
  EXPECT_EQ(tap.value("ignored", ""), "covered") << tap.dump();
  // Longer than the whole countdown: nothing runs out while the phone is turned.
  app.Must("wait " + std::to_string(before + 5));
  d = app.Dump();
  EXPECT_EQ(CountdownLeft(d), before);
  EXPECT_EQ(RunState(d), "playing");
  EXPECT_FALSE(Active(d, "FailCanvas"));

  app.Must("resize 390 844");
  app.Must("wait 1");
  d = app.Dump();
  EXPECT_FALSE(Active(d, "TurnPhoneScreen"));
  // The turning-back frame and the second after it, no more.
  EXPECT_NEAR(CountdownLeft(d), before - 61.0 / 60, 0.01);
  app.Must("wait " + std::to_string(CountdownLeft(d) + 0.5));
  d = app.Dump();
  EXPECT_EQ(RunState(d), "failed");
  EXPECT_TRUE(Active(d, "FailCanvas"));
  app.Must("resize 844 390");
  EXPECT_FALSE(Active(app.Dump(), "TurnPhoneScreen")) << "a run with its result waits for nothing";
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
}  // namespace tb::e2e
