// The hint button on the game bar, the layer that draws a hint over the board, the "-10 s" by
// the countdown and the win screen's count of hints taken.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class GameController;
struct GameScreen;
struct WinScreen;

void BuildHintLayer(const GameScreen& screen, const WinScreen& win, GameController* game,
                    const std::shared_ptr<AudioClip>& click);

}  // namespace tb
