// Catalogue records: template rotation, counters, the saved record's exact text, and loading the
// catalogue files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/json.h"
#include "engine/core/prefs.h"
#include "shell/catalogue.h"
#include "shell/game_data.h"
#include "shell/how_to_card.h"
#include "shell/progress.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

// The games that have shipped, in menu order, with the keys their saves are stored under and the
// first template their catalogue record names. Saves are keyed by these strings: a game keeps
// them for good, whatever its code name becomes, so a player's progress never needs migrating.
// The table is what installed apps hold today; a game added later is checked by the rules every
// game keeps, below, until it ships.
struct ShippedGame {
  GameType type;
  const char* counters;
  const char* howTo;
  const char* firstTemplate;
};
const ShippedGame kShippedGames[] = {
    {GameType::Wheel, "Wheel", "howto.Wheel", "WheelGame"},
    {GameType::Memory, "Memory", "howto.Memory", "MemoryGame"},
    {GameType::LockPick, "LockPick", "howto.LockPick", "LockPickGame"},
    {GameType::RoadRepair, "RoadRepair", "howto.RoadRepair", "RoadRepairGame"},
    {GameType::Decrypter, "Decrypter", "howto.Decrypter", "DecrypterGame"},
    {GameType::Labyrinth, "Labyrinth", "howto.Labyrinth", "LabyrinthGame"},
    {GameType::Boolean, "Boolean", "howto.Boolean", "BooleanGame"},
    {GameType::VisitOnce, "VisitOnce", "howto.VisitOnce", "VisitOnceGame"},
    {GameType::PatternWheel, "PatternWheel", "howto.PatternWheel", "RotatorGame"},
    {GameType::Slider, "Slider", "howto.Slider", "SliderGame"},
    {GameType::Demo, "Demo", "howto.Demo", "DifferenceGame"},
};

// Exercises game records in memory, in a preferences store and as JSON catalogue files. The first
// tests fill a GameData by hand and check its rotation, counters and saved text. The later ones
// load the packaged folder, then single records made by altering one good text, then a folder
// written file by file. Expected values are spelled out in tables, so a change to key names,
// member order or defaults shows up here.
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
    // A fresh record per case, because each call moves the rotation on. With three names, five
    // calls give A, B, C and then wrap to A, B.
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
  // Difficulties 1 to 3 each bump their own counter and pick their own length: 2 gives counts {0,
  // 1, 0} and duration 20. The values 0, 4 and -1 lie outside that range and must count nothing
  // and return 0.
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

  for (const ShippedGame& game : kShippedGames) {
    GameData d;
    d.type = game.type;
    EXPECT_EQ(d.Key(), game.counters);
  }
}

TEST(GameListTest, EveryGameKeepsTheKeysItsSavesAreStoredUnder) {
  int previous = -1;
  for (const ShippedGame& game : kShippedGames) {
    SCOPED_TRACE(game.counters);
    const int value = static_cast<int>(game.type);
    ASSERT_LT(value, GameData::kGameTypeCount);
    EXPECT_EQ(kGames[value].type, game.type);  // the list is in menu order
    EXPECT_GT(value, previous) << "the shipped games keep their order in the menu";
    previous = value;
    GameData record;
    record.type = game.type;
    EXPECT_EQ(record.Key(), game.counters);
    EXPECT_EQ(HowToCard::SeenKey(game.type), game.howTo);
  }
  // Every game, shipped or new: its own key, read on its own beside the keys with a dot.
  std::set<std::string> keys;
  for (const GameInfo& game : kGames) {
    SCOPED_TRACE(game.code);
    const std::string key = game.savedKey;
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(key.find('.'), std::string::npos);
    EXPECT_TRUE(keys.insert(key).second) << "two games saved under " << key;
    // Only the extra game stays out of the story, so the story ends with every other game won.
    EXPECT_EQ(game.counted, game.type != GameType::Demo);
  }
  EXPECT_EQ(kCountedGameCount, GameData::kGameTypeCount - 1);
  EXPECT_EQ(Progress::kGoal, kCountedGameCount);
  EXPECT_EQ(FindGame(static_cast<GameType>(GameData::kGameTypeCount)), nullptr);
}

// A difficulty's name is its button on the difficulty screen and its name in level files; its
// counter's key is what saves hold. Both stay as they are, and the key is the record's member the
// saved text is written from.
TEST(GameDataTest, EachDifficultyHasItsNameAndTheKeyItsWinsAreSavedUnder) {
  struct Row {
    DifficultyType difficulty;
    const char* name;
    const char* countKey;
  };
  const Row rows[] = {
      {DifficultyType::Relax, "Relax", "relaxCount"},
      {DifficultyType::Hard, "Hard", "hardCount"},
      {DifficultyType::Impossible, "Impossible", "impossibleCount"},
  };
  ASSERT_EQ(std::size(rows), std::size(kDifficulties));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(kDifficulties[i], row.difficulty);  // easiest first
    EXPECT_STREQ(DifficultyName(row.difficulty), row.name);
    EXPECT_STREQ(DifficultyCountKey(row.difficulty), row.countKey);
    GameData record;
    ASSERT_TRUE(record.SetDifCount(row.difficulty));
    EXPECT_EQ(*record.difficultyCounts.Counter(row.difficulty), 1);
    const nlohmann::json saved = nlohmann::json::parse(Json::ToJson(record.difficultyCounts));
    EXPECT_EQ(saved.value(row.countKey, -1), 1) << saved.dump();
  }
  EXPECT_STREQ(DifficultyName(static_cast<DifficultyType>(0)), "");
  EXPECT_STREQ(DifficultyCountKey(static_cast<DifficultyType>(4)), "");
  GameData::DifCounts counts;
  EXPECT_EQ(counts.Counter(static_cast<DifficultyType>(0)), nullptr);
}

