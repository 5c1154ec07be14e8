// Builds the "Leave this game?" question in the house style.
#include "content/scene/leave_screen.h"

#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/leave_confirm.h"

namespace tb {

using namespace kit;

void BuildLeaveLayer(SceneObject* gameLayer, SceneObject* bar, LeaveConfirm* confirm,
                     const std::shared_ptr<AudioClip>& click) {
  SceneObject* layer = MakeStretched(gameLayer, "LeaveConfirm");
  const Dialog dialog =
      MakeDialog(layer, "Leave this game?", "Your moves on this board will be lost.", 800);
  // A tap beside the panel is a slip, not an answer: the game goes on.
  auto* outside = layer->FindChild("Dim")->AddComponent<Button>();
  outside->onClick.AddAuthored(confirm, &LeaveConfirm::Stay);
  AddClickSound(outside, click);
  // Staying is the wide, bright button on top; leaving the quiet one under it.
  Button* stay = MakeButton(dialog.panel, "KeepPlaying", "Keep playing", kBottom, {0, 210},
                            {620, 150}, kPositive);
  stay->GameObject()->FindChild("Label")->GetComponent<Text>()->color = kBackground;
  stay->onClick.AddAuthored(confirm, &LeaveConfirm::Stay);
  AddClickSound(stay, click);
  Button* leave =
      MakeButton(dialog.panel, "LeaveGame", "Leave", kBottom, {0, 40}, {420, 130}, kOutline);
  leave->onClick.AddAuthored(confirm, &LeaveConfirm::ConfirmLeave);
  AddClickSound(leave, click);

  confirm->question = layer;
  confirm->bar = bar->GetComponent<RectTransform>();
  layer->SetActive(false);
}

}  // namespace tb
