// Every text fits its box in every language: the measure on made-up boxes, then the real app
// opened screen by screen (and "turn your phone") in each language on a small portrait phone and
// two landscape ones, each text it shows measured in the box the screen gives it, and beside them
// the texts those boxes show only in some states (a hint, a notice, a count's every form, every
// level's name).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/i18n/string_table.h"
#include "shell/game_data.h"
#include "tests/audit/screen_tour.h"
#include "tests/audit/text_fit.h"
#include "tests/e2e/automation_client.h"
#include "tests/e2e/difference_player.h"
#include "tests/e2e/memory_player.h"
#include "tests/engine/temp_folder.h"

namespace tb::audit {
namespace {

using e2e::AutomationClient;
using nlohmann::json;

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override { SetDataRoot(TB_BINARY_DIR); }  // the cut fonts the build ships
  void TearDown() override { SetDataRoot({}); }
};

TEST_F(TextFit, MeasuresWithTheShippedFonts) {
  TextMeasure measure;
  struct Case {
    const char* text;
    TextBox box;
    const char* problem;  // a part of a problem found, or "" for none
  };
  const Case cases[] = {
      {"Play", {100, 20, 14, false}, ""},
      {"Tap a tile to turn it", {120, 40, 14, false}, ""},  // wraps to two lines
      {"Tap a tile to turn it and join the road", {120, 40, 14, false}, "lines"},
      {"Geschwindigkeitsbegrenzung", {100, 40, 14, true}, "the word"},
      {"Go \xE4\xB8\xAD", {100, 20, 14, false}, "U+4E2D"},
      {"Tap a tile to turn it", {200, 20, 13, false}, "(a sentence)"},
      {"Menu", {100, 20, 11, true}, "< 12.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> problems = measure.Problems(c.text, c.box);
    if (*c.problem == '\0') {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      bool found = false;
      for (const std::string& p : problems)
        found = found || p.find(c.problem) != std::string::npos;
      EXPECT_TRUE(found) << (problems.empty() ? "fits" : problems.front());
    }
  }
}

// A made-up screen of texts on one canvas.
json ScreenOf(const std::vector<std::pair<std::string, double>>& textsAtY) {
  json dump = {{"screen", {{"width", 200}, {"height", 200}}}, {"objects", json::array()}};
  dump["objects"].push_back({{"path", "Canvas"},
                             {"activeInHierarchy", true},
                             {"components", {{{"type", "Canvas"}, {"rendering", true}}}}});
  for (const auto& [text, y] : textsAtY)
    dump["objects"].push_back({{"path", "Canvas/" + text},
                               {"activeInHierarchy", true},
                               {"screenRect", {{"x", 0}, {"y", y}, {"width", 180}, {"height", 30}}},
                               {"components",
                                {{{"type", "RectTransform"}, {"rect", {{"size", {180, 30}}}}},
                                 {{"type", "Text"},
                                  {"text", text},
                                  {"fontSize", 14},
                                  {"fontPixels", 14},
                                  {"bold", false},
                                  {"color", {1, 1, 1, 1}}}}}});
  return dump;
}

TEST_F(TextFit, LettersRunningIntoOtherLettersOrUnderAButtonAreFlagged) {
  TextMeasure measure;
  // Boxes 30 px tall: lines centred 8 px apart meet; 25 px apart (the boxes still overlapping)
  // they do not.
  const std::vector<Violation> met =
      AuditTextFit(ScreenOf({{"Title", 100}, {"Body", 92}}), measure);
  ASSERT_EQ(met.size(), 1u);
  EXPECT_EQ(met[0].rule, "text overlap");
  json apart = ScreenOf({{"Title", 100}, {"Body", 75}});
  EXPECT_TRUE(AuditTextFit(apart, measure).empty());
  // A button drawn over the title's lower letters.
  apart["objects"].push_back(
      {{"path", "Canvas/Button"},
       {"activeInHierarchy", true},
       {"screenRect", {{"x", 0}, {"y", 105}, {"width", 180}, {"height", 12}}},
       {"components", {{{"type", "Image"}, {"enabled", true}, {"color", {0.2, 0.3, 0.4, 1}}}}}});
  const std::vector<Violation> covered = AuditTextFit(apart, measure);
  ASSERT_EQ(covered.size(), 1u);
  EXPECT_EQ(covered[0].rule, "text covered");
  EXPECT_EQ(covered[0].object, "Canvas/Title ~ Canvas/Button");
}

// The texts a box shows only in some states, as the app fills them in the current language.
std::vector<std::string> KeysWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& key : Strings().Keys(StringTable::kBase))
    if (key.compare(0, prefix.size(), prefix) == 0)
      out.push_back(key);
  return out;
}

