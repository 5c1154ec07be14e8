// Reading and checking the how-to-play cards.
#include "content/howto/how_to_loader.h"

#include <string>
#include <system_error>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "shell/game_data.h"

namespace tb {

namespace {

// Sprite ids are plain file names: nothing that could reach outside the sprites folder.
bool IsSpriteId(const std::string& id) {
  if (id.empty())
    return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

std::string CheckedText(const AssetReader& item, const char* field, size_t maxLength) {
  std::string text = item.String(field);
  if (text.empty())
    item.Fail(std::string("field \"") + field + "\" is empty");
  if (text.size() > maxLength)
    item.Fail(std::string("field \"") + field + "\" is longer than " + std::to_string(maxLength) +
              " characters, more than the card shows");
  return text;
}

constexpr bool TitlesFitTheCard() {
  for (const GameInfo& game : kGames)
    if (std::char_traits<char>::length(game.title) > HowToLimits::kMaxTitle)
      return false;
  return true;
}
static_assert(TitlesFitTheCard(), "a game's title is longer than the how-to card shows");

}  // namespace

std::vector<HowToPage> ReadHowToCards(const AssetReader& asset) {
  asset.ExpectObject();
  asset.AllowOnly({"cards"});
  std::vector<HowToPage> pages(GameData::kGameTypeCount);
  std::vector<bool> given(GameData::kGameTypeCount, false);
  for (const AssetReader& item : asset.Items("cards")) {
    item.ExpectObject();
    item.AllowOnly({"game", "text", "picture"});
    const std::string name = item.String("game");
    GameType type;
    if (!GameData::ParseGameType(name, &type))
      item.Fail("field \"game\": \"" + name + "\" is no game");
    const size_t index = static_cast<size_t>(type);
    if (given[index])
      item.Fail("a second card for " + name);
    given[index] = true;
    HowToPage& page = pages[index];
    page.title = kGames[index].title;  // the game's name comes from the list of games
    page.text = CheckedText(item, "text", HowToLimits::kMaxText);
    page.picture = item.String("picture");
    if (!IsSpriteId(page.picture))
      item.Fail("field \"picture\" must be a sprite id (a-z, 0-9, _), got \"" + page.picture +
                "\"");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(AssetPath("sprites/" + page.picture + ".svg"), ec))
      item.Fail("field \"picture\": no sprite \"" + page.picture + "\"");
  }
  for (int i = 0; i < GameData::kGameTypeCount; ++i)
    if (!given[static_cast<size_t>(i)])
      asset.Fail(std::string("field \"cards\" has no card for ") +
                 GameData::GameTypeName(static_cast<GameType>(i)));
  return pages;
}

std::vector<HowToPage> LoadHowToCards(const std::filesystem::path& file) {
  return ReadHowToCards(AssetReader(file));
}

std::filesystem::path HowToCardsPath() {
  return ContentPath("howto/cards.json");
}

}  // namespace tb
