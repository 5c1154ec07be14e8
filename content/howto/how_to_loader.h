// The how-to-play cards, one per game, read from content/howto/cards.json: its picture there, its
// title and text from the string tables (keys "game.<GameType>.title" and "howto.<GameType>").
#pragma once

#include <filesystem>
#include <vector>

#include "shell/how_to_page.h"

namespace tb {

class AssetReader;

// Every GameType has exactly one card; the result is indexed by GameType value. Checks every
// field (a ContentError names the file and the field), including that each picture is a sprite
// the app ships.
std::vector<HowToPage> ReadHowToCards(const AssetReader& asset);
std::vector<HowToPage> LoadHowToCards(const std::filesystem::path& file);
// The shipped file.
std::filesystem::path HowToCardsPath();

}  // namespace tb
