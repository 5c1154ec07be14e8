// Sprites made by the content while it loads (a picture built from another by editing its SVG),
// kept as SVG text under their own ids. The sprite cache looks here before it reads
// assets/sprites/<id>.svg, so a made sprite draws like any other.
#pragma once

#include <string>

namespace tb {

// Sets (or replaces) the SVG text of sprite `id`.
void SetSpriteText(const std::string& id, std::string svg);
// The text made for `id`; false when none was made.
bool FindSpriteText(const std::string& id, std::string& svg);
// Forgets every made sprite (a test that makes its own).
void ClearSpriteTexts();

}  // namespace tb