std::vector<std::string> Texts(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const std::string& key : keys)
    out.push_back(Str(key));
  return out;
}

std::vector<std::string> Counted(const char* key, const char* name, std::vector<int> counts) {
  std::vector<std::string> out;
  for (int n : counts)
    out.push_back(FillPlaceholders(Strings().Plural(key, n), {{name, std::to_string(n)}}));
  return out;
}

std::vector<std::string> DifferenceNotes() {
  std::vector<std::string> out;
  for (const std::string& thing : KeysWith("difference.thing.")) {
    const std::string change = "difference.change." + thing.substr(thing.rfind('.') + 1);
    for (const char* note : {"difference.wrongTap", "difference.timeUp"})
      out.push_back(Str(note, {{"what", Str(thing)}, {"change", Str(change)}}));
  }
  return out;
}

struct StateTexts {
  const char* pathEnd;  // the object whose box shows them
  std::function<std::vector<std::string>()> texts;
};

const std::vector<StateTexts>& TextsOnlySomeStatesShow() {
  static const std::vector<StateTexts> table = {
      {"HintLayer/Line/Text",
       [] {
         std::vector<std::string> keys = KeysWith("hint.");
         std::erase(keys, "hint.penalty");
         return Texts(keys);
       }},
      {"HintPenalty/Text", [] { return Texts({"hint.penalty"}); }},
      {"WinUI/Panel/Hints",
       [] {
         return Counted("win.hints", "n", {1, 2, 3, 5, 11, 21, 22, 99});
       }},
      {"Lock/Caption",
       [] {
         return Counted("menu.tile.moreWins", "n", {1, 2, 3, 5, 9, 11});
       }},
      // A lock without a count (the bonus game's, or a game whose content is missing).
      {"DemoTile/Demo/Lock/Caption",
       [] {
         return Texts({"menu.tile.finishStory", "menu.tile.unavailable"});
       }},
      {"LevelCaption",
       [] {
         return std::vector<std::string>{Str("level.caption", {{"n", "37"}, {"count", "37"}})};
       }},
      {"MazeName", [] { return Texts(KeysWith("level.labyrinth.")); }},
      {"PuzzleName", [] { return Texts(KeysWith("level.slider.")); }},
      {"RotatorGame/Status",
       [] {
         return std::vector<std::string>{Str("rotator.count", {{"lit", "12"}, {"total", "12"}}),
                                         Str("rotator.won")};
       }},
      {"Status/Message",
       [] {
         return Texts({"lockPick.rule", "lockPick.unlocked"});
       }},
      {"VisitOnceGame/Instruction",
       [] {
         return Texts({"visitOnce.rule", "visitOnce.stuck"});
       }},
      {"BooleanGame/Rule", [] { return Texts(KeysWith("boolean.rule.")); }},
      {"FailCanvas/Panel/Body", DifferenceNotes},
      {"MainCanvas/HintNew", [] { return Texts({"menu.storyDone"}); }},
      {"Controls/MazeHint", [] { return Texts({"labyrinth.mazeHint"}); }},
      {"TurnPhoneScreen/Body/Why",
       [] {
         return Texts({"turn.portrait", "turn.landscape"});
       }},
  };
  return table;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::vector<Violation> AuditStateTexts(const json& dump, TextMeasure& measure) {
  std::vector<Violation> out;
  for (const json& object : dump["objects"]) {
    const std::string path = object.value("path", "");
    TextBox box;
    for (const StateTexts& row : TextsOnlySomeStatesShow()) {
      if (!EndsWith(path, row.pathEnd) || !TextBoxOf(object, box))
        continue;
      for (const std::string& text : row.texts())
        for (const std::string& problem : measure.Problems(text, box))
          out.push_back({"text fit", path, "\"" + Shortened(text, 60) + "\": " + problem});
    }
  }
  return out;
}

// One language at one size: the app's screens through real taps, each measured.
struct WalkRun {
  std::string language;
  ScreenSize size;
  std::string Name() const {
    std::string code = language;
    std::erase(code, '-');
    return code + "_" + size.Name();
  }
};

void PrintTo(const WalkRun& run, std::ostream* out) {
  *out << run.Name();
}

class Walk {
 public:
  Walk(const WalkRun& run, TextMeasure& measure, std::filesystem::path shots)
      : run_(run), measure_(measure), shots_(std::move(shots)) {}

  std::unique_ptr<AutomationClient> Start(const std::filesystem::path& prefs,
                                          std::vector<std::string> args = {}) {
    args.push_back("--size");
    args.push_back(run_.size.Name());
    auto app = std::make_unique<AutomationClient>(prefs, 1, args, /*howToSeen=*/false);
    EXPECT_TRUE(app->Running());
    return app;
  }

  void Look(AutomationClient& app, const std::string& screen, double settle = 0.6) {
    app.Must("wait " + std::to_string(settle));
    if (!shots_.empty())
      app.Must("screenshot " + (shots_ / (run_.Name() + "_" + screen + ".png")).string());
    const json dump = app.Dump();
    ++screens;
    std::vector<Violation> found = AuditTextFit(dump, measure_);
    for (Violation& v : AuditStateTexts(dump, measure_))
      found.push_back(std::move(v));
    for (const Violation& v : found) {
      // A box shared by several screens is told once.
      if (told_.insert(v.object + v.figure).second)
        ADD_FAILURE() << run_.Name() << " " << screen << ": " << v.object << ": " << v.figure;
    }
  }

  int screens = 0;

 private:
  WalkRun run_;
  TextMeasure& measure_;
  std::filesystem::path shots_;
  std::set<std::string> told_;
};

json LanguageChosen(const std::string& code, json texts = json::object()) {
  texts["settings.language"] = code;
  return texts;
}

// A first start: the story's welcome, the menu with its locked tiles, a game's card, its board,
// the question before leaving it, the paused screen, a win and the locked notice after it.
void FirstStart(Walk& walk, const std::string& language) {
  TempFolder prefs;
  e2e::WritePrefs(prefs.Path(), json::object(), LanguageChosen(language));
  auto app = walk.Start(prefs.Path());
  app->Must("frames 2");
  walk.Look(*app, "story");
  app->Must("tap-on StoryIntroStart");
  walk.Look(*app, "menu_first");
  app->Must("tap-on Memory");
  walk.Look(*app, "difficulty");
  app->Must("tap-on Hard");
  walk.Look(*app, "card");
  app->Must("tap-on HowToCard/Panel/GotIt");
  walk.Look(*app, "board");
  // A press at the foot of the board starts the run, so leaving asks first.
  app->Must("tap " + std::to_string(app->Dump()["screen"]["width"].get<int>() / 2) + " 4");
  app->Must("tap-on GameCanvas/Bar/Close");
  walk.Look(*app, "leave_confirm");
  app->Must("tap-on KeepPlaying");
  app->Must("background on");
  walk.Look(*app, "paused");
  app->Must("background off");
  app->Must("tap-on GameCanvas/Bar/Close");
  app->Must("tap-on LeaveGame");
  app->Must("frames 2");
  app->Must("tap-on Memory");
  app->Must("tap-on Relax");
  e2e::WinMemory(*app);
  walk.Look(*app, "win", 1.5);
  app->Must("tap-on WinContinue");
  walk.Look(*app, "locked");  // after the first result
  app->Must("expect LockedCanvas active true");
  EXPECT_EQ(app->Quit(), 0);
}

// A returning player one win from the story's end: the settings and their question, every open
// game's card and board, a win that ends the story, the Bonus game's card, board and fail
// screen.
void OneWinFromTheEnd(Walk& walk, const std::string& language) {
  TempFolder prefs;
  json won = e2e::EveryCountedGameWonOnce();
  won.erase(GameData::GameTypeName(GameType::Memory));
  e2e::WritePrefs(prefs.Path(), {{"playCount", 9}, {"fistStartPrefs", 1}, {"Story", 1}},
                  LanguageChosen(language, won));
  auto app = walk.Start(prefs.Path());
  app->Must("frames 2");
  walk.Look(*app, "menu");
  app->Must("tap-on SettingsGear");
  walk.Look(*app, "settings");
  app->Must("tap-on ResetProgress");
  walk.Look(*app, "reset_confirm");
  app->Must("tap-on ResetCancel");
  app->Must("tap-on SettingsBack");
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    const auto type = static_cast<GameType>(i);
    if (type == GameType::Memory || type == GameType::Demo)
      continue;
    const std::string name = GameData::GameTypeName(type);
    SCOPED_TRACE(name);
    app->Must("tap-on " + name);
    app->Must("tap-on Relax");
    walk.Look(*app, "card_" + name);
    app->Must("tap-on HowToCard/Panel/GotIt");
    walk.Look(*app, "board_" + name);
    app->Must("tap-on GameCanvas/Bar/Close");  // an untouched board is left at once
    app->Must("frames 2");
  }
  app->Must("tap-on Memory");
  app->Must("tap-on Relax");
  app->Must("tap-on HowToCard/Panel/GotIt");
  e2e::WinMemory(*app);
  walk.Look(*app, "win_story", 1.5);
  app->Must("tap-on WinContinue");
  walk.Look(*app, "story_end");
  app->Must("tap-on StoryEndClose");
  walk.Look(*app, "menu_all_won");
  app->Must("tap-on Demo");
  app->Must("tap-on Hard");
  walk.Look(*app, "card_Demo");
  app->Must("tap-on HowToCard/Panel/GotIt");
  walk.Look(*app, "board_Demo");
  e2e::TapCopy(*app, false);
  walk.Look(*app, "fail");
  EXPECT_EQ(app->Quit(), 0);
}

