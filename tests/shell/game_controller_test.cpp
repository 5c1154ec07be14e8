// The screen flow: starting games from templates, wins, the one-time locked notice and story end.
#include <gtest/gtest.h>

#include "engine/platform/vibration.h"
#include "engine/ui/toggle.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"
#include "tests/shell/story_goal.h"

namespace tb {
namespace {

// Plays whole runs against a GameController in a test-built ShellScene and checks the screens
// shown, the counts, the stored prefs, the music and the countdown. A run goes through SetType,
// SetDif (which brings up the game), StartTimer, then OnWin or OnFail, and ends with CloseGame or
// BackToMain. The tests run one frame on a new scene before the first of these calls. Layers turns
// the visible canvases into one string, so a single comparison also catches a screen that should
// have been closed. Saved state lives in the folder a scene is built on, so scenes sharing a
// folder act as successive launches of one installation.
class GameControllerTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

// Which of the seven layers are showing, in a fixed order, for compact comparisons.
std::string Layers(const ShellScene& s) {
  std::string out;
  // The separator goes in only once something is listed: Main and Locked together give "Main
  // Locked", and no visible layer gives an empty string.
  auto add = [&](const char* name, bool on) {
    if (on)
      out += std::string(out.empty() ? "" : " ") + name;
  };
  add("Main", s.mainCanvas->ActiveSelf());
  add("Difficulty", s.difficultyCanvas->ActiveSelf());
  add("Game", s.gameCanvas->ActiveSelf());
  add("Win", s.winCanvas->ActiveSelf());
  add("Fail", s.failCanvas->ActiveSelf());
  add("Locked", s.lockedCanvas->ActiveSelf());
  // This layer is shown and hidden by its rendering flag, not by its active state, so ActiveSelf
  // would not tell whether it is visible.
  add("StoryEnd", s.storyEndCanvas->RenderingEnabled());
  return out;
}

TEST_F(GameControllerTest, GameRunGoesThroughTheScreensAndCountsTheWin) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  EXPECT_EQ(s.gc->CurrentDifficulty(), DifficultyType{0});
  EXPECT_TRUE(s.music->IsPlaying());  // menu music from the start
  EXPECT_EQ(s.music->clip, s.menuClip);

  s.gc->SetType(GameType::Decrypter);
  EXPECT_EQ(Layers(s), "Difficulty");
  s.gc->SetDif(DifficultyType::Hard);
  EXPECT_EQ(Layers(s), "Game");
  EXPECT_FALSE(s.music->IsPlaying());
  ASSERT_NE(s.CurrentGame(), nullptr);
  EXPECT_EQ(s.CurrentGame()->GetComponent<GameMarker>()->templateName, "G4a");
  EXPECT_EQ(s.gc->CurrentDifficulty(), DifficultyType::Hard);

  s.gc->StartTimer();
  EXPECT_TRUE(s.timer->shouldCount);
  EXPECT_FLOAT_EQ(s.timer->currentTime, 120);
  s.gc->OnWin();
  EXPECT_EQ(Layers(s), "Win");
  EXPECT_FALSE(s.timer->shouldCount);
  // The three counts are relax, hard and impossible, in the order of the JSON below, so one Hard
  // win is {0, 1, 0}.
  EXPECT_EQ(s.records[4]->difficultyCounts, (GameData::DifCounts{0, 1, 0}));
  EXPECT_EQ(s.save->PlayCount(), 1);
  // The win is already stored at OnWin, while the game is still open; leaving the game is not what
  // saves it.
  EXPECT_EQ(s.prefs->GetString("Decrypter"),
            R"({"relaxCount":0,"hardCount":1,"impossibleCount":0})");
  EXPECT_EQ(s.prefs->GetInt("playCount"), 1);
  EXPECT_EQ(s.progressText->text, ProgressLine(1));
  EXPECT_TRUE(s.CurrentGame() != nullptr && s.gc->currentGame.IsAlive());  // stays until left

  // Copied before closing, so the test can still ask about this particular object once the
  // controller has let go of it.
  const Ref<SceneObject> game = s.gc->currentGame;
  s.gc->CloseGame();
  s.FirstFrame();
  EXPECT_EQ(Layers(s), "Main");
  EXPECT_FALSE(game.IsAlive());
  EXPECT_TRUE(s.music->IsPlaying());

