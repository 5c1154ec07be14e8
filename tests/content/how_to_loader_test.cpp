// The how-to-play cards' data: the shipped file gives every game a card whose picture exists, and
// each kind of damage is refused with the file and the field named.
#include "content/howto/how_to_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "shell/game_data.h"

namespace tb {
namespace {

TEST(HowToCards, TheShippedFileExplainsEveryGame) {
  const std::vector<HowToPage> pages = LoadHowToCards(HowToCardsPath());
  ASSERT_EQ(pages.size(), static_cast<size_t>(GameData::kGameTypeCount));
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(GameData::GameTypeName(static_cast<GameType>(i)));
    EXPECT_EQ(pages[i].title, std::string("game.") + kGames[i].code + ".title");
    EXPECT_EQ(pages[i].text, std::string("howto.") + kGames[i].code);
    EXPECT_TRUE(
        std::filesystem::is_regular_file(AssetPath("sprites/" + pages[i].picture + ".svg")));
  }
}

// Every game but the first, written out; a case adds its own first entry.
std::string File(const std::string& firstEntry) {
  std::string cards = firstEntry;
  for (int i = 1; i < GameData::kGameTypeCount; ++i)
    cards += std::string(R"(,{"game":")") + GameData::GameTypeName(static_cast<GameType>(i)) +
             R"(","picture":"howto_wheel"})";
  return R"({"cards":[)" + cards + "]}";
}

TEST(HowToCards, DamageIsNamed) {
  const std::string good = R"({"game":"Wheel","picture":"howto_wheel"})";
  ASSERT_TRUE(
      TryLoad([&] { ReadHowToCards(AssetReader::FromText(File(good), "cards.json")); }, nullptr));
  struct Case {
    std::string text;
    const char* mentions;
  };
  const Case cases[] = {
      {File(R"({"game":"Wheel"})"), "picture"},
      {File(R"({"game":"Wheels","picture":"howto_wheel"})"), "Wheels"},
      {File(R"({"game":"Memory","picture":"howto_wheel"})"), "a second card for Memory"},
      // The title is the game's own name and the text comes from the string tables.
      {File(R"({"game":"Wheel","title":"Gears","picture":"howto_wheel"})"), "title"},
      {File(R"({"game":"Wheel","text":"Turn.","picture":"howto_wheel"})"), "text"},
      {File(R"({"game":"Wheel","picture":"../../etc/passwd"})"), "sprite id"},
      {File(R"({"game":"Wheel","picture":"no_such_sprite"})"), "no sprite"},
      {File(R"({"game":"Wheel","picture":"howto_wheel","x":1})"), "x"},
      {File(R"({"game":"Wheel","picture":"howto_wheel","landscapePicture":"nope"})"),
       "field \"landscapePicture\": no sprite"},
      {R"({"cards":[{"game":"Wheel","picture":"howto_wheel"}]})", "no card for Memory"},
      {R"({"cards":{}})", "cards"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(
        TryLoad([&] { ReadHowToCards(AssetReader::FromText(c.text, "cards.json")); }, &error))
        << c.mentions;
    EXPECT_NE(error.find("cards.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb
