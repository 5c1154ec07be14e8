// Builds the "turn your phone" screen shown over a board the screen's shape cannot hold.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class Button;
class SceneObject;
class TurnPhone;

// The screen as a child of the game layer, over the board and its top bar, wired to `turn`.
// Build it before the how-to card and the question before leaving, which then show over it.
// Returns its back arrow, which should leave the game as the bar's does.
Button* BuildTurnPhoneLayer(SceneObject* gameLayer, TurnPhone* turn,
                            const std::shared_ptr<AudioClip>& click);

}  // namespace tb
