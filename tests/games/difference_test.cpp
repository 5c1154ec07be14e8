// Difference conveyor: the tap rules, the level data, the rows' motion and the game played
// through UI taps in the whole shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/difference/difference_content.h"
#include "content/difference/difference_levels.h"
#include "content/difference/picture_change.h"
#include "content/kit/level_templates.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/render/sprite_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "games/difference/diff_controller.h"
#include "games/difference/diff_image.h"
#include "games/difference/diff_item.h"
#include "games/difference/diff_progress.h"
#include "games/difference/diff_rules.h"
#include "tests/engine/temp_folder.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using difference::TapOutcome;

// ---- rules -------------------------------------------------------------------------------------

TEST(DifferenceRules, CorrectTapsLoadTheNextPairUntilTheThirdWinsAWrongTapAlwaysFails) {
  struct Case {
    int answered;
    bool isOn;
    TapOutcome outcome;
  };
  const Case cases[] = {
      {1, true, TapOutcome::NextPair}, {2, true, TapOutcome::NextPair},
      {3, true, TapOutcome::Win},      {1, false, TapOutcome::Fail},
      {3, false, TapOutcome::Fail},    {2, false, TapOutcome::Fail},
  };
  for (const Case& c : cases)
    EXPECT_EQ(difference::AnswerTap(c.answered, c.isOn), c.outcome) << c.answered << " " << c.isOn;
  EXPECT_EQ(difference::NextPairIndex(0, 8), 1);
  EXPECT_EQ(difference::NextPairIndex(7, 8), 0);
  EXPECT_EQ(difference::NextPairIndex(0, 1), 0);
}

TEST(DifferenceRules, ACopyWrapsOnceNearerTheEndThanTheRespawnPoint) {
  const Vec2 end{300, 0}, respawn{200, 0};  // the wrapping point is x = 250
  EXPECT_FALSE(difference::PassedWrapPoint({249, 0}, end, respawn));
  EXPECT_FALSE(difference::PassedWrapPoint({250, 0}, end, respawn));  // equal: not yet
  EXPECT_TRUE(difference::PassedWrapPoint({251, 0}, end, respawn));
  EXPECT_TRUE(difference::PassedWrapPoint({400, 30}, end, respawn));
  EXPECT_FALSE(difference::PassedWrapPoint({-500, 0}, end, respawn));
}

// ---- level data --------------------------------------------------------------------------------

TEST(DifferenceLevels, ShippedContentHasThirtyPairsAndThreeRowsOfDifferentSpeedsBothWays) {
  const DifferenceLevels levels = LoadDifferenceLevels(DifferenceLevelsPath());
  EXPECT_GE(levels.pairs.size(), 30u);
  ASSERT_GE(levels.rows.size(), 3u);
  std::set<float> speeds;
  bool right = false, left = false;
  for (const DifferenceRow& r : levels.rows) {
    speeds.insert(std::abs(r.speed));
    right |= r.speed > 0;
    left |= r.speed < 0;
  }
  EXPECT_EQ(speeds.size(), levels.rows.size()) << "every row has its own pace";
  EXPECT_TRUE(right && left);
  std::set<std::string> sprites;
  for (const DifferencePair& p : levels.pairs) {
    EXPECT_TRUE(sprites.insert(p.normal).second) << p.name;
    EXPECT_TRUE(sprites.insert(p.wrong).second) << p.name;
  }
}

