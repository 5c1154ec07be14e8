// The countdown: its minutes/seconds texts and colours, the time-up list, and stopping.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/time_controller.h"

namespace tb {
namespace {

// Drives a real TimeController through scene frames of chosen length and reads the result from its
// texts, panel and time-up list. The fixture wires the component before adding it to the scene,
// then runs a zero-length frame so that start-up is over and no time has passed. The panel begins
// inactive, so a test can see StartCounting show it. Singleton slots are cleared before and after
// each test, so no controller carries over.
class TimeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    auto root = SceneObject::Create("Timer");
    SceneObject* panel = root->CreateChild("Panel");
    panel->SetActive(false);
    timer = root->AddComponent<TimeController>();
    timer->baseImage = panel->AddComponent<Image>();
    minutes = panel->CreateChild("Minutes")->AddComponent<Text>();
    seconds = panel->CreateChild("Seconds")->AddComponent<Text>();
    timer->minutesText = minutes;
    timer->secondsText = seconds;
    timer->OnTimeCountFinished.AddAuthored([this] { ++fired; });
    this->panel = panel;
    scene.Add(root);
    scene.Frame(0);
  }
  void TearDown() override { ResetAllSingletonSlotsForTests(); }

  Scene scene;
  TimeController* timer = nullptr;
  SceneObject* panel = nullptr;
  Text* minutes = nullptr;
  Text* seconds = nullptr;
  int fired = 0;
};

TEST_F(TimeControllerTest, DisplayTable) {
  struct Case {
    float remaining;
    const char* minutes;
    const char* seconds;
    Color colour;
    int fired;
  };
  const Case cases[] = {
      {125.7f, "02", "05", Color::White(), 0}, {59.9f, "00", "59", Color::White(), 0},
      {9.5f, "00", "09", Color::White(), 0},  // keeps its colour
      {5.9f, "00", "05", Color::Red(), 0},     {600, "010", "00", Color::White(), 0},
      {0, "00", "00", Color::Red(), 0},      // exactly zero has not run out
      {-0.5f, "00", "00", Color::Red(), 1},  // below zero: fires, shows zero
      {-3.5f, "00", "00", Color::Red(), 1},  // never a negative number
  };
  // The rows share one timer, so they also show that a new countdown drops the red of the row
  // before: 600 follows a red 5.9 and is white.
  for (const Case& c : cases) {
    fired = 0;
    // The extra quarter second is what the next frame takes away. For the row 0 the countdown
    // starts at 0.25 and lands exactly on zero, as 0.25 has an exact binary form.
    timer->StartCounting(c.remaining + 0.25f);
    scene.Frame(0.25);  // one counting frame brings it to the value
    EXPECT_EQ(minutes->text, c.minutes) << c.remaining;
    EXPECT_EQ(seconds->text, c.seconds) << c.remaining;
    EXPECT_EQ(minutes->color, c.colour) << c.remaining;
    EXPECT_EQ(seconds->color, c.colour) << c.remaining;
    EXPECT_EQ(fired, c.fired) << c.remaining;
    EXPECT_EQ(timer->shouldCount, c.fired == 0) << c.remaining;
  }
}

TEST_F(TimeControllerTest, RunsDownFiresOnceAndStaysRed) {
  timer->StartCounting(6.5f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(seconds->text, "");  // written by the first counting frame
  scene.Frame(0.25);
  EXPECT_EQ(seconds->text, "06");
  EXPECT_EQ(seconds->color, Color::White());
  for (int i = 0; i < 4; ++i)
    scene.Frame(0.25);  // 5.25 left
  EXPECT_EQ(seconds->text, "05");
  EXPECT_EQ(seconds->color, Color::Red());
  // 21 quarters are 5.25, the time left; quarters add up without rounding, so this reaches exact
  // zero and the next frame is the first one below it.
  for (int i = 0; i < 21; ++i)
    scene.Frame(0.25);  // exactly 0 left
  EXPECT_FLOAT_EQ(timer->currentTime, 0);
  EXPECT_EQ(fired, 0);
  scene.Frame(0.25);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->shouldCount);
  for (int i = 0; i < 8; ++i)
    scene.Frame(0.25);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(minutes->color, Color::Red());

  timer->StartCounting(30);  // the next countdown starts white
  EXPECT_EQ(minutes->color, Color::White());
  EXPECT_EQ(seconds->color, Color::White());
}

TEST_F(TimeControllerTest, ZeroLengthHidesThePanelAndNeverFires) {
  timer->StartCounting(10);
  // Replaces a running countdown. The 60 frames below cover 15 seconds, so the earlier 10 would
  // have run out had it survived.
  timer->StartCounting(0);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(timer->shouldCount);
  for (int i = 0; i < 60; ++i)
    scene.Frame(0.25);
  EXPECT_EQ(fired, 0);
}

TEST_F(TimeControllerTest, GameIsDoneFreezesTheDisplay) {
  timer->StartCounting(7.2f);
  scene.Frame(0.1);
  EXPECT_EQ(seconds->text, "07");
  timer->GameIsDone();
  // Ten more seconds, longer than the 7.1 left, so a timer still counting would have changed the
  // text and fired.
  for (int i = 0; i < 40; ++i)
    scene.Frame(0.25);
  EXPECT_EQ(minutes->text, "00");
  EXPECT_EQ(seconds->text, "07");
  EXPECT_EQ(seconds->color, Color::White());
  EXPECT_EQ(fired, 0);
}

// 100 - 0.25 = 99.75 shows as 01 and 39. Had the 2.75 left over been added, the seconds would read
// 42.
TEST_F(TimeControllerTest, StartingAgainRestartsFromTheNewLength) {
  timer->StartCounting(3);
  scene.Frame(0.25);
  timer->StartCounting(100);
  scene.Frame(0.25);
  EXPECT_EQ(minutes->text, "01");
  EXPECT_EQ(seconds->text, "39");
}

}  // namespace
}  // namespace tb
