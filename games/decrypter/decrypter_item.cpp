// DecrypterItem: a piece's start turn, its tap turn and its in-place test.
#include "games/decrypter/decrypter_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "games/common/tap_feedback.h"
#include "games/decrypter/decrypter_controller.h"
#include "games/decrypter/decrypter_rules.h"
#include "shell/audio_controller.h"

namespace tb {

namespace {

// Screen position of an object: through its rectangle when it has one, so the layout is fresh.
Vec2 WorldPoint(const SceneObject& o) {
  if (auto* rt = o.GetComponent<RectTransform>())
    return rt->WorldPosition();
  return o.GetTransform().Position().XY();
}

}  // namespace

void DecrypterItem::Awake() {
  // Collected once here, so children added to the item later do not count as marks.
  directions.clear();
  if (SceneObject* o = GameObject())
    for (const auto& child : o->Children())
      directions.emplace_back(child.get());
}

void DecrypterItem::OnEnable() {
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener(this, &DecrypterItem::OnClick);
  // The parent is what turns; the item and its marks are carried round with it, which is how a
  // turn changes the marks' world positions.
  SceneObject* piece = GameObject()->Parent();
  rectTransform = piece ? piece->GetComponent<RectTransform>() : nullptr;
  // The controller exists whenever its layout's items are enabled.
  if (DecrypterController* controller = DecrypterController::Instance())
    controller->objectList.emplace_back(GameObject());
  if (rectTransform) {
    // The start angle is counted in tap turns, the same step the player's taps add, so the piece
    // stays on the angles that tapping can reach.
    const float turn = kTurnPerTapDegrees * static_cast<float>(ScrambleSteps(Random::Global()));
    rectTransform->SetLocalEulerAngles(rectTransform->LocalEulerAngles() + Vec3{0, 0, turn});
  }
}

void DecrypterItem::OnDisable() {
  if (Button* button = GetComponent<Button>())
    button->onClick.RemoveListener(this, &DecrypterItem::OnClick);
}

// Compares positions as they are at the moment of the call, so the result can change while a piece
// is turning. A missing mark is skipped, but a missing neighbour makes the test fail.
bool DecrypterItem::IsDone() const {
  const SceneObject* self = GameObject();
  if (!self)
    return false;
  std::vector<Vec2> marks;
  for (const Ref<SceneObject>& d : directions)
    if (const SceneObject* o = d.Get())
      marks.push_back(WorldPoint(*o));
  std::vector<Vec2> targets;
  for (const Ref<SceneObject>& n : neightbours) {
    const SceneObject* o = n.Get();
    if (!o)
      return false;  // a neighbour that is gone cannot be pointed at
    targets.push_back(WorldPoint(*o));
  }
  return InPlace(WorldPoint(*self), marks, targets);
}

void DecrypterItem::OnClick() {
  DecrypterController* controller = DecrypterController::Instance();
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(controller ? controller->rotateAudio : nullptr, 1, false);
  // Without a parent rectangle a tap only plays the sound: no turn starts, and so no check
  // follows.
  if (rectTransform)
    StartRoutine(ClickTurn());
}

Routine DecrypterItem::ClickTurn() {
  // The button stays off until the turn ends, so a second tap cannot start an overlapping routine
  // that would read a half-turned angle as its start.
  SetButtonOn(false);
  turning_ = true;
  TapFeedbackStyle style;
  style.smallScale = {kTapSmallScale, kTapSmallScale, kTapSmallScale};
  style.turnPerHalf = kTurnPerHalfDegrees;
  style.halfSeconds = kTapHalfSeconds;
  // Resumes only after both halves have run; there is nothing to change in the middle, so no
  // callback is given.
  co_await TapFeedback(rectTransform, style, nullptr);
  turning_ = false;
  // A full turn can come back just short of 360: rest at exactly 0 instead.
  if (rectTransform->LocalEulerAngles().z > kSnapAboveDegrees)
    rectTransform->SetLocalEulerAngles({0, 0, 0});
  DecrypterController* controller = DecrypterController::Instance();
  // Checked after the angle has settled, because IsDone reads positions that depend on it. On a
  // win the controller has already disabled the buttons, so switching this one on again would undo
  // its lock. With no controller the piece simply becomes tappable again.
  const bool solved = controller && controller->CheckController();
  if (!solved)
    SetButtonOn(true);  // once solved every piece stays locked
}

void DecrypterItem::SetButtonOn(bool on) {
  if (Button* button = GetComponent<Button>())
    button->SetEnabled(on);
}

void DecrypterItem::DescribeState(nlohmann::ordered_json& out) const {
  out["angle"] = rectTransform ? rectTransform->LocalEulerAngles().z : 0.0f;
  out["isDone"] = IsDone();
  out["turning"] = turning_;
  out["marks"] = directions.size();
  // Keeps one entry per authored neighbour, with an empty name for one that is gone, so positions
  // in the list still match.
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const Ref<SceneObject>& n : neightbours)
    names.push_back(n ? n->Name() : std::string());
  out["neightbours"] = std::move(names);
}

}  // namespace tb
