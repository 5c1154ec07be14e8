// The slider's hint from the level checker's fewest-moves search.
#include "games/slider/slider_hint.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/world/camera.h"
#include "games/slider/slider_controller.h"

namespace tb {

// Finds the next block move and turns it into a mark and an arrow on screen. PrepareHint works the
// cells out from where the block objects stand, not from the controller's positions, and starts
// NextMoveInSlices on them; NextMove runs that same search to its end in one call. The answer
// carries a block index and an end cell, which Picture maps back through BlockCentre and the
// camera. CellAt undoes BlockCentre, so the two must change together.
HintAnswer slider::NextMove(const SliderBoard& board, const SliderPositions& at) {
  return NextMoveInSlices(board, at).RunToEnd();
}

// The board and positions are taken by value because a coroutine can outlive its caller's
// variables; its own copies last across each suspension.
HintWork slider::NextMoveInSlices(SliderBoard board, SliderPositions at) {
  HintAnswer answer;
  // Tested before the search, so that an empty plan further down can be answered as Stuck.
  if (SliderSolved(board, at)) {
    answer.kind = HintAnswer::Kind::Solved;
    co_return answer;
  }
  const SliderSolution solution =
      co_await SolveSliderInSlices(board, at, kSliderMaxArrangements, true);
  if (!solution.solvable || solution.plan.empty()) {
    answer.kind = HintAnswer::Kind::Stuck;
    co_return answer;
  }
  const SliderMove& move = solution.plan.front();
  // Follows the whole first move to its last cell, so the arrow spans all its steps: from (1, 2),
  // two steps right end at (3, 2).
  SliderCell cell = at[static_cast<size_t>(move.block)];
  for (SliderSide side : move.steps)
    cell = SliderStepped(cell, side);
  answer.kind = HintAnswer::Kind::Step;
  answer.what = {move.block, cell.x, cell.y};
  co_return answer;
}

// The centre is measured in cells from the board's middle. On a 6 x 6 board a 2 x 1 block at (0,
// 3) has x = 0 + (2 - 6) / 2 = -2 and y = 3 + (1 - 6) / 2 = 0.5.
Vec2 slider::BlockCentre(const SliderBoard& board, const SliderBlock& block, SliderCell cell) {
  return {static_cast<float>(cell.x) + static_cast<float>(block.width - board.width) / 2,
          static_cast<float>(cell.y) + static_cast<float>(block.height - board.height) / 2};
}

// Rounds to the nearest cell, so a block slightly off its place still reads right: in that example
// a centre x of -1.7 gives 0.3, which is cell 0.
SliderCell slider::CellAt(const SliderBoard& board, const SliderBlock& block, Vec2 centre) {
  return {
      static_cast<int>(std::lround(centre.x - static_cast<float>(block.width - board.width) / 2)),
      static_cast<int>(
          std::lround(centre.y - static_cast<float>(block.height - board.height) / 2))};
}

const SliderBoard* SliderHint::Board() const {
  const SliderController* c = controller.Get();
  // The index must fit both lists, because callers that get a board go on to index `games` without
  // a test of their own.
  if (!c || c->chosenIndex < 0 || c->chosenIndex >= static_cast<int>(c->boards.size()) ||
      c->chosenIndex >= static_cast<int>(c->games.size()))
    return nullptr;
  return &c->boards[static_cast<size_t>(c->chosenIndex)];
}

const SceneObject* SliderHint::BlockObject(size_t block) const {
  const SliderBoard* board = Board();
  const SceneObject* layout =
      board ? controller->games[static_cast<size_t>(controller->chosenIndex)].Get() : nullptr;
  return layout && block < board->blocks.size() ? layout->FindChild(board->blocks[block].id)
                                                : nullptr;
}

// When this returns false, `at` may be partly filled and must not be used.
bool SliderHint::Read(SliderPositions& at) const {
  const SliderBoard* board = Board();
  if (!board)
    return false;
  const SceneObject* layout = controller->games[static_cast<size_t>(controller->chosenIndex)].Get();
  at.clear();
  for (size_t i = 0; i < board->blocks.size(); ++i) {
    const SceneObject* o = BlockObject(i);
    if (!o || !layout)
      return false;
    // The offset goes to CellAt unscaled, so one cell has to be one world unit, with the layout's
    // origin at the board's middle.
    const Vec3 local = o->GetTransform().Position() - layout->GetTransform().Position();
    at.push_back(slider::CellAt(*board, board->blocks[i], local.XY()));
  }
  return true;
}

HintWork SliderHint::PrepareHint() {
  SliderPositions at;
  // No search starts while a block is held or after the win. A successful Read also means Board()
  // is not null below.
  if (!Read(at) || controller->currentObject.Get() || controller->won)
    return {};
  return slider::NextMoveInSlices(*Board(), at);
}

std::string SliderHint::MoveKey() const {
  SliderPositions at;
  if (!Read(at))
    return {};
  // Blocks at (0, 3) and (2, 1) give "0,3;2,1;", so moving a single block by one cell changes the
  // key.
  std::string key;
  for (const SliderCell& c : at)
    key += std::to_string(c.x) + "," + std::to_string(c.y) + ";";
  return key;
}

HintPicture SliderHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const SliderBoard* board = Board();
  const Camera* camera = Camera::Main();
  // Handled first because this line needs neither board nor camera.
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.line = "hint.slider.stuck";
    return picture;
  }
  // A Solved answer carries no block or cell, so it ends here with an empty picture.
  if (!board || !camera || answer.what.size() != 3 ||
      answer.what[0] >= static_cast<int>(board->blocks.size()))
    return picture;
  const size_t index = static_cast<size_t>(answer.what[0]);
  const SliderBlock& block = board->blocks[index];
  const SceneObject* o = BlockObject(index);
  const SceneObject* layout = controller->games[static_cast<size_t>(controller->chosenIndex)].Get();
  if (!o || !layout)
    return picture;
  const Vec2 size{static_cast<float>(block.width), static_cast<float>(block.height)};
  picture.marks.push_back(MarkOfWorld(o, camera, size, 4));
  const Vec3 origin = layout->GetTransform().Position();
  const Vec2 to = slider::BlockCentre(*board, block, {answer.what[1], answer.what[2]});
  const Vec3 from = camera->WorldToScreenPoint(o->GetTransform().Position());
  // BlockCentre is relative to the layout, so the layout's origin is added before the point goes
  // to the screen.
  const Vec3 end = camera->WorldToScreenPoint(origin + Vec3{to.x, to.y, 0});
  picture.arrow = true;
  picture.from = {from.x, from.y};
  picture.to = {end.x, end.y};
  picture.line = "hint.slider.drag";
  return picture;
}

}  // namespace tb