  // The same game again takes its next variant.
  s.gc->SetType(GameType::Decrypter);
  // Another difficulty than the first run, yet the variant still moves on from G4a to G4b.
  s.gc->SetDif(DifficultyType::Relax);
  EXPECT_EQ(s.CurrentGame()->GetComponent<GameMarker>()->templateName, "G4b");
}

TEST_F(GameControllerTest, ARunHasOneResultWhateverComesAfterIt) {
  // A win and a time-up can land in the same frame, in either order; a game may also report again
  // after the player has left. The first report decides the run.
  struct Case {
    const char* name;
    // Played in order after StartTimer; a word other than the first three ends up in BackToMain.
    std::vector<std::string> steps;  // "win", "fail", "close", "back"
    const char* layers;
    int32_t playCount;
  };
  // The two ways of leaving end on different screens: CloseGame goes to the menu, while the first
  // BackToMain in a new folder shows the locked notice.
  const std::vector<Case> cases = {
      {"win then win", {"win", "win"}, "Win", 1},
      {"win then time-up", {"win", "fail"}, "Win", 1},
      {"time-up then win", {"fail", "win"}, "Fail", 0},
      {"time-up then time-up", {"fail", "fail"}, "Fail", 0},
      {"win after leaving", {"close", "win"}, "Main", 0},
      {"time-up after leaving", {"back", "fail"}, "Locked", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, so a win saved by one does not add to the totals of the next.
    TempFolder fresh;
    ShellScene s(fresh.Path());
    s.FirstFrame();
    s.gc->SetType(GameType::Memory);
    s.gc->SetDif(DifficultyType::Impossible);
    s.gc->StartTimer();
    EXPECT_FALSE(s.gc->RunIsOver());
    for (const std::string& step : c.steps) {
      if (step == "win")
        s.gc->OnWin();
      else if (step == "fail")
        s.gc->OnFail();
      else if (step == "close")
        s.gc->CloseGame();
      else
        s.gc->BackToMain();
    }
    // Leaving without a result also ends the run, which is why the reports after "close" and
    // "back" change nothing.
    EXPECT_TRUE(s.gc->RunIsOver());
    EXPECT_EQ(Layers(s), c.layers);
    EXPECT_EQ(s.save->PlayCount(), c.playCount);
    // The one run is Memory on Impossible, so this count must equal the play count: 1 after a win,
    // 0 otherwise.
    EXPECT_EQ(s.records[1]->difficultyCounts.impossibleCount, c.playCount);
    EXPECT_FALSE(s.timer->shouldCount);
  }
}

TEST_F(GameControllerTest, AResultBuzzesThePhoneOnceUnlessTheSoundIsMuted) {
  struct Case {
    const char* name;
    bool muted;
    std::vector<std::string> steps;  // "win", "fail"
    std::vector<VibrationPattern> buzzes;
  };
  const std::vector<Case> cases = {
      {"win", false, {"win"}, {GameController::kWinVibration}},
      {"fail", false, {"fail"}, {GameController::kFailVibration}},
      {"win then time-up", false, {"win", "fail"}, {GameController::kWinVibration}},
      {"muted win", true, {"win"}, {}},
      {"muted fail", true, {"fail"}, {}},
  };
  std::vector<VibrationPattern> buzzes;
  // Replaces the vibration output with a recorder. Comparing the whole list later checks both
  // which pattern was sent and that it was sent once.
  SetVibrationOutput([&](const VibrationPattern& p) { buzzes.push_back(p); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buzzes.clear();
    TempFolder fresh;
    ShellScene s(fresh.Path());
    s.FirstFrame();
    // Muting goes through the toggle, and the same switch that silences the sound has to hold back
    // the buzz.
    s.muteToggle->SetIsOn(c.muted);
    s.gc->SetType(GameType::Memory);
    s.gc->SetDif(DifficultyType::Hard);
    s.gc->StartTimer();
    for (const std::string& step : c.steps) {
      if (step == "win")
        s.gc->OnWin();
      else
        s.gc->OnFail();
    }
    EXPECT_EQ(buzzes, c.buzzes);
  }
  // The recorder refers to the local list, so it must be removed before the list goes out of
  // scope; a later buzz would write to a destroyed vector.
  SetVibrationOutput(nullptr);
}

// A game's win report from the step a test picks: a physics step, which runs before the frame's
// updates (a ball reaching the exit), or a routine resumed after them (a slide that ends).
class WinReporter : public Component {
 public:
  enum class When { PhysicsStep, AfterUpdates };
  When when = When::PhysicsStep;
  // Allows one report. The test sets it just before the frame it cares about and reads it
  // afterwards to see that the report really went out.
  bool armed = false;
  void Start() override { StartRoutine(AfterEachUpdate()); }
  void FixedUpdate() override {
    if (when == When::PhysicsStep)
      Report();
  }

 private:
  // Waits before its first check, so it cannot report in the frame that starts it. It looks at
  // `when` on each pass, so the test may set that after adding the component.
  Routine AfterEachUpdate() {
    for (;;) {
      co_await NextFrame{};
      if (when == When::AfterUpdates)
        Report();
    }
  }
  void Report() {
    if (!armed)
      return;
    // Cleared before the call, so the second physics step of the same frame does not report again.
    armed = false;
    if (GameController* gc = GameController::Instance())
      gc->OnWin();
  }
};

TEST_F(GameControllerTest, AWinAndTheTimeUpInOneFrameGiveOneResultInEitherOrder) {
  struct Case {
    const char* name;
    WinReporter::When when;
    const char* layers;
    int32_t playCount;
    // Null means that no report is ignored in this case.
    const char* ignoredLine;  // the late report's information line, if one comes
  };
  const Case cases[] = {
      // The win stops the countdown before the countdown's own step: no time-up follows.
      {"win first", WinReporter::When::PhysicsStep, "Win", 1, nullptr},
      {"time-up first", WinReporter::When::AfterUpdates, "Fail", 0,
       "OnWin ignored: this game is already failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder fresh;
    ShellScene s(fresh.Path());
    // Joins the countdown to the controller; without this binding the time would run out and no
    // fail would be reported.
    s.timer->OnTimeCountFinished.AddAuthored(s.gc, &GameController::OnFail);  // as authored
    s.FirstFrame();
    s.gc->SetType(GameType::Memory);
    s.gc->SetDif(DifficultyType::Hard);
    s.gc->StartTimer();
    auto* reporter = s.CurrentGame()->AddComponent<WinReporter>();
    reporter->when = c.when;
    // The routine must already be waiting when the reporter is armed, or the late win would miss
    // the frame under test.
    s.FirstFrame();  // the reporter's Start
    ASSERT_TRUE(s.timer->shouldCount);

    LogCapture log;
    // With 0.01 left, a frame of 0.05 is enough to run out. In the first case the physics step
    // wins and stops the countdown before its update; in the second the update fails the run and
    // the routine's win comes too late.
    s.timer->currentTime = 0.01f;  // runs out in the next frame
    reporter->armed = true;
    s.scene->Frame(0.05);  // two physics steps, then the updates, then the routines
    EXPECT_FALSE(reporter->armed) << "the win was reported in this frame";
    EXPECT_EQ(Layers(s), c.layers);
    EXPECT_EQ(s.save->PlayCount(), c.playCount);
    EXPECT_EQ(s.records[1]->difficultyCounts.hardCount, c.playCount);
    EXPECT_EQ(s.prefs->GetInt("playCount"), c.playCount);
    EXPECT_FALSE(s.timer->shouldCount);
    int ignored = 0;
    for (const auto& line : log.Lines()) {
      if (line.text.find("ignored") == std::string::npos)
        continue;
      ++ignored;
      EXPECT_EQ(line.level, LogLevel::Info);
      // When no line is expected the comparison is with an empty string, so an unexpected one
      // fails here and is printed.
      EXPECT_EQ(line.text, c.ignoredLine ? c.ignoredLine : "");
    }
    EXPECT_EQ(ignored, c.ignoredLine ? 1 : 0);

    // Leaving ends the run; a report arriving after that is ignored as well.
    s.gc->CloseGame();
    s.gc->OnWin();
    s.gc->OnFail();
    EXPECT_EQ(Layers(s), "Main");
    EXPECT_EQ(s.save->PlayCount(), c.playCount);
  }
}

// One result per run does not mean one per game: starting the same game again opens a new run, and
// its win raises the counts from 1 to 2.
TEST_F(GameControllerTest, ANewRunCanBeWonAgain) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  s.Win(GameType::Memory, DifficultyType::Impossible);
  s.gc->CloseGame();
  s.Win(GameType::Memory, DifficultyType::Impossible);
  EXPECT_EQ(s.records[1]->difficultyCounts.impossibleCount, 2);
  EXPECT_EQ(s.save->PlayCount(), 2);
  EXPECT_EQ(s.prefs->GetInt("playCount"), 2);
  EXPECT_EQ(s.progressText->text, ProgressLine(1));  // one game, won twice
}

// A fail leaves the play count at 0, as only wins are counted.
TEST_F(GameControllerTest, FailShowsTheFailScreenAndStopsTheCountdown) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  s.gc->SetType(GameType::Demo);
  s.gc->SetDif(DifficultyType::Impossible);
  s.gc->StartTimer();
  s.gc->OnFail();
  EXPECT_EQ(Layers(s), "Fail");
  EXPECT_FALSE(s.timer->shouldCount);
  EXPECT_EQ(s.save->PlayCount(), 0);
}

TEST_F(GameControllerTest, FirstReturnShowsTheLockedNoticeOncePerInstallation) {
  {
    ShellScene s(folder.Path());
    s.FirstFrame();
    EXPECT_TRUE(s.gc->firstStart);
    s.Win(GameType::Memory, DifficultyType::Relax);
    s.gc->BackToMain();
    EXPECT_EQ(Layers(s), "Locked");
    // The exact key matters: a flag saved under one spelling is not found under another, and the
    // notice would come back on installations that have already seen it.
    EXPECT_EQ(s.prefs->GetInt("fistStartPrefs", -1), 1);
    EXPECT_FALSE(s.gc->firstStart);

    s.lockedCanvas->SetActive(false);  // authored content closes the notice
    s.Win(GameType::Memory, DifficultyType::Relax);
    s.gc->BackToMain();
    EXPECT_EQ(Layers(s), "Main");
  }
  // The first scene is gone by now, so what this one knows of earlier runs can only come from the
  // folder.
  ShellScene later(folder.Path());  // a later run: the flag is stored
  later.FirstFrame();
  EXPECT_FALSE(later.gc->firstStart);
  later.gc->SetType(GameType::Memory);
  later.gc->SetDif(DifficultyType::Hard);
  later.gc->StartTimer();
  const Ref<SceneObject> game = later.gc->currentGame;
  EXPECT_FALSE(later.music->IsPlaying());
  later.gc->BackToMain();  // left mid-game: countdown stopped, game gone, menu music back
  EXPECT_EQ(Layers(later), "Main");
  EXPECT_FALSE(later.timer->shouldCount);
  EXPECT_TRUE(later.music->IsPlaying());
  later.FirstFrame();
  EXPECT_FALSE(game.IsAlive());
}

// Wins every counted game, leaving each with `leave`.
void WinAllCounted(ShellScene& s, void (GameController::*leave)()) {
  // `leave` is a pointer to a member, so the same loop can go through CloseGame, which shows no
  // notice, or BackToMain, which may.
  for (GameType type : CountedGameTypes()) {
    s.Win(type, DifficultyType::Relax);
    (s.gc->*leave)();
    s.mainCanvas->SetActive(false);  // as if on some other screen: Layers shows what was opened
    s.lockedCanvas->SetActive(false);
  }
}

TEST_F(GameControllerTest, StoryEndIsShownOnceAfterTheLastCountedWin) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  // This run is left without a win. If the notice were still pending, the first BackToMain in the
  // loop would show "Locked" instead of "Main".
  s.gc->SetType(GameType::Wheel);
  s.gc->SetDif(DifficultyType::Relax);
  s.gc->BackToMain();  // uses up the first-start notice
  s.lockedCanvas->SetActive(false);

  const std::vector<GameType> counted = CountedGameTypes();
  // Stops one short of the last counted game, so each return in the loop must still find the story
  // unfinished.
  for (size_t i = 0; i + 1 < counted.size(); ++i) {
    s.Win(counted[i], DifficultyType::Hard);
    s.gc->BackToMain();
    EXPECT_EQ(Layers(s), "Main") << i;
  }
  s.Win(counted.back(), DifficultyType::Hard);
  EXPECT_TRUE(s.progress->Finished());
  s.gc->BackToMain();
  EXPECT_EQ(Layers(s), "StoryEnd");
  EXPECT_EQ(s.prefs->GetInt("storyEnd", -1), 1);

  s.storyEndCanvas->SetRenderingEnabled(false);
  // The story is still finished, but the stored flag keeps a further win from opening the end
  // screen again.
  s.Win(counted.back(), DifficultyType::Hard);
  s.gc->BackToMain();
  EXPECT_EQ(Layers(s), "Main");
}

TEST_F(GameControllerTest, StoryEndWaitsForTheLockedNoticeWhenEveryGameWasClosed) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  // Finishes the story without a single BackToMain, so both notices are still due afterwards.
  WinAllCounted(s, &GameController::CloseGame);
  EXPECT_TRUE(s.progress->Finished());
  EXPECT_FALSE(s.prefs->HasKey("storyEnd"));  // CloseGame never writes a flag
  EXPECT_FALSE(s.prefs->HasKey("fistStartPrefs"));

