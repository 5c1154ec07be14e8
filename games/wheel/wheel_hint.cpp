// The gears' hint from the level checker's breadth-first search over drops, run from the drops
// as the player has made them.
#include "games/wheel/wheel_hint.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/world/camera.h"
#include "games/wheel/wheel.h"
#include "games/wheel/wheel_controller.h"

namespace tb {

// Turns the live gear board into a drag hint. Read copies each gear's place and turning flag out
// of the scene into a BoardState, and fails if the scene and the model do not line up. PrepareHint
// starts the sliced search on that copy, while MoveKey makes a text key from the same reading.
// Picture turns the answer's wheel and place indices back into scene objects and marks them.
// NextDrop runs the sliced version to its end, so both forms give the same answer.
HintAnswer wheel::NextDrop(const BoardModel& board, const BoardState& state) {
  return NextDropInSlices(board, state).RunToEnd();
}

HintWork wheel::NextDropInSlices(BoardModel board, BoardState state) {
  HintAnswer answer;
  // The search tests only states made by a drop, never the one it starts from, so a board already
  // won must be caught here.
  if (FinishTurns(board, state)) {
    answer.kind = HintAnswer::Kind::Solved;
    co_return answer;
  }
  const BoardAnalysis analysis = co_await AnalyseBoardInSlices(board, state, 500000, true);
  if (!analysis.solvable || analysis.fewest.empty()) {
    answer.kind = HintAnswer::Kind::Stuck;
    co_return answer;
  }
  const Drop& first = analysis.fewest.front();
  answer.kind = HintAnswer::Kind::Step;
  answer.what = {static_cast<int>(first.wheel), first.place};
  co_return answer;
}

bool WheelHint::Read(wheel::BoardState& state) const {
  const WheelController* c = controller.Get();
  if (!c || wheels.size() != board.wheels.size() || c->placeStatus.size() != board.places.size())
    return false;
  state.at.assign(wheels.size(), -1);
  state.turning.assign(wheels.size(), 0);
  for (size_t w = 0; w < wheels.size(); ++w) {
    const SceneObject* o = wheels[w].Get();
    const Wheel* gear = o ? o->GetComponent<Wheel>() : nullptr;
    if (!gear)
      return false;
    state.turning[w] = gear->ShouldRotate ? 1 : 0;
    // A gear found on no place keeps -1, which the model reads as lying at home. Missing gears
    // have already returned false, so an empty place cannot match one.
    for (size_t p = 0; p < c->placeStatus.size(); ++p)
      if (c->placeStatus[p].Get() == o)
        state.at[w] = static_cast<int>(p);
  }
  return true;
}

HintWork WheelHint::PrepareHint() {
  wheel::BoardState state;
  // Read must come first: its success proves the controller exists for the two tests after it. The
  // model has no state for a gear in the hand.
  if (!Read(state) || controller->CurrentWheel.Get() || controller->WinReported())
    return {};
  return wheel::NextDropInSlices(board, state);
}

std::string WheelHint::MoveKey() const {
  wheel::BoardState state;
  if (!Read(state))
    return {};
  // Gears on place 2 and at home give "2,-1,"; turning is left out.
  std::string key;
  for (int at : state.at)
    key += std::to_string(at) + ",";
  return key + (controller->CurrentWheel.Get() ? "held" : "");
}

HintPicture WheelHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.line = "hint.wheel.stuck";
    return picture;
  }
  const Camera* camera = Camera::Main();
  const WheelController* c = controller.Get();
  if (!camera || !c || answer.what.size() != 2 || answer.what[0] < 0 ||
      answer.what[0] >= static_cast<int>(wheels.size()) || answer.what[1] < 0 ||
      answer.what[1] >= static_cast<int>(c->PlaceColliders.size()))
    return picture;
  const size_t w = static_cast<size_t>(answer.what[0]);
  const SceneObject* gear = wheels[w].Get();
  const Collider2D* peg = c->PlaceColliders[static_cast<size_t>(answer.what[1])].Get();
  if (!gear || !peg)
    return picture;
  // Both marks take the gear's diameter, so the peg's mark shows the room the gear will fill:
  // radius 0.5 gives 1 by 1.
  const float across = 2 * board.wheels[w].radius;
  const HintMark from = MarkOfWorld(gear, camera, {across, across}, 4);
  const HintMark to = MarkOfWorld(peg->GameObject(), camera, {across, across}, 4);
  picture.marks = {from, to};
  picture.arrow = true;
  picture.from = from.centre;
  picture.to = to.centre;
  picture.line = "hint.wheel.drag";
  return picture;
}

}  // namespace tb
