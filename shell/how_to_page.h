// HowToPage: what a game's how-to-play card says and shows.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace tb {

struct HowToPage {
  std::string title;              // the game's name as the menu shows it
  std::string text;               // one or two sentences
  std::string picture;            // sprite id: the move, drawn small
  Color accent = Color::White();  // the game's colour, for the title and the button
};

}  // namespace tb
