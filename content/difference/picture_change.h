// How the two pictures of a pair differ: what the level checker measures so that every pair has
// one change a player can see on a phone while the copies move.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tb {

struct DifferencePair;
struct RgbaPixels;

struct PictureChange {
  int width = 0, height = 0;        // of the normal picture
  int changedPixels = 0;            // pixels a person would see as different
  int boxWidth = 0, boxHeight = 0;  // the box around every changed pixel
  // Separate places that changed: changed pixels closer than kChangeJoin (either way) count as
  // one place.
  int places = 0;
  double Share() const {
    return width > 0 && height > 0 ? static_cast<double>(changedPixels) / (width * height) : 0;
  }
};

// Below these a change is too small to find on a moving copy.
inline constexpr double kMinChangedShare = 0.012;
inline constexpr int kMinChangeBox = 24;  // pixels at the picture's own size, both ways
// Changed pixels this near belong to one place: a part's outline and its fill, a removed part and
// what shows through where it was.
inline constexpr int kChangeJoin = 6;

// Compares two pictures of the same size pixel by pixel.
PictureChange ComparePictures(const RgbaPixels& normal, const RgbaPixels& wrong);

// What is wrong with a pair whose sprites live in `spritesFolder` (<id>.svg; a made odd picture
// is the pair's own text): missing or unreadable pictures, different sizes, no change, one too
// small to see, or changes in more than one place (two for a moved part: where it was and where
// it is). Empty when it is fit to ship; `change` gets the measurement when both pictures could be
// read.
std::vector<std::string> PairProblems(const DifferencePair& pair,
                                      const std::filesystem::path& spritesFolder,
                                      PictureChange* change = nullptr);

}  // namespace tb
