// TurnPhone: the "turn your phone" screen, its clock hold and its turning picture.
#include "shell/turn_phone.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/i18n/string_table.h"
#include "engine/motion/reduced_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"
#include "shell/time_controller.h"

namespace tb {

namespace {

// Looks at the screen before each frame's clock moves.
class TurnPhoneWatch final : public SceneSystem {
 public:
  void BeforeFrame(Scene& scene) override {
    if (TurnPhone* turn = TurnPhone::Instance(); turn && turn->GetScene() == &scene)
      turn->Check();
  }
};

bool Shown(const SceneObject* o) {
  return o && o->IsAlive() && o->ActiveInHierarchy();
}

// The first need stated on an active object of the board, parents before children.
const BoardShape* StatedNeed(const SceneObject& o) {
  if (!o.IsAlive() || !o.ActiveSelf())
    return nullptr;
  if (const auto* need = o.GetComponent<BoardShape>(); need && need->Enabled())
    return need;
  for (const auto& child : o.Children())
    if (const BoardShape* need = StatedNeed(*child))
      return need;
  return nullptr;
}

// The picture's cycle, in real seconds (game time stands still meanwhile): still as the phone is
// held now, a quarter turn to the shape asked for, a rest there, and back.
constexpr double kRest = 0.6, kTurn = 0.7, kHeld = 0.9, kBack = 0.4;
constexpr double kCycle = kRest + kTurn + kHeld + kBack;

float Ease(double t) {
  return static_cast<float>(t * t * (3 - 2 * t));
}

// 0 as the phone is held now, 1 turned to the shape asked for, `t` seconds into the cycle.
float TurnAt(double t) {
  t = std::fmod(t, kCycle);
  if (t < kRest)
    return 0;
  t -= kRest;
  if (t < kTurn)
    return Ease(t / kTurn);
  t -= kTurn;
  if (t < kHeld)
    return 1;
  t -= kHeld;
  return 1 - Ease(t / kBack);
}

}  // namespace

void TurnPhone::OnAwake() {
  if (Scene* scene = GetScene())
    scene->OwnedSystem<TurnPhoneWatch>();
}

ScreenShape TurnPhone::LiveBoardNeeds() const {
  const GameController* gc = GameController::Instance();
  if (!gc || gc->RunIsOver() || !Shown(gc->GameCanvas.Get()) || !Shown(gc->currentGame.Get()))
    return ScreenShape::Any;
  const BoardShape* stated = StatedNeed(*gc->currentGame);
  return stated ? stated->needs : defaultNeed;
}

bool TurnPhone::IsShown() const {
  return Shown(screen.Get());
}

void TurnPhone::Check() {
  Scene* scene = GetScene();
  if (!scene)
    return;
  const ScreenShape needs = LiveBoardNeeds();
  const InputState& input = scene->GetInput();
  const bool show = !ShapeFits(needs, input.ScreenWidth(), input.ScreenHeight());
  if (show && needs != shownFor_) {
    if (Text* reason = reasonText.Get())
      reason->Say(Tr(needs == ScreenShape::Portrait ? "turn.portrait" : "turn.landscape"));
  }
  if (SceneObject* layer = screen.Get(); layer && layer->IsAlive() && layer->ActiveSelf() != show) {
    layer->SetActive(show);
    shownAt_ = Time::RealTime();
  }
  shownFor_ = show ? needs : ScreenShape::Any;
  Hold(show);
}

void TurnPhone::Update() {
  Check();
  TurnThePicture();
}

void TurnPhone::TurnThePicture() {
  RectTransform* picture = phone.Get();
  if (!picture || !IsShown())
    return;
  // Drawn upright: a landscape screen shows it on its side to start with, as the phone is held.
  const float now = shownFor_ == ScreenShape::Portrait ? 90.0f : 0.0f;
  const float asked = shownFor_ == ScreenShape::Portrait ? 0.0f : 90.0f;
  const float turn = ReducedMotion() ? 1.0f : TurnAt(Time::RealTime() - shownAt_);
  picture->SetLocalEulerAngles({0, 0, now + (asked - now) * turn});
}

void TurnPhone::OnDisable() {
  if (SceneObject* layer = screen.Get(); layer && layer->IsAlive())
    layer->SetActive(false);
  shownFor_ = ScreenShape::Any;
  Hold(false);
}

void TurnPhone::Hold(bool on) {
  if (on == holding_)
    return;
  holding_ = on;
  if (TimeController* timer = TimeController::Instance())
    timer->HoldForOverlay(TimeController::Overlay::TurnPhone, on);
}

void TurnPhone::DescribeState(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  out["needs"] = ShapeName(shownFor_);
  out["holding"] = holding_;
  out["defaultNeed"] = ShapeName(defaultNeed);
}

}  // namespace tb
