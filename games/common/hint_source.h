// HintSource: what a game gives the hint button. Each game's hint component reads the board as it
// stands, hands a copy of it with the game's own solver to be run away from the frame, says when
// the player has moved (the hint then goes away) and where the answer lies on the screen.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/resumable.h"
#include "games/common/hint.h"

namespace tb {

class Camera;
class SceneObject;

// A hint being worked out: it may stop at its pauses and go on in a later frame.
using HintWork = Resumable<HintAnswer>;

// A quick answer as a HintWork, worked out in one go.
HintWork HintInOneGo(std::function<HintAnswer()> work);

class HintSource : public Component {
 public:
  // The next step from the board as it stands: the returned work holds a copy of everything it
  // needs and touches nothing of the scene, so it may run on a worker or in slices across frames.
  // Empty while the board cannot be read (a piece still in motion): the button then waits.
  virtual HintWork PrepareHint() = 0;
  // Work worth doing before the first hint (finding a maze's resting states), run on the hint's
  // task while it is idle; a hint asked meanwhile stops it and does what is left itself.
  // Empty when there is none (the default) or it was handed out already.
  virtual HintWork PrepareWarmUp() { return {}; }
  // Changes with every move the player makes; a shown hint goes away when it does.
  virtual std::string MoveKey() const = 0;
  // Where the answer lies on the screen now (asked every frame it shows: pieces move).
  virtual HintPicture Picture(const HintAnswer& answer) const = 0;

  const char* TypeName() const override { return "HintSource"; }

  // The screen rectangle of a UI object, or of a world object's sprite (through `camera`),
  // grown by `pad` pixels on each side.
  static HintMark MarkOfUi(const SceneObject* o, float pad = 0);
  static HintMark MarkOfWorld(const SceneObject* o, const Camera* camera, Vec2 worldSize,
                              float pad = 0);
};

}  // namespace tb