TEST(GameDataTest, LoadOverwritesOnlyTheMembersStored) {
  TempFolder folder;
  Prefs store(folder.Path());
  struct Case {
    const char* stored;  // null: no entry
    GameData::DifCounts expected;
  };
  // The record starts from three different non-zero counts, so a member that was kept can be told
  // from one that was reset. Storing only a hardCount of 3 turns {4, 5, 6} into {4, 3, 6}.
  const Case cases[] = {
      {nullptr, {4, 5, 6}},                                                  // authored stay
      {R"({"hardCount":3})", {4, 3, 6}},                                     // partial text
      {R"({"relaxCount":1,"hardCount":0,"impossibleCount":2})", {1, 0, 2}},  // whole record
      {"not json", {4, 5, 6}},                                               // unreadable: kept
      {R"({"hardCount":"x"})", {4, 5, 6}},                                   // mistyped: kept
  };
  for (const Case& c : cases) {
    // The store is shared by the cases; without this the text of an earlier case could be read by
    // a later one.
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
  ASSERT_EQ(records.size(), static_cast<size_t>(GameData::kGameTypeCount));
  for (const ShippedGame& game : kShippedGames) {
    const GameData& r = *records[static_cast<size_t>(game.type)];
    ASSERT_FALSE(r.name.empty()) << game.counters;
    EXPECT_EQ(r.name[0], game.firstTemplate);
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const GameData& r = *records[i];
    EXPECT_EQ(static_cast<size_t>(r.type), i);
    ASSERT_FALSE(r.name.empty());
    EXPECT_EQ(r.IsDemo, r.type == GameType::Demo) << r.Key();
    EXPECT_EQ(r.relaxDuration, 0) << r.Key();  // relaxed play runs without a countdown
    EXPECT_GT(r.hardDuration, r.impossibleDuration) << r.Key();
    EXPECT_FALSE(r.HasWon()) << r.Key();
    EXPECT_EQ(r.currentIndex, -1);
  }
  // A fresh install can play these two at once.
  EXPECT_EQ(records[static_cast<size_t>(GameType::Memory)]->playLimit, 0);
  EXPECT_EQ(records[static_cast<size_t>(GameType::LockPick)]->playLimit, 0);
  EXPECT_EQ(CountedGames(records).size(), static_cast<size_t>(Progress::kGoal));
}

TEST(CatalogueTest, SharedCatalogueIsLoadedOnce) {
  const CatalogueRecords& a = SharedCatalogue();
  const CatalogueRecords& b = SharedCatalogue();
  EXPECT_EQ(&a, &b);
  ASSERT_EQ(a.size(), static_cast<size_t>(GameData::kGameTypeCount));
  EXPECT_EQ(CountedGames(a)[0].get(), a[0].get());  // the same record objects
}

// The line breaks and indents inside this raw string are part of the text, so a pattern that spans
// lines has to repeat them exactly.
constexpr const char* kGood = R"({"type":"Slider","difficultyCounts":{"relaxCount":0,
  "hardCount":0,"impossibleCount":0},"name":["SliderGame"],"relaxDuration":0,
  "hardDuration":180,"impossibleDuration":90,"playLimit":8,"IsDemo":false})";

// Replaces the first match only, and returns the good text unchanged when the pattern is not
// found.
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
  // A limit that is left out becomes 1, not 0.
  EXPECT_EQ(noLimit.playLimit, 1);
  const GameData someCounts = ParseGameData(AssetReader::FromText(With(R"("relaxCount":0,
  "hardCount":0,)",
                                                                       R"("relaxCount":2,)"),
                                                                  "slider.json"));
  EXPECT_EQ(someCounts.difficultyCounts, (GameData::DifCounts{2, 0, 0}));
  const std::string noCounts = With(R"("difficultyCounts":{"relaxCount":0,
  "hardCount":0,"impossibleCount":0},)",
                                    "");
  // Guards the check below: had the pattern missed, the zero counts still in the text would give
  // the same result and hide it.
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
  const std::string goal = std::to_string(Progress::kGoal);
  const GameData repeated = ParseGameData(AssetReader::FromText(
      asDemo(R"("playLimit":8,"IsDemo":false)", R"("playLimit":)" + goal + R"(,"IsDemo":true)"),
      "demo.json"));
  EXPECT_EQ(repeated.playLimit, Progress::kGoal);
  EXPECT_EQ(SharedCatalogue()[static_cast<size_t>(GameType::Demo)]->playLimit, Progress::kGoal);

  for (int limit : {Progress::kGoal - 2, 0, Progress::kGoal + 1}) {
    const std::string text =
        asDemo(R"("playLimit":8,"IsDemo":false)",
               R"("playLimit":)" + std::to_string(limit) + R"(,"IsDemo":true)");
    std::string error;
    EXPECT_FALSE(TryLoad([&] { ParseGameData(AssetReader::FromText(text, "demo.json")); }, &error))
        << limit;
    EXPECT_NE(error.find("\"playLimit\""), std::string::npos) << error;
  }
}

TEST(CatalogueTest, FolderNeedsEachGameTypeExactlyOnce) {
  TempFolder folder;
  for (const GameInfo& game : kGames) {
    const std::string t = game.code;  // the catalogue's "type" names the GameType member
    const std::string record = With(R"("Slider")", "\"" + t + "\"");
    WriteBytes(folder / (t + ".json"),
               t != "Demo" ? record
                           : record.substr(0, record.find(R"("playLimit")")) + R"("IsDemo":true})");
  }
  EXPECT_EQ(LoadCatalogue(folder.Path()).size(), static_cast<size_t>(GameData::kGameTypeCount));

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
