// Spot the Difference's hint: the odd copy is known to the controller; the hint shows its row.
#include "games/difference/diff_hint.h"

#include "engine/core/scene_object.h"
#include "games/difference/diff_controller.h"
#include "games/difference/diff_item.h"

namespace tb {

// Points at the row that holds the odd copy, which the controller already knows, so nothing is
// searched. PrepareHint offers no work once the run is decided, while a swap runs or before a row
// is drawn; otherwise it stores the row's index, which Picture looks up in itemList.
HintWork DiffHint::PrepareHint() {
  const DiffController* c = controller.Get();
  if (!c || c->RunDecided() || c->SwapsRunning() > 0 || c->DifferenceRow() < 0)
    return {};
  return HintInOneGo([row = c->DifferenceRow()]() {
    HintAnswer answer;
    answer.kind = HintAnswer::Kind::Step;
    answer.what = {row};
    return answer;
  });
}

std::string DiffHint::MoveKey() const {
  const DiffController* c = controller.Get();
  // Two correct taps give "2/2"; a wrong one after them raises only the second number, giving
  // "2/3".
  return c ? std::to_string(c->Found()) + "/" + std::to_string(c->counter) : std::string();
}

HintPicture DiffHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const DiffController* c = controller.Get();
  if (!c || answer.what.empty() || answer.what[0] >= static_cast<int>(c->itemList.size()))
    return picture;
  if (const DiffItem* row = c->itemList[static_cast<size_t>(answer.what[0])].Get())
    picture.marks.push_back(MarkOfUi(row->GameObject(), 6));
  picture.line = "hint.difference.row";
  return picture;
}

}  // namespace tb
