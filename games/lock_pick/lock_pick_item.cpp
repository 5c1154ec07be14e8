// LockPickItem: a pin's tap, its move and the half-second slide that ends each move.
#include "games/lock_pick/lock_pick_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/tap_feedback.h"
#include "games/lock_pick/lock_pick_game.h"
#include "shell/audio_controller.h"

namespace tb {

void LockPickItem::Start() {
  rect = GetComponent<RectTransform>();
}

void LockPickItem::OnClick() {
  LockPickGame* game = LockPickGame::Instance();
  if (game)
    game->OnMoveChanged(GameObject());
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(game ? game->movingAudio : nullptr, 1, false);
  Move();
}

void LockPickItem::Move() {
  RectTransform* r = rect.Get();
  if (!r)
    return;  // not set up yet: content starts moves only after the first Start
  const float target = r->AnchoredPosition().y + distance * static_cast<float>(dir);
  StartRoutine(MoveRoutine(target));
  dir = -dir;
}

Routine LockPickItem::MoveRoutine(float targetY) {
  RectTransform* r = rect.Get();  // lives as long as the pin that runs this routine
  const float source = r->AnchoredPosition().y;
  float elapsed = 0;
  do {
    elapsed += Time::DeltaTime();
    const float f = StepFraction(elapsed, kMoveSeconds);
    r->SetAnchoredPosition({r->AnchoredPosition().x, source + (targetY - source) * f});
    co_await NextFrame{};
  } while (elapsed <= kMoveSeconds);

  LockPickGame* game = LockPickGame::Instance();
  if (game)
    game->SetClickableObjects(true);
  if (Image* image = GetComponent<Image>())
    image->color = dir == 1 ? Color::Green() : Color::White();
  if (game)
    game->OnWin();
}

void LockPickItem::DescribeState(nlohmann::ordered_json& out) const {
  out["dir"] = dir;
  out["IsDown"] = IsDown();
  out["distance"] = json_detail::FloatForText(distance);
}

}  // namespace tb