// "Turn your phone" over a board made to need the other shape (no shipped board needs one).
void TurnYourPhone(Walk& walk, const std::string& language, const ScreenSize& size) {
  TempFolder prefs;
  e2e::WritePrefs(prefs.Path(), json::object(), LanguageChosen(language));
  auto app = walk.Start(prefs.Path(),
                        {"--board-needs", size.width > size.height ? "portrait" : "landscape"});
  app->Must("frames 2");
  app->Must("tap-on StoryIntroStart");
  app->Must("tap-on Memory");
  app->Must("tap-on Hard");
  walk.Look(*app, "turn_phone");
  app->Must("expect TurnPhoneScreen active true");
  EXPECT_EQ(app->Quit(), 0);
}

class EveryLanguage : public TextFit, public ::testing::WithParamInterface<WalkRun> {};

// TB_TEXT_FIT_SHOTS=DIR keeps a screenshot of every screen seen.
TEST_P(EveryLanguage, EveryTextFitsItsBox) {
  const WalkRun run = GetParam();
  // The suite keeps to the tightest phone of each shape; the audit script adds the long one.
  if (run.size.width == 844 && !std::getenv("TB_SCREEN_AUDIT"))
    GTEST_SKIP() << "844 x 390 runs with TB_SCREEN_AUDIT=1 (tools/scripts/screen_audit.sh)";
  LoadStrings();
  Strings().SetLanguage(run.language);
  TextMeasure measure;
  const char* shots = std::getenv("TB_TEXT_FIT_SHOTS");
  if (shots)
    std::filesystem::create_directories(shots);
  Walk walk(run, measure, shots ? shots : "");
  FirstStart(walk, run.language);
  OneWinFromTheEnd(walk, run.language);
  TurnYourPhone(walk, run.language, run.size);
  EXPECT_GT(walk.screens, 30) << "the walk ended early";
  Strings().SetLanguage(StringTable::kBase);
}

std::vector<WalkRun> EveryRun() {
  std::vector<WalkRun> runs;
  for (const char* language : {"en", "de", "fr", "es", "pt-BR", "it", "ru"})
    for (const ScreenSize size : {ScreenSize{360, 640}, ScreenSize{844, 390}, ScreenSize{640, 360}})
      runs.push_back({language, size});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Phones, EveryLanguage, ::testing::ValuesIn(EveryRun()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace tb::audit
