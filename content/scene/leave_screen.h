// The question asked before a started run is left: "Leave this game?" with Keep playing (the
// default) and Leave.
#pragma once

#include <memory>

namespace tb {

class AudioClip;
class LeaveConfirm;
class SceneObject;

// The layer, as the last child of the game layer (over the board and its top bar, leaving with
// them), wired to `confirm`; `bar` is the top bar, whose presses are not moves.
void BuildLeaveLayer(SceneObject* gameLayer, SceneObject* bar, LeaveConfirm* confirm,
                     const std::shared_ptr<AudioClip>& click);

}  // namespace tb
