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
  // An empty id needs its own test: the loop below finds no bad character in it and would let it
  // through.
  if (id.empty())
    return false;
  // Dots, slashes and capitals are outside the accepted set, so "../x" fails at its first
  // character and "Ball" at its "B".
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// The sprite id in `field`, checked to be one the app ships.
std::string ShippedSprite(const AssetReader& item, const char* field) {
  const std::string id = item.String(field);
  const std::string name = std::string("field \"") + field + "\"";
  if (!IsSpriteId(id))
    item.Fail(name + " must be a sprite id (a-z, 0-9, _), got \"" + id + "\"");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(AssetPath("sprites/" + id + ".svg"), ec))
    item.Fail(name + ": no sprite \"" + id + "\"");
  return id;
}

}  // namespace

std::vector<HowToPage> ReadHowToCards(const AssetReader& asset) {
  asset.ExpectObject();
  asset.AllowOnly({"cards"});
  std::vector<HowToPage> pages(GameData::kGameTypeCount);
  std::vector<bool> given(GameData::kGameTypeCount, false);
  for (const AssetReader& item : asset.Items("cards")) {
    item.ExpectObject();
    item.AllowOnly({"game", "picture", "landscapePicture"});
    const std::string name = item.String("game");
    GameType type;
    if (!GameData::ParseGameType(name, &type))
      item.Fail("field \"game\": \"" + name + "\" is no game");
    const size_t index = static_cast<size_t>(type);
    if (given[index])
      item.Fail("a second card for " + name);
    given[index] = true;
    HowToPage& page = pages[index];
    // Both texts come from the string tables: the game's title and its card's sentences.
    page.title = std::string("game.") + kGames[index].code + ".title";
    page.text = "howto." + name;
    page.picture = ShippedSprite(item, "picture");
    if (item.Has("landscapePicture"))
      page.landscapePicture = ShippedSprite(item, "landscapePicture");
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
