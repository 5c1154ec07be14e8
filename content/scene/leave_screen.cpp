// Builds the "Leave this game?" question in the house style.
#include "content/scene/leave_screen.h"

#include "content/kit/shape_layout.h"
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
  // Its dim layer takes every tap beside the panel: the game behind waits for an answer.
  const Dialog dialog = MakeDialog(layer, Tr("leave.title"), Tr("leave.body"), 840);
  CentreUnderTheBar(dialog.panel);
  // Staying is the wide, bright button: on top in portrait, at the right in landscape, with the
  // quiet Leave under it or beside it.
  const Vec2 staySize{620, 150}, leaveSize{420, 150};
  Button* stay = MakeButton(dialog.panel, "KeepPlaying", Tr("leave.stay"), kBottom, {0, 230},
                            staySize, kPositive);
  PlaceByShape(stay->GameObject(), Placement::At(kBottom, {0, 230}, staySize),
               Placement::At(kBottom, {270, 80}, staySize));
  stay->onClick.AddAuthored(confirm, &LeaveConfirm::Stay);
  AddClickSound(stay, click);
  Button* leave =
      MakeButton(dialog.panel, "LeaveGame", Tr("leave.go"), kBottom, {0, 40}, leaveSize, kOutline);
  PlaceByShape(leave->GameObject(), Placement::At(kBottom, {0, 40}, leaveSize),
               Placement::At(kBottom, {-330, 80}, leaveSize));
  leave->onClick.AddAuthored(confirm, &LeaveConfirm::ConfirmLeave);
  AddClickSound(leave, click);

  confirm->question = layer;
  confirm->bar = bar->GetComponent<RectTransform>();
  layer->SetActive(false);
}

}  // namespace tb
