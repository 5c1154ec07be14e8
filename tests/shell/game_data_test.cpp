// Catalogue records: template rotation, counters, the saved record's exact text, and loading the
// catalogue files.
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/prefs.h"
#include "shell/catalogue.h"
#include "shell/game_data.h"
#include "shell/how_to_card.h"
#include "shell/progress.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

TEST(GameDataTest, TemplateNamesCycleFromTheFirst) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"A"}, {"A", "A", "A"}},
      {{"A", "B", "C"}, {"A", "B", "C", "A", "B"}},
  };
  for (const Case& c : cases) {
    GameData data;
    data.name = c.names;
    std::vector<std::string> got;
    for (size_t i = 0; i < c.expected.size(); ++i)
      got.push_back(data.GetTemplateName());
    EXPECT_EQ(got, c.expected);
  }
  GameData empty;  // content never ships this; it must not crash
  EXPECT_EQ(empty.GetTemplateName(), "");
}

TEST(GameDataTest, DifficultySelectsCounterAndDuration) {
  struct Case {
    int difficulty;
    GameData::DifCounts counts;
    float duration;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, 0},  {1, {1, 0, 0}, 10}, {2, {0, 1, 0}, 20},
      {3, {0, 0, 1}, 30}, {4, {0, 0, 0}, 0},  {-1, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    GameData data;
    data.relaxDuration = 10;
    data.hardDuration = 20;
    data.impossibleDuration = 30;
    const auto dif = static_cast<DifficultyType>(c.difficulty);
    data.SetDifCount(dif);
    EXPECT_EQ(data.difficultyCounts, c.counts) << c.difficulty;
    EXPECT_EQ(data.GetDuration(dif), c.duration) << c.difficulty;
    EXPECT_EQ(data.HasWon(),
              c.counts.relaxCount + c.counts.hardCount + c.counts.impossibleCount > 0)
        << c.difficulty;
  }
}

TEST(GameDataTest, SavedRecordIsCompactJsonTextUnderTheTypeName) {
  TempFolder folder;
  Prefs store(folder.Path());
  GameData wheel;
  wheel.type = GameType::Wheel;
  wheel.SetDifCount(DifficultyType::Relax);
  wheel.SetDifCount(DifficultyType::Impossible);
  wheel.SetDifCount(DifficultyType::Impossible);
  wheel.SaveTo(store);
  GameData slider;
  slider.type = GameType::PatternWheel;
  slider.SaveTo(store);  // written even when nothing is won

  EXPECT_EQ(store.Texts().at("Wheel"), R"({"relaxCount":1,"hardCount":0,"impossibleCount":2})");
  EXPECT_EQ(store.Texts().at("PatternWheel"),
            R"({"relaxCount":0,"hardCount":0,"impossibleCount":0})");
  EXPECT_EQ(store.Ints().count("Wheel"), 0u);

  const std::vector<std::string> keys = {"Wheel",        "Memory",    "LockPick", "RoadRepair",
                                         "Decrypter",    "Labyrinth", "Boolean",  "VisitOnce",
                                         "PatternWheel", "Slider",    "Demo"};
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    GameData d;
    d.type = static_cast<GameType>(i);
    EXPECT_EQ(d.Key(), keys[static_cast<size_t>(i)]);
  }
}

// Saves are keyed by these strings: a game keeps them for good, whatever its code name becomes,
// so a player's progress never needs migrating. The table is what installed apps hold today.
TEST(GameListTest, EveryGameKeepsTheKeysItsSavesAreStoredUnder) {
  struct Row {
    GameType type;
    int value;
    const char* counters;
    const char* howTo;
  };
  const Row rows[] = {
      {GameType::Wheel, 0, "Wheel", "howto.Wheel"},
      {GameType::Memory, 1, "Memory", "howto.Memory"},
      {GameType::LockPick, 2, "LockPick", "howto.LockPick"},
      {GameType::RoadRepair, 3, "RoadRepair", "howto.RoadRepair"},
      {GameType::Decrypter, 4, "Decrypter", "howto.Decrypter"},
      {GameType::Labyrinth, 5, "Labyrinth", "howto.Labyrinth"},
      {GameType::Boolean, 6, "Boolean", "howto.Boolean"},
      {GameType::VisitOnce, 7, "VisitOnce", "howto.VisitOnce"},
      {GameType::PatternWheel, 8, "PatternWheel", "howto.PatternWheel"},
      {GameType::Slider, 9, "Slider", "howto.Slider"},
      {GameType::Demo, 10, "Demo", "howto.Demo"},
  };
  ASSERT_EQ(std::size(rows), static_cast<size_t>(GameData::kGameTypeCount));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.counters);
    EXPECT_EQ(static_cast<int>(row.type), row.value);
    EXPECT_EQ(kGames[row.value].type, row.type);  // the list is in menu order
    GameData record;
    record.type = row.type;
    EXPECT_EQ(record.Key(), row.counters);
    EXPECT_EQ(HowToCard::SeenKey(row.type), row.howTo);
  }
  // Only the extra game stays out of the story, so the story ends at ten.
  EXPECT_EQ(kCountedGameCount, 10);
  EXPECT_FALSE(FindGame(GameType::Demo)->counted);
  EXPECT_EQ(Progress::kGoal, kCountedGameCount);
  EXPECT_EQ(FindGame(static_cast<GameType>(GameData::kGameTypeCount)), nullptr);
}