TEST(DifferenceLevels, EveryFieldIsChecked) {
  const std::string pair =
      R"({"name": "a", "normal": "n", "wrong": "w", "change": "the hat is missing"})";
  const std::string row = R"({"speed": 80})";
  auto file = [](const std::string& top, const std::string& pairs, const std::string& rows) {
    return "{" + top + R"("pairs": [)" + pairs + R"(], "rows": [)" + rows + "]}";
  };
  const std::string good = R"("pictureSize": 240, "spacing": 280, )";
  struct Case {
    std::string text, mentions;
  };
  const Case cases[] = {
      {file(R"("spacing": 280, )", pair, row), "pictureSize"},
      {file(R"("pictureSize": 60, "spacing": 80, )", pair, row), "pictureSize"},
      {file(R"("pictureSize": 240, "spacing": 240, )", pair, row), "spacing"},
      {file(R"("pictureSize": 240, "spacing": 500, )", pair, row), "spacing"},
      {file(good + R"("colour": 1, )", pair, row), "colour"},
      {file(good, "", row), "pairs"},
      {file(good, pair + "," + pair, row), "used twice"},
      {file(good, R"({"name": "b", "normal": "n", "wrong": "n", "change": "x"})", row),
       "nothing to find"},
      {file(good, R"({"name": "b", "normal": "", "wrong": "w", "change": "x"})", row), "pairs[0]"},
      {file(good, R"({"name": "b", "normal": "n", "wrong": "w", "change": ""})", row), "change"},
      {file(good, R"({"name": "b", "normal": "n", "wrong": "w"})", row), "pairs[0].change"},
      {file(good, pair, ""), "rows"},
      {file(good, pair, row + "," + row + "," + row + "," + row), "rows"},
      {file(good, pair, R"({"speed": 0})"), "rows[0]"},
      {file(good, pair, row + R"(, {"speed": -900})"), "rows[1]"},
      {file(good, pair, R"({"speed": 80, "y": 3})"), "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(TryLoad(
        [&] { ReadDifferenceLevels(AssetReader::FromText(c.text, "difference.json")); }, &error));
    EXPECT_NE(error.find("difference.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  EXPECT_TRUE(
      TryLoad([&] { ReadDifferenceLevels(AssetReader::FromText(file(good, pair, row), "d.json")); },
              nullptr));
}

// A pair given by a change: the odd picture is made as the file loads, and what cannot be made
// is named by its field and the picture's file.
TEST(DifferenceLevels, APairGivenByAChangeIsMadeAsItLoadsOrNamesWhatCannotBeMade) {
  TempFolder folder;
  WriteBytes(folder / "n.svg",
             R"(<svg width="120" height="120"><rect id="hat" width="40" height="30"/></svg>)");
  auto file = [](const std::string& pair) {
    return R"({"pictureSize": 240, "spacing": 280, "pairs": [)" + pair +
           R"(], "rows": [{"speed": 80}]})";
  };
  auto odd = [](const std::string& change, const std::string& normal = "n") {
    return R"({"name": "a", "normal": ")" + normal + R"(", "odd": )" + change +
           R"(, "change": "the hat is missing"})";
  };
  auto read = [&](const std::string& text) {
    return ReadDifferenceLevels(AssetReader::FromText(text, "difference.json"), folder.Path());
  };
  const DifferenceLevels good = read(file(odd(R"({"part": "hat", "remove": true})")));
  ASSERT_EQ(good.pairs.size(), 1u);
  EXPECT_EQ(good.pairs[0].wrong, "n_odd");
  EXPECT_EQ(good.pairs[0].oddSvg, R"(<svg width="120" height="120"></svg>)");

  struct Case {
    std::string text;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {file(R"({"name": "a", "normal": "n", "wrong": "w", "odd": {"part": "hat", "remove": true},
                "change": "x"})"),
       {"pairs[0]", "either"}},
      {file(R"({"name": "a", "normal": "n", "change": "x"})"), {"pairs[0]", "either"}},
      {file(odd(R"({"part": "hat", "remove": true, "move": [1, 0]})")), {"exactly one"}},
      {file(odd(R"({"part": "hat", "remove": false})")), {"pairs[0].odd.remove"}},
      {file(odd(R"({"part": "hat", "recolour": ["#000000"]})")), {"pairs[0].odd.recolour"}},
      {file(odd(R"({"part": "hat", "move": [0, 0]})")), {"pairs[0].odd.move"}},
      {file(odd(R"({"part": "hat", "swap": "hat"})")), {"pairs[0].odd.swap"}},
      {file(odd(R"({"part": "", "remove": true})")), {"pairs[0].odd.part"}},
      {file(odd(R"({"part": "hat", "remove": true, "colour": 1})")), {"colour"}},
      {file(odd(R"({"part": "cap", "remove": true})")), {"pairs[0].odd", "n.svg", "\"cap\""}},
      {file(odd(R"({"part": "hat", "remove": true})", "gone")), {"pairs[0].normal", "gone.svg"}},
      {file(
           odd(R"({"part": "hat", "remove": true})") + "," +
           R"({"name": "b", "normal": "n", "odd": {"part": "hat", "move": [0, 40]}, "change": "x"})"),
       {"pairs[1].odd", "another pair"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(TryLoad([&] { read(c.text); }, &error));
    EXPECT_NE(error.find("difference.json"), std::string::npos) << error;
    for (const std::string& m : c.mentions)
      EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

// ---- the pictures of a pair, as the level checker measures them --------------------------------

TEST(DifferencePictures, APairNeedsTwoReadablePicturesOfOneSizeWithOneVisibleChange) {
  TempFolder folder;
  auto svg = [&](const std::string& name, int size, const std::string& body) {
    WriteBytes(folder / (name + ".svg"),
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) +
                   "\" height=\"" + std::to_string(size) + "\">" + "<rect width=\"" +
                   std::to_string(size) + "\" height=\"" + std::to_string(size) +
                   "\" fill=\"#F4EFE3\"/>" + body + "</svg>");
  };
  const std::string hat = R"(<rect x="40" y="20" width="40" height="30" fill="#2B2F3A"/>)";
  const std::string dot = R"(<rect x="40" y="20" width="4" height="4" fill="#2B2F3A"/>)";
  const std::string faint = R"(<rect x="40" y="20" width="40" height="30" fill="#E8E3D7"/>)";
  svg("plain", 120, "");
  svg("plain_copy", 120, "");
  svg("hat", 120, hat);
  svg("dot", 120, dot);
  svg("faint", 120, faint);
  svg("big", 160, hat);
  svg("two_hats", 120, hat + R"(<rect x="40" y="80" width="40" height="30" fill="#2B2F3A"/>)");
  WriteBytes(folder / "broken.svg", "<svg");
  struct Case {
    const char* normal;
    const char* wrong;
    const char* mentions;  // empty: fit to ship
  };
  const Case cases[] = {
      {"plain", "hat", ""},
      {"plain", "plain_copy", "look the same"},
      {"plain", "faint", "look the same"},  // a shade nobody sees on a phone
      {"plain", "dot", "too small"},
      {"plain", "big", "differ in size"},
      {"plain", "gone", "gone.svg"},
      {"gone", "hat", "gone.svg"},
      {"plain", "broken", "broken.svg"},
      {"plain", "two_hats", "2 places"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.normal) + " / " + c.wrong);
    DifferencePair pair{"p", c.normal, c.wrong, "x", std::nullopt, ""};
    PictureChange change;
    const std::vector<std::string> problems = PairProblems(pair, folder.Path(), &change);
    if (std::string(c.mentions).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      EXPECT_EQ(change.changedPixels, 40 * 30);
      EXPECT_EQ(change.boxWidth, 40);
      EXPECT_EQ(change.boxHeight, 30);
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(c.mentions), std::string::npos) << problems.front();
  }
}

// A made odd picture is measured like a drawn one: a part hidden under another changes nothing
// to see, a part in two places is two changes, and only a moved part may show in two places
// (where it was and where it is).
TEST(DifferencePictures, AMadeOddPictureIsMeasuredLikeADrawnOne) {
  TempFolder folder;
  WriteBytes(folder / "pic.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">)"
             R"(<rect width="120" height="120" fill="#F4EFE3"/>)"
             R"(<rect id="under" x="40" y="60" width="30" height="20" fill="#6AB04C"/>)"
             R"(<rect x="30" y="55" width="50" height="30" fill="#4DA3E0"/>)"
             R"(<g id="ears"><rect x="4" y="90" width="30" height="26" fill="#E2574C"/>)"
             R"(<rect x="86" y="90" width="30" height="26" fill="#E2574C"/></g>)"
             R"(<rect id="hat" x="40" y="10" width="40" height="30" fill="#2B2F3A"/></svg>)");
  struct Case {
    const char* odd;
    const char* mentions;  // empty: fit to ship
    int changedPixels;
  };
  const Case cases[] = {
      {R"({"part": "hat", "remove": true})", "", 40 * 30},
      {R"({"part": "hat", "move": [0, 60]})", "", 2 * 40 * 30},
      {R"({"part": "under", "recolour": ["#6AB04C", "#F9CA24"]})", "look the same", 0},
      {R"({"part": "ears", "remove": true})", "2 places", 2 * 30 * 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.odd);
    const DifferenceLevels levels = ReadDifferenceLevels(
        AssetReader::FromText(R"({"pictureSize": 240, "spacing": 280, "pairs": [{"name": "p",
                                  "normal": "pic", "odd": )" +
                                  std::string(c.odd) +
                                  R"(, "change": "x"}], "rows": [{"speed": 80}]})",
                              "d.json"),
        folder.Path());
    PictureChange change;
    const std::vector<std::string> problems =
        PairProblems(levels.pairs.front(), folder.Path(), &change);
    EXPECT_EQ(change.changedPixels, c.changedPixels);
    if (std::string(c.mentions).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find(c.mentions), std::string::npos) << problems.front();
  }
}

// ---- a row on its own --------------------------------------------------------------------------

// One row of three copies 100 apart, markers as the layout would place them.
struct RowFixture {
  test::UiScene ui;
  DiffItem* row = nullptr;
  std::vector<SceneObject*> copies;

  explicit RowFixture(float speed, bool authorSpeed = true) {
    Canvas* canvas = ui.AddCanvas("Canvas");
    SceneObject* rowObject =
        ui.AddBox(canvas->GameObject(), "Row", {0.5f, 0.5f}, {0, 0}, {300, 80});
    row = rowObject->AddComponent<DiffItem>();
    if (authorSpeed)
      row->speed = speed;
    // A loop of 300: copies re-enter at one end and wrap half way between respawn and end.
    const float dir = speed < 0 ? -1.0f : 1.0f;
    row->startObject = ui.AddBox(rowObject, "Start", {0.5f, 0.5f}, {-150 * dir, 0}, {4, 4});
    row->endObject = ui.AddBox(rowObject, "End", {0.5f, 0.5f}, {200 * dir, 0}, {4, 4});
    row->respawnPos = ui.AddBox(rowObject, "Respawn", {0.5f, 0.5f}, {100 * dir, 0}, {4, 4});
    for (int k = 0; k < 3; ++k) {
      SceneObject* c = ui.AddBox(rowObject, "Copy" + std::to_string(k), {0.5f, 0.5f},
                                 {-100.0f + 100.0f * static_cast<float>(k), 0}, {80, 80});
      c->AddComponent<DiffImage>();
      row->Items.emplace_back(c);
      copies.push_back(c);
    }
    ui.scene.Frame(0);  // every Start: physics steps reach started components only
  }
  float X(int k) const {
    return copies[static_cast<size_t>(k)]->GetComponent<RectTransform>()->AnchoredPosition().x;
  }
  // One physics step exactly.
  void Step() { ui.scene.Frame(0.02); }
};

TEST(DifferenceRow, CopiesMoveAtTheRowsSpeedEveryPhysicsStepAndWrapInTheSameStep) {
  RowFixture f(500);  // 10 units a step
  const float before0 = f.X(0), before1 = f.X(1);
  f.Step();
  EXPECT_NEAR(f.X(0), before0 + 10, 1e-3);
  EXPECT_NEAR(f.X(1), before1 + 10, 1e-3);
  // The loop is 300 long: the last copy (at 110) passes x = 150 in its fifth step from here.
  for (int i = 0; i < 4; ++i)
    f.Step();
  EXPECT_NEAR(f.X(2), 150, 1e-3);  // on the wrapping point: not past it yet
  f.Step();
  EXPECT_NEAR(f.X(2), -150, 1e-3);  // re-entered at the start in the step it passed
  EXPECT_NEAR(f.X(0), -40, 1e-3);
}

TEST(DifferenceRow, ANegativeSpeedRunsTheOtherWayAndTheDefaultIsTen) {
  RowFixture left(-500);
  left.Step();
  EXPECT_NEAR(left.X(0), -110, 1e-3);
  for (int i = 0; i < 5; ++i)
    left.Step();
  EXPECT_NEAR(left.X(0), 150, 1e-3);  // wrapped to the start on the right

  RowFixture slow(0, false);
  EXPECT_FLOAT_EQ(slow.row->speed, 10);
  slow.Step();
  EXPECT_NEAR(slow.X(0), -100 + 0.2f, 1e-3);
}

TEST(DifferenceRow, SetPicturesDressesEveryCopyAndGivesOneTheDifference) {
  RowFixture f(100);
  std::set<int> chosen;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    Random::SeedGlobal(seed);
    f.row->SetPictures("good", "wrong");
    int wrong = 0;
    for (int k = 0; k < 3; ++k) {
      const bool on = f.copies[static_cast<size_t>(k)]->GetComponent<DiffImage>()->isOn;
      EXPECT_EQ(f.copies[static_cast<size_t>(k)]->GetComponent<Image>()->sprite,
                on ? "wrong" : "good");
      wrong += on;
    }
    EXPECT_EQ(wrong, 1);
    chosen.insert(f.row->WrongCopy());
  }
  EXPECT_EQ(chosen.size(), 3u) << "every copy can carry the difference";
  f.row->SetPictures("other");
  EXPECT_EQ(f.row->WrongCopy(), -1);
  for (SceneObject* c : f.copies)
    EXPECT_EQ(c->GetComponent<Image>()->sprite, "other");
}

// ---- the game in the shell ---------------------------------------------------------------------

class DifferenceTest : public ShellGameTest {
 protected:
  void Begin(int width = 1080, int height = 1920) { Begin("DifferenceGame", width, height); }
  void Begin(const std::string& level, int width = 1080, int height = 1920) {
    Scene& scene = OpenShell(GameType::Demo, level, Pieces::OnUi, width, height);
    RegisterDifferenceTemplates(scene);
    StartGame();
    game = DiffController::Instance();
    ASSERT_NE(game, nullptr);
    // A long clip keeps its source busy, so the effect pool shows every tap sound.
    tapClip = MakeClip("pop", 60);
    game->tapAudio = tapClip;
    Frame();  // the first pair
    ASSERT_GE(game->itemList.size(), 3u);
    reference = game->baseImage.Get();
    frame = game->baseBorder->GetComponent<RectTransform>();
  }

  std::vector<SceneObject*> Copies() const {
    std::vector<SceneObject*> out;
    for (const auto& row : game->itemList)
      for (const auto& c : row->Items)
        out.push_back(c.Get());
    return out;
  }
  static bool Upright(const Image* picture) {
    const float z = picture->GetTransform().EulerAngles().z;
    return z < 1e-3f || z > 360 - 1e-3f;
  }
  static bool IsOn(SceneObject* copy) { return copy->GetComponent<DiffImage>()->isOn; }
  static const std::string& SpriteOf(SceneObject* copy) {
    return copy->GetComponent<Image>()->sprite;
  }
  static bool OnScreen(SceneObject* copy, float width) {
    const Vec2 c = test::CentreOf(copy);
    return c.x > 150 && c.x < width - 150;
  }
  // The copy with (or, for `isOn` false, one without) the difference that is well on screen,
  // after letting the rows run until there is one.
  SceneObject* Visible(bool isOn) {
    for (int tries = 0; tries < 2000; ++tries) {
      for (SceneObject* c : Copies())
        if (IsOn(c) == isOn && OnScreen(c, 1080))
          return c;
      Frame();
    }
    ADD_FAILURE() << "no copy on screen";
    return nullptr;
  }
  // A player's tap on a copy: press in one frame, release (the click) in the next.
  void Tap(SceneObject* copy) {
    ASSERT_NE(copy, nullptr);
    ShellGameTest::Tap(test::CentreOf(copy));
  }
  const DiffController::DiffData& Pair() const {
    return game->dataArray[static_cast<size_t>(game->dataIndex)];
  }

  DiffController* game = nullptr;
  Image* reference = nullptr;
  RectTransform* frame = nullptr;
  std::shared_ptr<AudioClip> tapClip;
};

TEST_F(DifferenceTest, ARunStartsWithARandomPairAndExactlyOneDifferentCopy) {
  std::set<int> pairs, rows;
  size_t levelPairs = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::SeedGlobal(seed);
    Begin();
    EXPECT_EQ(reference->sprite, Pair().normalSprite);
    int different = 0;
    for (size_t r = 0; r < game->itemList.size(); ++r)
      for (const auto& c : game->itemList[r]->Items) {
        const bool on = IsOn(c.Get());
        EXPECT_EQ(SpriteOf(c.Get()), on ? Pair().wrongSprite : Pair().normalSprite);
        if (on) {
          ++different;
          EXPECT_EQ(static_cast<int>(r), game->DifferenceRow());
        }
      }
    EXPECT_EQ(different, 1);
    pairs.insert(game->dataIndex);
    rows.insert(game->DifferenceRow());
    levelPairs = game->dataArray.size();
    TearDown();
  }
  EXPECT_EQ(pairs.size(), levelPairs) << "a run starts at any pair of its level";
  EXPECT_EQ(rows.size(), 3u);
}

// A level is a pair and the two after it, so each level brings one new pair; with fewer than
// three pairs there is one level of them all.
TEST(DifferenceLevels, EachLevelIsAPairAndTheTwoAfterIt) {
  std::vector<DifferencePair> pairs(5);
  for (size_t i = 0; i < pairs.size(); ++i)
    pairs[i].name = std::string(1, static_cast<char>('a' + i));
  auto names = [](const std::vector<DifferencePair>& level) {
    std::string out;
    for (const DifferencePair& p : level)
      out += p.name;
    return out;
  };
  struct Case {
    size_t pairs, level;
    size_t levels;
    const char* plays;
  };
  const Case cases[] = {
      {5, 0, 3, "abc"}, {5, 2, 3, "cde"}, {5, 3, 3, ""}, {3, 0, 1, "abc"},
      {2, 0, 1, "ab"},  {1, 0, 1, "a"},   {0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pairs) + " pairs, level " + std::to_string(c.level));
    const std::vector<DifferencePair> some(pairs.begin(),
                                           pairs.begin() + static_cast<long>(c.pairs));
    EXPECT_EQ(DifferenceLevelCount(c.pairs), c.levels);
    EXPECT_EQ(names(LevelPairs(some, c.level)), c.plays);
  }
}

// The catalogue's templates play the file's levels in order, and every odd picture made as the
// file loaded can be drawn.
TEST_F(DifferenceTest, EachTemplatePlaysItsLevelsPairsAndTheirOddPicturesCanBeDrawn) {
  const DifferenceLevels levels = LoadDifferenceLevels(DifferenceLevelsPath());
  const std::vector<std::string> names = kit::TemplateNames(GameType::Demo);
  ASSERT_EQ(names.size(), DifferenceLevelCount(levels.pairs.size()));
  ASSERT_GE(names.size(), 30u);
  for (size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k]);
    Begin(names[k]);
    ASSERT_EQ(game->dataArray.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const DiffController::DiffData& d = game->dataArray[i];
      EXPECT_EQ(d.name, levels.pairs[k + i].name);
      SpriteSource normal, odd;
      std::string why;
      EXPECT_TRUE(ReadSpriteSource(d.normalSprite, normal, why)) << why;
      EXPECT_TRUE(ReadSpriteSource(d.wrongSprite, odd, why)) << why;
      EXPECT_EQ(odd.width, normal.width);
      EXPECT_NE(odd.svg, normal.svg);
    }
    TearDown();
  }
}

TEST_F(DifferenceTest, ThreeCorrectTapsWinOnceAndTheThirdNeitherLoadsNorAnimates) {
  Begin();
  const int first = game->dataIndex;
  for (int found = 1; found <= 2; ++found) {
    SCOPED_TRACE("find " + std::to_string(found));
    Tap(Visible(true));
    EXPECT_EQ(game->counter, found);
    EXPECT_EQ(game->dataIndex,
              (first + found) % static_cast<int>(game->dataArray.size()));  // pairs cycle
    EXPECT_EQ(shell->PlayingSfx(tapClip), found);
    EXPECT_FALSE(shell->winCanvas->ActiveSelf());
    Frames(0.3);  // the swap ends
    EXPECT_EQ(game->SwapsRunning(), 0);
    EXPECT_EQ(reference->sprite, Pair().normalSprite);
    // The found marks follow.
    auto* progress = game->GameObject()->GetComponent<DiffProgress>();
    for (size_t i = 0; i < progress->litMarks.size(); ++i)
      EXPECT_EQ(progress->litMarks[i]->ActiveSelf(), static_cast<int>(i) < found);
  }

  SceneObject* last = Visible(true);
  const int index = game->dataIndex;
  const std::string lastSprite = reference->sprite;
  std::vector<std::string> dressed;
  for (SceneObject* c : Copies())
    dressed.push_back(SpriteOf(c));
  const Vec3 frameAngles = frame->LocalEulerAngles();
  Tap(last);
  EXPECT_EQ(game->counter, 3);
  EXPECT_TRUE(game->RunDecided());
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  // Nothing more loads and the reference does not swap.
  EXPECT_EQ(game->dataIndex, index);
  EXPECT_EQ(game->SwapsRunning(), 0);
  Frames(0.3);
  EXPECT_EQ(reference->sprite, lastSprite);
  EXPECT_EQ(frame->LocalEulerAngles().z, frameAngles.z);
  EXPECT_FLOAT_EQ(frame->LocalScale().x, 1);
  std::vector<std::string> after;
  for (SceneObject* c : Copies())
    after.push_back(SpriteOf(c));
  EXPECT_EQ(after, dressed);

  // The run has its result: later taps on copies still on screen are not answered.
  Tap(Visible(false));
  Tap(Visible(true));
  EXPECT_EQ(game->counter, 3);
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_FALSE(shell->failCanvas->ActiveSelf());
  EXPECT_EQ(shell->PlayingSfx(tapClip), 3);
}

TEST_F(DifferenceTest, AWrongTapFailsAtOnceEvenAfterTwoCorrectOnes) {
  for (int correct : {0, 2}) {
    SCOPED_TRACE(std::to_string(correct) + " correct first");
    Begin();
    for (int i = 0; i < correct; ++i) {
      Tap(Visible(true));
      Frames(0.3);
    }
    Tap(Visible(false));
    EXPECT_EQ(game->counter, correct + 1);
    EXPECT_TRUE(game->RunDecided());
    EXPECT_TRUE(shell->failCanvas->ActiveSelf());
    EXPECT_FALSE(shell->winCanvas->ActiveSelf());
    EXPECT_EQ(shell->PlayingSfx(tapClip), correct + 1);
    EXPECT_EQ(Counts().relaxCount, 0);
    Tap(Visible(true));  // too late
    EXPECT_EQ(game->counter, correct + 1);
    EXPECT_EQ(Counts().relaxCount, 0);
    TearDown();
  }
}

TEST_F(DifferenceTest, TheSwapSpinsTheFrameAndRefillsTheReferenceAtTheMiddle) {
  Begin();
  const std::string before = reference->sprite;
  RectTransform* pictureRect = reference->GetComponent<RectTransform>();
  const float frameStart = frame->LocalEulerAngles().z;
  const float pictureStart = pictureRect->LocalEulerAngles().z;
  ASSERT_EQ(frameStart, 0);

  // Frames of 0.025 s: four steps a half. The tap's first step comes with the call.
  game->Next(true);
  const std::string next = Pair().normalSprite;
  ASSERT_NE(next, before);
  EXPECT_EQ(game->SwapsRunning(), 1);
  // The copies change at once, the reference keeps its picture until the middle.
  EXPECT_EQ(reference->sprite, before);
  EXPECT_FALSE(Copies().empty());
  for (SceneObject* c : Copies())
    EXPECT_NE(SpriteOf(c), before);
  std::vector<float> fills{reference->fillAmount};
  std::vector<float> scales{frame->LocalScale().x};
  std::vector<float> angles{frame->LocalEulerAngles().z};
  std::vector<std::string> sprites{reference->sprite};
  for (int i = 0; i < 12; ++i) {
    shell->scene->Frame(0.025);
    fills.push_back(reference->fillAmount);
    scales.push_back(frame->LocalScale().x);
    angles.push_back(frame->LocalEulerAngles().z);
    sprites.push_back(reference->sprite);
  }
  // The tap's frame uses its own frame time (1/60 s from Begin's last frame is not counted):
  // the first half steps at the call and for four frames, t passing 0.1 at the fourth.
  // First half: shrink to 0.4, turn to +45, empty the picture.
  EXPECT_LT(fills[1], fills[0]);
  EXPECT_LT(scales[1], scales[0]);
  EXPECT_GT(angles[1], angles[0]);
  const auto mid = std::find(fills.begin(), fills.end(), 0.0f);
  ASSERT_NE(mid, fills.end()) << "the picture empties at the middle";
  const size_t m = static_cast<size_t>(mid - fills.begin());
  EXPECT_FLOAT_EQ(scales[m], 0.4f);
  EXPECT_FLOAT_EQ(angles[m], 45);
  EXPECT_EQ(sprites[m], before);
  // The next frame is the middle: the picture shows the new pair, turned back by 90.
  EXPECT_EQ(sprites[m + 1], next);
  EXPECT_GT(fills[m + 1], 0);
  EXPECT_GT(angles[m + 1], 45);
  EXPECT_FLOAT_EQ(pictureRect->LocalEulerAngles().z, NormalizeAngle(pictureStart - 90));
  // Second half: grow back, turn on to +90, fill again; then it is over.
  EXPECT_FLOAT_EQ(fills.back(), 1);
  EXPECT_FLOAT_EQ(scales.back(), 1);
  EXPECT_FLOAT_EQ(angles.back(), 90);
  EXPECT_EQ(game->SwapsRunning(), 0);
  // The frame's +90 and the picture's -90 leave the picture upright on screen.
  EXPECT_TRUE(Upright(reference)) << reference->GetTransform().EulerAngles().z;
}

TEST_F(DifferenceTest, ATapDuringTheSwapIsAnsweredAndItsSwapRunsAlongside) {
  Begin();
  RectTransform* pictureRect = reference->GetComponent<RectTransform>();
  Tap(Visible(true));
  ASSERT_EQ(game->SwapsRunning(), 1);
  Frame();
  // Still swapping: the next difference is found at once.
  SceneObject* second = nullptr;
  for (SceneObject* c : Copies())
    if (IsOn(c) && OnScreen(c, 1080))
      second = c;
  if (!second) {
    // Not on screen yet: answer as its button would.
    game->Next(true);
  } else {
    Tap(second);
  }
  EXPECT_EQ(game->counter, 2);
  EXPECT_EQ(game->SwapsRunning(), 2);
  Frames(0.4);
  EXPECT_EQ(game->SwapsRunning(), 0);
  // Both swaps done: the frame rests a half turn on, square again, and the picture is upright,
  // full and shows the current pair.
  EXPECT_FLOAT_EQ(frame->LocalEulerAngles().z, 180);
  EXPECT_FLOAT_EQ(frame->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(pictureRect->LocalEulerAngles().z, 180);
  EXPECT_FLOAT_EQ(reference->fillAmount, 1);
  EXPECT_TRUE(Upright(reference));
  EXPECT_EQ(reference->sprite, Pair().normalSprite);
  EXPECT_FALSE(shell->winCanvas->ActiveSelf());

  Tap(Visible(true));
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_EQ(Counts().relaxCount, 1);
}

TEST_F(DifferenceTest, WithASinglePairOnlyThePlaceOfTheDifferenceChanges) {
  Begin();
  game->dataArray = {game->dataArray.front()};
  game->dataIndex = 0;
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < 2; ++i) {
    game->Next(true);
    EXPECT_EQ(game->dataIndex, 0);
    int r = game->DifferenceRow();
    places.insert({r, game->itemList[static_cast<size_t>(r)]->WrongCopy()});
    for (SceneObject* c : Copies())
      EXPECT_EQ(SpriteOf(c), IsOn(c) ? Pair().wrongSprite : Pair().normalSprite);
    Frames(0.3);
    EXPECT_EQ(reference->sprite, Pair().normalSprite);
  }
  EXPECT_EQ(game->counter, 2);
}

TEST_F(DifferenceTest, TapsAfterTheCountdownRanOutAreNotAnswered) {
  Begin();
  shell->gc->OnFail();  // as the countdown's time-up list does
  Tap(Visible(true));
  EXPECT_EQ(game->counter, 0);
  EXPECT_EQ(Counts().relaxCount, 0);
  EXPECT_EQ(shell->PlayingSfx(tapClip), 0);
}

// The rows never show a gap where a copy should be, on a phone and on a 3:4 tablet, however long
// they run: across the screen, copies follow each other no further apart than the authored gap.
// Screen pixels per unit along a row: the rows are scaled with the board to fill its band.
float PixelsPerRowUnit(const DiffItem& row) {
  const Transform& t = row.GetTransform();
  return (t.TransformPoint({1, 0, 0}) - t.TransformPoint({0, 0, 0})).XY().Length();
}

TEST_F(DifferenceTest, EveryFrameDrawsTheRowsOnByAnEvenStepAndAWrappingCopyJumpsStraightBack) {
  Begin();
  Scene& scene = *shell->scene;
  const std::vector<SceneObject*> copies = Copies();
  std::vector<float> perFrame;  // each copy's row's move a frame, in pixels
  for (const auto& row : game->itemList)
    for (size_t k = 0; k < row->Items.size(); ++k)
      perFrame.push_back(row->speed / 60 * PixelsPerRowUnit(*row));
  auto drawnX = [&] {
    const DrawnPoses drawn(scene);
    std::vector<float> x;
    for (SceneObject* c : copies)
      x.push_back(test::CentreOf(c).x);
    return x;
  };
  Frames(0.1);  // the rows under way
  std::vector<float> last = drawnX();
  std::vector<bool> wrapped(copies.size(), false);
  int wrapCount = 0;
  for (int f = 0; f < 60 * 5; ++f) {
    Frame();
    const std::vector<float> now = drawnX();
    for (size_t i = 0; i < copies.size(); ++i) {
      // Never more than a step behind where the copy is, a wrap included: nothing slides back.
      const float behind = (test::CentreOf(copies[i]).x - now[i]) * (perFrame[i] > 0 ? 1 : -1);
      EXPECT_GE(behind, -1e-2f) << "copy " << i << ", frame " << f;
      EXPECT_LE(behind, std::abs(perFrame[i]) * 1.2f + 1e-2f) << "copy " << i << ", frame " << f;
      const float advance = now[i] - last[i];
      const bool wraps = std::abs(advance) > 100;  // back to the row's start in one frame
      if (wraps) {
        ++wrapCount;
      } else if (wrapped[i]) {
        // Drawn at the start as it got there, it takes up the picture's step behind the logic.
        EXPECT_GT(advance * perFrame[i], 0) << "copy " << i << ", frame " << f;
        EXPECT_LE(std::abs(advance), std::abs(perFrame[i]) * 1.2f + 1e-3f)
            << "copy " << i << ", frame " << f;
      } else {
        // Frames without a physics step too: the picture never stands still.
        EXPECT_NEAR(advance, perFrame[i], std::abs(perFrame[i]) * 0.02f)
            << "copy " << i << ", frame " << f;
      }
      wrapped[i] = wraps;
    }
    last = now;
  }
  EXPECT_GT(wrapCount, 0);
}

TEST_F(DifferenceTest, RowsNeverShowAGapOnPhonesOrTablets) {
  const DifferenceLevels levels = LoadDifferenceLevels(DifferenceLevelsPath());
  const float gap = levels.spacing - levels.pictureSize;
  for (auto [width, height] :
       {std::pair{1080, 1920}, std::pair{1080, 2520}, std::pair{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Begin(width, height);
    int wraps = 0;
    std::vector<float> lastX;
    for (int f = 0; f < 60 * 30; ++f) {  // half a minute
      Frame();
      std::vector<float> nowX;
      for (const auto& row : game->itemList) {
        std::vector<std::pair<float, float>> spans;
        for (const auto& c : row->Items) {
          Vec2 k[4];
          c->GetComponent<RectTransform>()->ScreenCorners(k);
          spans.push_back({k[0].x, k[2].x});
          nowX.push_back(test::CentreOf(c.Get()).x);
        }
        std::sort(spans.begin(), spans.end());
        // At the screen's edges too, no more than the gap between two copies shows.
        const float allowed = (gap + 4) * PixelsPerRowUnit(*row);
        ASSERT_LE(spans.front().first, allowed) << "frame " << f;
        ASSERT_GE(spans.back().second, static_cast<float>(width) - allowed) << "frame " << f;
        for (size_t i = 1; i < spans.size(); ++i)
          ASSERT_LE(spans[i].first - spans[i - 1].second, allowed) << "frame " << f;
      }
      for (size_t i = 0; i < lastX.size(); ++i)
        wraps += std::abs(nowX[i] - lastX[i]) > 100;
      lastX = nowX;
    }
    EXPECT_GT(wraps, 10);
    TearDown();
  }
}

}  // namespace
}  // namespace tb