  s.gc->SetType(GameType::Wheel);
  s.gc->SetDif(DifficultyType::Relax);
  s.gc->CloseGame();
  EXPECT_EQ(Layers(s), "Main");  // CloseGame after the last counted win: still the menu
  s.mainCanvas->SetActive(false);

  // BackToMain shows one notice at a time: the locked one on this return, the story end on the
  // next. No further win is needed, as progress is already complete.
  s.gc->SetType(GameType::Wheel);
  s.gc->SetDif(DifficultyType::Relax);
  s.gc->BackToMain();
  EXPECT_EQ(Layers(s), "Locked");
  s.lockedCanvas->SetActive(false);

  s.gc->SetType(GameType::Wheel);
  s.gc->SetDif(DifficultyType::Relax);
  s.gc->BackToMain();
  EXPECT_EQ(Layers(s), "StoryEnd");
  EXPECT_TRUE(s.prefs->HasKey("storyEnd"));
}

TEST_F(GameControllerTest, MissingTemplateGoesBackToTheMenu) {
  ShellScene s(folder.Path());
  // Record 3 belongs to RoadRepair. Its only variant now names a template that does not exist, so
  // SetDif has nothing to create.
  s.records[3]->name = {"NoSuchGame"};
  s.FirstFrame();
  LogCapture log;
  s.gc->SetType(GameType::RoadRepair);
  s.gc->SetDif(DifficultyType::Hard);
  EXPECT_EQ(Layers(s), "Main");
  EXPECT_EQ(s.CurrentGame(), nullptr);
  EXPECT_TRUE(s.music->IsPlaying());
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("NoSuchGame"), std::string::npos);
  // Nothing is checked after this frame; it only has to run through with no game in place.
  s.FirstFrame();
}

