// The how-to-play cards' texts and pictures, one per game, read from content/howto/cards.json.
#pragma once

#include <filesystem>
#include <vector>

#include "shell/how_to_page.h"

namespace tb {

class AssetReader;

struct HowToLimits {
  // What the card's text boxes hold at their sizes: one title line, four body lines.
  static constexpr size_t kMaxTitle = 20;
  static constexpr size_t kMaxText = 150;
};

// Every GameType has exactly one card; the result is indexed by GameType value. Checks every
// field (a ContentError names the file and the field), including that each picture is a sprite
// the app ships.
std::vector<HowToPage> ReadHowToCards(const AssetReader& asset);
std::vector<HowToPage> LoadHowToCards(const std::filesystem::path& file);
// The shipped file.
std::filesystem::path HowToCardsPath();

}  // namespace tb
