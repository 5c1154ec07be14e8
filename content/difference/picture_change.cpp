// Measuring the change between the two pictures of a pair.
#include "content/difference/picture_change.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "content/difference/difference_levels.h"
#include "engine/render/svg_raster.h"

namespace tb {

namespace {

// A step a person notices: an eighth of the range in any channel, counting a colour only where
// it is not (nearly) transparent in both pictures.
constexpr int kVisibleStep = 32;

// Compares two four-byte pixels, with alpha in the fourth byte. A step must be more than
// kVisibleStep: 255 against 223 is exactly 32 and counts as the same, while 255 against 222 is
// different.
bool LooksDifferent(const uint8_t* a, const uint8_t* b) {
  if (std::abs(a[3] - b[3]) > kVisibleStep)
    return true;
  // Where both pixels are almost clear their colours cannot be seen, so a difference there must
  // not count.
  if (a[3] <= kVisibleStep && b[3] <= kVisibleStep)
    return false;
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > kVisibleStep)
      return true;
  return false;
}

// Groups of changed pixels, each pixel within kChangeJoin of another of its group.
int CountPlaces(const RgbaPixels& normal, const RgbaPixels& wrong) {
  // Both pictures are read with the normal one's size, so the caller must have checked that the
  // sizes match.
  const int w = normal.width, h = normal.height;
  enum : char { kSame, kChanged, kGrouped };
  std::vector<char> state(static_cast<size_t>(w) * static_cast<size_t>(h), kSame);
  auto at = [&](int x, int y) -> char& {
    return state[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (LooksDifferent(normal.At(x, y), wrong.At(x, y)))
        at(x, y) = kChanged;
  // Each changed pixel not yet in a group starts a new place, and the loop below then pulls in
  // everything reachable from it in short steps.
  int places = 0;
  std::vector<std::pair<int, int>> todo;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (at(x0, y0) != kChanged)
        continue;
      ++places;
      at(x0, y0) = kGrouped;
      todo.assign(1, {x0, y0});
      while (!todo.empty()) {
        // Taken by value, because pop_back destroys the entry it came from.
        const auto [x, y] = todo.back();
        todo.pop_back();
        // The window reaches kChangeJoin pixels each way, diagonals included, and is cut at the
        // picture's edges. With 6, changed pixels at x = 10 and x = 16 in a row join directly,
        // while 10 and 17 need another changed pixel between them.
        for (int ny = std::max(0, y - kChangeJoin); ny <= std::min(h - 1, y + kChangeJoin); ++ny)
          for (int nx = std::max(0, x - kChangeJoin); nx <= std::min(w - 1, x + kChangeJoin); ++nx)
            if (at(nx, ny) == kChanged) {
              at(nx, ny) = kGrouped;
              todo.emplace_back(nx, ny);
            }
      }
    }
  return places;
}

}  // namespace

PictureChange ComparePictures(const RgbaPixels& normal, const RgbaPixels& wrong) {
  PictureChange change;
  change.width = normal.width;
  change.height = normal.height;
  // Here the zero counts mean "not measured", not "the same"; PairProblems tests the sizes itself
  // before it trusts them.
  if (normal.width != wrong.width || normal.height != wrong.height)
    return change;
  // The box starts inside out, so the first changed pixel sets all four sides.
  int left = normal.width, right = -1, top = normal.height, bottom = -1;
  for (int y = 0; y < normal.height; ++y)
    for (int x = 0; x < normal.width; ++x) {
      if (!LooksDifferent(normal.At(x, y), wrong.At(x, y)))
        continue;
      ++change.changedPixels;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // Without a changed pixel the sides are still inside out and would give a negative size, so the
  // box is left at 0. Both ends count: columns 10 to 33 are 24 wide.
  if (change.changedPixels > 0) {
    change.boxWidth = right - left + 1;
    change.boxHeight = bottom - top + 1;
  }
  change.places = CountPlaces(normal, wrong);
  return change;
}

std::vector<std::string> PairProblems(const DifferencePair& pair,
                                      const std::filesystem::path& spritesFolder,
                                      PictureChange* change) {
  std::vector<std::string> problems;
  RgbaPixels normal, wrong;
  std::string error;
  // Both pictures are tried before giving up, so one call can report two unreadable ones.
  const bool haveNormal = RasteriseSvgFile(spritesFolder / (pair.normal + ".svg"), normal, &error);
  if (!haveNormal)
    problems.push_back(error);
  const bool haveWrong =
      pair.odd ? RasteriseSvgText(pair.oddSvg, pair.wrong + " (made from " + pair.normal + ")",
                                  wrong, &error)
               : RasteriseSvgFile(spritesFolder / (pair.wrong + ".svg"), wrong, &error);
  if (!haveWrong)
    problems.push_back(error);
  if (!haveNormal || !haveWrong)
    return problems;
  if (normal.width != wrong.width || normal.height != wrong.height) {
    problems.push_back("the pictures differ in size: " + std::to_string(normal.width) + "x" +
                       std::to_string(normal.height) + " and " + std::to_string(wrong.width) + "x" +
                       std::to_string(wrong.height));
    return problems;
  }
  const PictureChange measured = ComparePictures(normal, wrong);
  // Written before the verdicts below, so a pair refused for its change still hands back its
  // numbers. The earlier returns leave it untouched.
  if (change)
    *change = measured;
  // Tested apart from the size limits so that identical pictures get one clear message. For a
  // 200x200 picture, the share limit of 0.012 asks for at least 480 changed pixels, and the box
  // must also reach 24 each way.
  if (measured.changedPixels == 0) {
    problems.push_back("the two pictures look the same");
  } else if (measured.Share() < kMinChangedShare || measured.boxWidth < kMinChangeBox ||
             measured.boxHeight < kMinChangeBox) {
    problems.push_back("the change is too small to find on a moving copy (" +
                       std::to_string(measured.changedPixels) + " pixels in a " +
                       std::to_string(measured.boxWidth) + "x" +
                       std::to_string(measured.boxHeight) + " box)");
  }
  // A moved part changes the place it left and the place it reached. Two is a limit, not a demand:
  // a short move may join them into one.
  const bool moved = pair.odd && pair.odd->kind == PartChange::Kind::Move;
  if (measured.places > (moved ? 2 : 1))
    problems.push_back("the pictures differ in " + std::to_string(measured.places) +
                       " places: a pair has one change" +
                       (moved ? " (a moved part: where it was and where it is)" : ""));
  return problems;
}

}  // namespace tb