TEST_F(GameControllerTest, StartTimerUsesTheChosenLength) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  struct Case {
    int difficulty;
    bool counting;
    float length;
  };
  // Values 0 and 1 have no countdown and keep the panel hidden; 2 counts from 120 and 3 from 60.
  // The zero lengths are never compared.
  const Case cases[] = {{0, false, 0}, {1, false, 0}, {2, true, 120}, {3, true, 60}};
  for (const Case& c : cases) {
    s.gc->SetType(GameType::Slider);
    s.gc->SetDif(static_cast<DifficultyType>(c.difficulty));
    s.gc->StartTimer();
    EXPECT_EQ(s.timer->shouldCount, c.counting) << c.difficulty;
    EXPECT_EQ(s.timerPanel->GameObject()->ActiveSelf(), c.counting) << c.difficulty;
    if (c.counting) {
      EXPECT_FLOAT_EQ(s.timer->currentTime, c.length);
    }
    // Ends the run, so the next row starts from the menu in the same scene.
    s.gc->CloseGame();
  }
}

TEST_F(GameControllerTest, ExitEndsTheApp) {
  ShellScene s(folder.Path());
  s.FirstFrame();
  EXPECT_FALSE(s.scene->QuitRequested());
  // Exit only raises a request on the scene, so the test keeps running and can read it.
  s.gc->Exit();
  EXPECT_TRUE(s.scene->QuitRequested());
}

}  // namespace
}  // namespace tb