TEST(GameDataTest, LoadOverwritesOnlyTheMembersStored) {
  TempFolder folder;
  Prefs store(folder.Path());
  struct Case {
    const char* stored;  // null: no entry
    GameData::DifCounts expected;
  };
  const Case cases[] = {
      {nullptr, {4, 5, 6}},                                                  // authored stay
      {R"({"hardCount":3})", {4, 3, 6}},                                     // partial text
      {R"({"relaxCount":1,"hardCount":0,"impossibleCount":2})", {1, 0, 2}},  // whole record
      {"not json", {4, 5, 6}},                                               // unreadable: kept
      {R"({"hardCount":"x"})", {4, 5, 6}},                                   // mistyped: kept
  };
  for (const Case& c : cases) {
    store.DeleteAll();
    if (c.stored)
      store.SetString("Memory", c.stored);
    GameData data;
    data.type = GameType::Memory;
    data.difficultyCounts = {4, 5, 6};
    data.LoadFrom(store);
    EXPECT_EQ(data.difficultyCounts, c.expected) << (c.stored ? c.stored : "(none)");
  }
}

TEST(CatalogueTest, PackagedCatalogueHasOneRecordPerGameInTypeOrder) {
  const CatalogueRecords records = LoadCatalogue(ContentPath("catalogue"));
  ASSERT_EQ(records.size(), 11u);
  const std::vector<std::string> templates = {"WheelGame",      "MemoryGame",    "LockPickGame",
                                              "RoadRepairGame", "DecrypterGame", "LabyrinthGame",
                                              "BooleanGame",    "VisitOnceGame", "RotatorGame",
                                              "SliderGame",     "DifferenceGame"};
  for (size_t i = 0; i < records.size(); ++i) {
    const GameData& r = *records[i];
    EXPECT_EQ(static_cast<size_t>(r.type), i);
    ASSERT_FALSE(r.name.empty());
    EXPECT_EQ(r.name[0], templates[i]);
    EXPECT_EQ(r.IsDemo, r.type == GameType::Demo) << r.Key();
    EXPECT_EQ(r.relaxDuration, 0) << r.Key();  // relaxed play runs without a countdown
    EXPECT_GT(r.hardDuration, r.impossibleDuration) << r.Key();
    EXPECT_FALSE(r.HasWon()) << r.Key();
    EXPECT_EQ(r.currentIndex, -1);
  }
  // A fresh install can play these two at once.
  EXPECT_EQ(records[1]->playLimit, 0);
  EXPECT_EQ(records[2]->playLimit, 0);
  EXPECT_EQ(CountedGames(records).size(), 10u);
}

TEST(CatalogueTest, SharedCatalogueIsLoadedOnce) {
  const CatalogueRecords& a = SharedCatalogue();
  const CatalogueRecords& b = SharedCatalogue();
  EXPECT_EQ(&a, &b);
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(CountedGames(a)[0].get(), a[0].get());  // the same record objects
}

constexpr const char* kGood = R"({"type":"Slider","difficultyCounts":{"relaxCount":0,
  "hardCount":0,"impossibleCount":0},"name":["SliderGame"],"relaxDuration":0,
  "hardDuration":180,"impossibleDuration":90,"playLimit":8,"IsDemo":false})";

