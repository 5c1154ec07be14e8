// A game's level rotation: its levels numbered across its templates, the saved place of the next
// start read on its own, and the flow controller taking the next level at each start, across a
// restart and past a template that cannot be built.
#include "shell/level_rotation.h"

#include <gtest/gtest.h>

#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

std::shared_ptr<SceneObject> Marked(const std::string& name) {
  auto o = SceneObject::Create(name);
  o->AddComponent<GameMarker>()->templateName = name;
  return o;
}

TEST(LevelRotationTest, NumbersTheLevelsOfTheRegisteredTemplatesInTheRecordsOrder) {
  Scene scene;
  GameData data;
  data.name = {"One", "Three", "Missing", "Two"};
  for (const char* n : {"One", "Three", "Two"})
    scene.RegisterTemplate(n, [n](Scene&) { return Marked(n); });
  TemplateLevels::Record(scene, "Three", 3);
  TemplateLevels::Record(scene, "Two", 2);  // "One" records nothing: one level

  const LevelRotation rotation(data, scene);
  ASSERT_EQ(rotation.Count(), 6);
  const std::vector<std::string> expected = {"One", "Three", "Three", "Three", "Two", "Two"};
  for (int place = 0; place < 6; ++place) {
    const LevelRotation::Slot* slot = rotation.SlotOf(place);
    ASSERT_NE(slot, nullptr) << place;
    EXPECT_EQ(slot->templateName, expected[static_cast<size_t>(place)]) << place;
  }
  EXPECT_EQ(rotation.SlotOf(4)->nameIndex, 3u);  // the unregistered name keeps its index
  EXPECT_EQ(rotation.SlotOf(-1), nullptr);
  EXPECT_EQ(rotation.SlotOf(6), nullptr);
  EXPECT_EQ(rotation.NextSlotStart(*rotation.SlotOf(0)), 1);
  EXPECT_EQ(rotation.NextSlotStart(*rotation.SlotOf(2)), 4);
  EXPECT_EQ(rotation.NextSlotStart(*rotation.SlotOf(5)), 0);
}

TEST(LevelRotationTest, ADamagedSavedPlaceGivesTheFirstLevelWithOneLine) {
  TempFolder folder;
  struct Case {
    const char* what;
    void (*store)(Prefs&);
    int place;
    bool logged;
  };
  const Case cases[] = {
      {"nothing saved", [](Prefs&) {}, 0, false},
      {"a good place", [](Prefs& p) { p.SetInt("level.Slider", 4); }, 4, false},
      {"the last level", [](Prefs& p) { p.SetInt("level.Slider", 5); }, 5, false},
      {"a text", [](Prefs& p) { p.SetString("level.Slider", "4"); }, 0, true},
      {"negative", [](Prefs& p) { p.SetInt("level.Slider", -1); }, 0, true},
      {"the level count", [](Prefs& p) { p.SetInt("level.Slider", 6); }, 0, true},
      {"far beyond", [](Prefs& p) { p.SetInt("level.Slider", 999); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs store(folder.Path());
    store.DeleteAll();
    store.SetInt("level.Wheel", 9);  // another game's place, not read here
    c.store(store);
    LogCapture log;
    EXPECT_EQ(LevelRotation::ReadPlace(store, GameType::Slider, 6), c.place);
    ASSERT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_NE(log.Lines()[0].text.find("\"level.Slider\""), std::string::npos);
    }
  }
}

class LevelRotationFlowTest : public ::testing::Test {
 protected:
  TempFolder folder;

  // The slider's record plays "Pair" (two levels) and "Single"; `buildPair` false makes "Pair"
  // fail to build.
  static void Arrange(ShellScene& s, bool buildPair = true) {
    GameData& slider = *s.records[static_cast<size_t>(GameType::Slider)];
    slider.name = {"Pair", "Single"};
    s.scene->RegisterTemplate("Pair", [buildPair](Scene&) {
      return buildPair ? Marked("Pair") : std::shared_ptr<SceneObject>();
    });
    s.scene->RegisterTemplate("Single", [](Scene&) { return Marked("Single"); });
    TemplateLevels::Record(*s.scene, "Pair", 2);
  }

  // One start: the template built, the run's level and its place inside the template.
  static std::string Start(ShellScene& s) {
    s.gc->SetType(GameType::Slider);
    s.gc->SetDif(DifficultyType::Relax);
    const SceneObject* game = s.CurrentGame();
    const GameController::RunLevel level = s.gc->CurrentLevel();
    std::string out = (game ? game->Name() : std::string("none")) + " " +
                      std::to_string(level.number) + "/" + std::to_string(level.count) + "@" +
                      std::to_string(level.inTemplate) + " in " +
                      std::to_string(GameController::LevelInTemplate(level.templateLevels));
    s.gc->BackToMain();
    s.FirstFrame();
    return out;
  }
};

TEST_F(LevelRotationFlowTest, EachStartTakesTheNextLevelAcrossRestartsAndWrapsAround) {
  {
    ShellScene s(folder.Path());
    Arrange(s);
    s.FirstFrame();
    EXPECT_EQ(Start(s), "Pair 1/3@0 in 0");
    EXPECT_EQ(s.prefs->GetInt("level.Slider", -1), 1);
  }
  {
    ShellScene s(folder.Path());  // a restart: the place comes from the store
    Arrange(s);
    s.FirstFrame();
    EXPECT_EQ(Start(s), "Pair 2/3@1 in 1");
    EXPECT_EQ(Start(s), "Single 3/3@0 in 0");
    EXPECT_EQ(s.prefs->GetInt("level.Slider", -1), 0);
    EXPECT_EQ(Start(s), "Pair 1/3@0 in 0");
    // Outside a run nothing is named: the caption has no level to show.
    EXPECT_EQ(s.gc->CurrentLevel().number, 0);
  }
}

TEST_F(LevelRotationFlowTest, ATemplateThatCannotBeBuiltIsPassedOverToTheNextOnesFirstLevel) {
  ShellScene s(folder.Path());
  Arrange(s, false);
  s.prefs->SetInt("level.Slider", 1);  // the second level of "Pair"
  s.FirstFrame();
  EXPECT_EQ(Start(s), "Single 3/3@0 in 0");
  EXPECT_EQ(s.prefs->GetInt("level.Slider", -1), 0);
  EXPECT_EQ(Start(s), "Single 3/3@0 in 0");
}

}  // namespace
}  // namespace tb
