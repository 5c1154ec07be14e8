// RoadRepairItem: a tile's set-up, its tap and turn, and its step of the road trace.
#include "games/road_repair/road_repair_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/tap_feedback.h"
#include "games/road_repair/road_repair_controller.h"
#include "games/road_repair/road_repair_rules.h"
#include "shell/audio_controller.h"

namespace tb {

namespace {

// Each half shrinks the tile to 0.4 (and back) and turns it 45 degrees further.
TapFeedbackStyle TurnStyle() {
  TapFeedbackStyle style;
  style.smallScale = {0.4f, 0.4f, 0.4f};
  style.turnPerHalf = 45;
  style.halfSeconds = 0.1f;
  return style;
}

}  // namespace

void RoadRepairItem::Init() {
  rectTransform = GetComponent<RectTransform>();
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener(this, &RoadRepairItem::OnClick);
  const int a = Random::Global().Range(0, 4);
  if (rectTransform)
    rectTransform->SetLocalEulerAngles({0, 0, 90.0f * a});
  const road::OpenSides turned = road::TurnedSides({side1, side2}, a);
  side1 = turned.side1;
  side2 = turned.side2;
}

void RoadRepairItem::OnClick() {
  if (AudioController* audio = AudioController::Instance()) {
    const RoadRepairController* game = RoadRepairController::Instance();
    audio->TriggerSfx(game ? game->RotationAudio : nullptr, 1, false);
  }
  if (!rectTransform)
    return;
  // The button stays off until the turn is over, so a turning tile ignores taps.
  SetButtonOn(false);
  turning_ = true;
  RoutineHandle animation = StartRoutine(TapFeedback(rectTransform, TurnStyle(), nullptr));
  StartRoutine(EndTurn(animation));
}

Routine RoadRepairItem::EndTurn(RoutineHandle animation) {
  co_await animation;
  // Only now, at rest a quarter further on, do the open sides change.
  ChangeDir();
  turning_ = false;
  if (RoadRepairController* game = RoadRepairController::Instance())
    game->CheckRoad();
  SetButtonOn(true);
}

void RoadRepairItem::ChangeDir() {
  side1 = side1 + 1 > 3 ? 0 : side1 + 1;
  side2 = side2 + 1 > 3 ? 0 : side2 + 1;
}

void RoadRepairItem::CheckNextObj(int from) {
  RoadRepairItem* tile = this;
  // Every tile has two open sides and the start tile is entered from below, so the walk visits
  // each tile at most once; the bound only guards a broken board.
  for (int steps = 0; tile && steps < road::kTileCount; ++steps) {
    const int exit = road::TraceExit({tile->side1, tile->side2}, from);
    if (exit < 0)
      return;
    tile->ShowOnRoad(true);
    SceneObject* next = tile->neightbours[static_cast<size_t>(exit)].Get();
    if (!next) {
      if (RoadRepairController* game = RoadRepairController::Instance())
        game->CheckWin();
      return;
    }
    tile = next->GetComponent<RoadRepairItem>();
    from = exit;
  }
}

void RoadRepairItem::ShowOnRoad(bool on) {
  isActive = on;
  if (Image* image = GetComponent<Image>())
    image->color = on ? Color::Green() : Color::White();
  if (roadMark)
    roadMark->SetActive(on);
}

void RoadRepairItem::SetButtonOn(bool on) {
  if (Button* button = GetComponent<Button>())
    button->SetEnabled(on);
}

void RoadRepairItem::DescribeState(nlohmann::ordered_json& out) const {
  out["side1"] = side1;
  out["side2"] = side2;
  out["isActive"] = isActive;
  out["turning"] = turning_;
}

}  // namespace tb