std::string With(const std::string& from, const std::string& to) {
  std::string s = kGood;
  const size_t at = s.find(from);
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(CatalogueTest, BadRecordNamesTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {With(R"("playLimit":8)", R"("playLimit":"8")"), "playLimit"},
      {With(R"("playLimit":8)", R"("playLimit":-1)"), "playLimit"},
      {With(R"("Slider")", R"("Sliders")"), "type"},
      {With(R"(["SliderGame"])", "[]"), "name"},
      {With(R"("hardDuration":180)", R"("hardDuration":-5)"), "hardDuration"},
      {With(R"("hardCount":0)", R"("hardCount":0.5)"), "difficultyCounts.hardCount"},
      {With(R"("IsDemo":false)", R"("IsDemo":false,"isDemo":true)"), "isDemo"},
      // A game marked the extra one never unlocks by play count, and the story needs it.
      {With(R"("IsDemo":false)", R"("IsDemo":true)"), "IsDemo"},
      {With(R"("Slider")", R"("Demo")"), "IsDemo"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(
        TryLoad([&] { ParseGameData(AssetReader::FromText(c.text, "slider.json")); }, &error));
    EXPECT_NE(error.find("slider.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"" + c.field + "\""), std::string::npos) << error;
  }
  EXPECT_TRUE(TryLoad([] { ParseGameData(AssetReader::FromText(kGood, "slider.json")); }, nullptr));
}

TEST(CatalogueTest, LeftOutLimitAndCountersTakeTheirStartValues) {
  const GameData noLimit =
      ParseGameData(AssetReader::FromText(With(R"("playLimit":8,)", ""), "slider.json"));
  EXPECT_EQ(noLimit.playLimit, 1);
  const GameData someCounts = ParseGameData(AssetReader::FromText(With(R"("relaxCount":0,
  "hardCount":0,)",
                                                                       R"("relaxCount":2,)"),
                                                                  "slider.json"));
  EXPECT_EQ(someCounts.difficultyCounts, (GameData::DifCounts{2, 0, 0}));
  const std::string noCounts = With(R"("difficultyCounts":{"relaxCount":0,
  "hardCount":0,"impossibleCount":0},)",
                                    "");
  ASSERT_EQ(noCounts.find("difficultyCounts"), std::string::npos);
  EXPECT_EQ(ParseGameData(AssetReader::FromText(noCounts, "slider.json")).difficultyCounts,
            (GameData::DifCounts{0, 0, 0}));
}

// The story's goal decides when the extra game opens: its record's limit is that goal, whether
// the record leaves it out or repeats it, and a record cannot set another.
TEST(CatalogueTest, TheStorysGoalDecidesTheExtraGamesLimit) {
  const std::string demo = With(R"("Slider")", R"("Demo")");
  const auto asDemo = [&](const std::string& from, const std::string& to) {
    std::string s = demo;
    return s.replace(s.find(from), from.size(), to);
  };
  const GameData leftOut = ParseGameData(AssetReader::FromText(
      asDemo(R"("playLimit":8,"IsDemo":false)", R"("IsDemo":true)"), "demo.json"));
  EXPECT_EQ(leftOut.playLimit, Progress::kGoal);
  const GameData repeated = ParseGameData(AssetReader::FromText(
      asDemo(R"("playLimit":8,"IsDemo":false)", R"("playLimit":10,"IsDemo":true)"), "demo.json"));
  EXPECT_EQ(repeated.playLimit, Progress::kGoal);
  EXPECT_EQ(SharedCatalogue()[static_cast<size_t>(GameType::Demo)]->playLimit, Progress::kGoal);

  for (const char* limit : {"8", "0", "11"}) {
    const std::string text = asDemo(R"("playLimit":8,"IsDemo":false)",
                                    std::string(R"("playLimit":)") + limit + R"(,"IsDemo":true)");
    std::string error;
    EXPECT_FALSE(TryLoad([&] { ParseGameData(AssetReader::FromText(text, "demo.json")); }, &error))
        << limit;
    EXPECT_NE(error.find("\"playLimit\""), std::string::npos) << error;
  }
}

TEST(CatalogueTest, FolderNeedsEachGameTypeExactlyOnce) {
  TempFolder folder;
  const std::vector<std::string> types = {"Wheel",        "Memory",    "LockPick", "RoadRepair",
                                          "Decrypter",    "Labyrinth", "Boolean",  "VisitOnce",
                                          "PatternWheel", "Slider",    "Demo"};
  for (const auto& t : types) {
    const std::string record = With(R"("Slider")", "\"" + t + "\"");
    WriteBytes(folder / (t + ".json"),
               t != "Demo" ? record
                           : record.substr(0, record.find(R"("playLimit")")) + R"("IsDemo":true})");
  }
  EXPECT_EQ(LoadCatalogue(folder.Path()).size(), 11u);

  WriteBytes(folder / "zz_copy.json", kGood);  // a second Slider
  std::string error;
  EXPECT_FALSE(TryLoad([&] { LoadCatalogue(folder.Path()); }, &error));
  EXPECT_NE(error.find("zz_copy.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Slider"), std::string::npos) << error;

  std::filesystem::remove(folder / "zz_copy.json");
  std::filesystem::remove(folder / "Demo.json");
  EXPECT_FALSE(TryLoad([&] { LoadCatalogue(folder.Path()); }, &error));
  EXPECT_NE(error.find("\"Demo\""), std::string::npos) << error;
}

}  // namespace
}  // namespace tb
