// The rotator's hint from the level checker's turn table.
#include "games/rotator/rotator_hint.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "games/rotator/rotator_controller.h"
#include "games/rotator/rotator_item.h"
#include "games/rotator/rotator_turn_button.h"

namespace tb {

namespace {
// The shown set-up's turn buttons, in their row's order.
std::vector<const RotatorTurnButton*> ShownButtons(const RotatorController& c) {
  std::vector<const RotatorTurnButton*> shown;
  for (const Ref<Button>& b : c.Buttons) {
    const Button* button = b.Get();
    // References that no longer resolve, and buttons in a hierarchy that is switched off, are
    // passed over, so the list can be empty.
    const SceneObject* o = button ? button->GameObject() : nullptr;
    if (o && o->ActiveInHierarchy())
      if (const auto* relay = o->GetComponent<RotatorTurnButton>())
        shown.push_back(relay);
  }
  return shown;
}

// Fills `state` only on success. An empty wheel, one above kMaxSolverItems or one with a missing
// item gives false, since TurnTable builds no distances for such sizes and a skipped item would
// shift the mask's later bits.
bool ReadWheel(const RotatorController& c, rotator::WheelState& state) {
  if (c.items.empty() || static_cast<int>(c.items.size()) > rotator::kMaxSolverItems)
    return false;
  std::vector<bool> on;
  for (const Ref<RotatorItem>& item : c.items) {
    if (!item.Get())
      return false;
    on.push_back(item->isOn);
  }
  // Items on, off, on give the mask 5: bits 0 and 2.
  state = {c.currentIndex, rotator::MaskOf(on)};
  return true;
}
}  // namespace

HintAnswer rotator::NextTurn(const TurnTable& table, WheelState state) {
  HintAnswer answer;
  const std::optional<std::vector<int>> turns = table.ShortestTurns(state);
  // Testing for an empty list keeps front() below valid.
  if (!turns || turns->empty()) {
    answer.kind = HintAnswer::Kind::Stuck;
    return answer;
  }
  answer.kind = HintAnswer::Kind::Step;
  answer.what = {turns->front()};
  return answer;
}

// Reads everything it needs from the scene here, then hands the work plain copies, so the work
// never touches the controller or its buttons.
HintWork RotatorHint::PrepareHint() {
  const RotatorController* c = controller.Get();
  rotator::WheelState state;
  // A wheel in mid-turn or already won gets an empty work.
  if (!c || c->State() != RotatorController::TurnState::Idle || c->HasWon() ||
      !ReadWheel(*c, state))
    return {};
  // The row's order decides ties: ShortestTurns takes the first counter that shortens the way, so
  // the earliest of two equally good buttons is suggested.
  std::vector<int> counters;
  for (const RotatorTurnButton* b : ShownButtons(*c))
    counters.push_back(b->steps);
  if (counters.empty())
    return {};
  const int items = static_cast<int>(c->items.size());
  return HintInOneGo([cache = cache_, counters, items, state]() {
    // The wheel state is no part of this test because one table covers every state; 6 items make 6
    // x 64 = 384 entries. Only other counters or another item count call for a new table.
    if (!cache->table || cache->counters != counters || cache->items != items) {
      cache->table = std::make_shared<rotator::TurnTable>(items, counters);
      cache->counters = counters;
      cache->items = items;
    }
    return rotator::NextTurn(*cache->table, state);
  });
}

// Index 2 with mask 5 gives "2/5/" and then the turn state's number, so the key also changes when
// a turn begins or ends. It is empty when the wheel cannot be read.
std::string RotatorHint::MoveKey() const {
  const RotatorController* c = controller.Get();
  rotator::WheelState state;
  if (!c || !ReadWheel(*c, state))
    return {};
  return std::to_string(state.index) + "/" + std::to_string(state.on) + "/" +
         std::to_string(static_cast<int>(c->State()));
}

HintPicture RotatorHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const RotatorController* c = controller.Get();
  if (!c)
    return picture;
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.line = "hint.rotator.stuck";
    return picture;
  }
  if (answer.what.empty())
    return picture;
  // The answer names a step count, not a button, so the first shown button with that count gets
  // the mark.
  for (const RotatorTurnButton* b : ShownButtons(*c))
    if (b->steps == answer.what[0]) {
      picture.marks.push_back(MarkOfUi(b->GameObject(), 10));
      break;
    }
  picture.line = "hint.rotator.tap";
  return picture;
}

}  // namespace tb
