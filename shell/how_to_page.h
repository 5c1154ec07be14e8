// HowToPage: what a game's how-to-play card says and shows.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace tb {

struct HowToPage {
  std::string title;    // key of the game's name as the menu shows it
  std::string text;     // key of one or two sentences ("howto.<GameType>")
  std::string picture;  // sprite id: the move, drawn small
  // Sprite id for a landscape screen, where the board is laid out another way (the road runs
  // left to right); empty: `picture` on every screen.
  std::string landscapePicture;
  Color accent = Color::White();  // the game's colour, for the title and the button
};

}  // namespace tb
