// The decrypter's hint from the level checker's taps per piece.
#include "games/decrypter/decrypter_hint.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/decrypter/decrypter_controller.h"
#include "games/decrypter/decrypter_item.h"

namespace tb {

// Turns the pieces' current angles into one piece to tap. Read collects the angles of the layout
// at the controller's randomIndex, PrepareHint copies them with that layout's model into the work
// that calls NextTap, and Picture marks the piece the answer names. MoveKey makes its text from
// the same reading. The scheme needs boards and pieces to share the layout order, and a layout's
// pieces to follow its model's order.
HintAnswer decrypter::NextTap(const DecrypterBoardModel& board, const std::vector<float>& degrees) {
  HintAnswer answer;
  if (degrees.size() != board.pieces.size()) {
    answer.kind = HintAnswer::Kind::None;
    return answer;
  }
  int best = -1, bestTaps = 0;
  for (size_t i = 0; i < board.pieces.size(); ++i) {
    const int taps = TapsUntilInPlace(board, i, degrees[i], 0);
    if (taps < 0) {
      answer.kind = HintAnswer::Kind::Stuck;
      return answer;
    }
    // The first piece out of place will do, since each piece's fit depends on its own angle only.
    // The loop still goes on, because a later piece may turn out never to fit.
    if (taps > 0 && best < 0)
      best = static_cast<int>(i);
  }
  if (best < 0) {
    // Every piece fits, but the check runs only as a turn ends: one piece goes round again.
    for (size_t i = 0; i < board.pieces.size(); ++i) {
      // A minimum of 1 rules out the answer 0. At 60 degrees a tap, a piece that also fits half a
      // turn round needs 3 taps and beats one that needs all 6; ties keep the lower index.
      const int taps = TapsUntilInPlace(board, i, degrees[i], 1);
      if (taps > 0 && (best < 0 || taps < bestTaps)) {
        best = static_cast<int>(i);
        bestTaps = taps;
      }
    }
  }
  if (best < 0) {
    answer.kind = HintAnswer::Kind::Stuck;
    return answer;
  }
  answer.kind = HintAnswer::Kind::Step;
  answer.what = {best};
  return answer;
}

bool DecrypterHint::Read(std::vector<float>& degrees, bool& turning) const {
  const DecrypterController* c = controller.Get();
  if (!c || c->randomIndex < 0 || c->randomIndex >= static_cast<int>(pieces.size()) ||
      c->randomIndex >= static_cast<int>(boards.size()))
    return false;
  degrees.clear();
  turning = false;
  for (const Ref<DecrypterItem>& p : pieces[static_cast<size_t>(c->randomIndex)]) {
    const DecrypterItem* item = p.Get();
    if (!item || !item->rectTransform)
      return false;
    float z = std::fmod(item->rectTransform->LocalEulerAngles().z, 360.0f);
    // fmod keeps the sign, so -60 is stored as 300.
    degrees.push_back(z < 0 ? z + 360 : z);
    turning = turning || item->Turning();
  }
  return true;
}

HintWork DecrypterHint::PrepareHint() {
  std::vector<float> degrees;
  bool turning = false;
  // Read goes first: its success proves that the controller exists and randomIndex fits both
  // lists, which the lines below rely on.
  if (!Read(degrees, turning) || turning || controller->solved)
    return {};
  return HintInOneGo([board = boards[static_cast<size_t>(controller->randomIndex)], degrees]() {
    return decrypter::NextTap(board, degrees);
  });
}

std::string DecrypterHint::MoveKey() const {
  std::vector<float> degrees;
  bool turning = false;
  if (!Read(degrees, turning))
    return {};
  std::string key;
  for (float d : degrees)
    key += std::to_string(static_cast<int>(std::lround(d))) + ",";
  // The suffix keeps a reading taken in mid-turn apart from one at rest with the same rounded
  // angles.
  return key + (turning ? "t" : "");
}

HintPicture DecrypterHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const DecrypterController* c = controller.Get();
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.line = "hint.decrypter.stuck";
    return picture;
  }
  if (!c || answer.what.empty() || c->randomIndex < 0 ||
      c->randomIndex >= static_cast<int>(pieces.size()))
    return picture;
  const auto& shown = pieces[static_cast<size_t>(c->randomIndex)];
  const size_t piece = static_cast<size_t>(answer.what[0]);
  if (piece < shown.size())
    if (const DecrypterItem* item = shown[piece].Get())
      picture.marks.push_back(MarkOfUi(item->GameObject()->Parent(), 4));
  picture.line = "hint.decrypter.tap";
  return picture;
}

}  // namespace tb
