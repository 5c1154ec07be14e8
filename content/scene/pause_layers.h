// The layers that stop a game: the how-to-play card over the game and the "paused" screen shown
// while the app is away.
#pragma once

#include <memory>
#include <vector>

#include "shell/how_to_page.h"

namespace tb {

class AudioClip;
class Button;
class HowToCard;
class SceneObject;
class TimeController;

// The card, as the last child of the game layer (so it covers the game and its top bar and
// leaves with them), wired to `card`, which gets the pages.
void BuildHowToLayer(SceneObject* gameLayer, HowToCard* card, std::vector<HowToPage> pages,
                     const std::shared_ptr<AudioClip>& click);
// The "?" button on the game's top bar, at the bar's right beside the close button; a click
// should show the chosen game's card (HowToCard::ShowForCurrentGame).
Button* MakeHowToButton(SceneObject* bar, const std::shared_ptr<AudioClip>& click);
// A canvas over everything, shown by the countdown service while the app is away.
std::shared_ptr<SceneObject> BuildPausedLayer(TimeController* timer);

}  // namespace tb
