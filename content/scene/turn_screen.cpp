// Builds the "turn your phone" screen in the house style: a top bar with the back arrow, the
// phone's picture turning, and two lines of words; on a landscape screen the picture stands at
// the left of the words.
#include "content/scene/turn_screen.h"

#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/turn_phone.h"

namespace tb {

using namespace kit;

Button* BuildTurnPhoneLayer(SceneObject* gameLayer, TurnPhone* turn,
                            const std::shared_ptr<AudioClip>& click) {
  SceneObject* layer = MakeStretched(gameLayer, "TurnPhoneScreen");
  // Opaque, and it takes every tap: the board behind cannot be seen or played.
  AddImage(layer, "", kBackground, true);

  SceneObject* bar = MakeRect(layer, "Bar", kTop, {0, 0}, {1080, kTopBar});
  auto* barRect = bar->GetComponent<RectTransform>();
  barRect->anchorMin = {0, 1};
  barRect->anchorMax = {1, 1};
  barRect->pivot = {0.5f, 1};
  barRect->sizeDelta = {0, kTopBar};
  AddImage(bar, "", kPanel);
  Button* back =
      MakeIconButton(bar, "Back", "back_arrow", {0, 0.5f}, {kEdge + 70, -10}, 140, kOutline);
  back->GameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  AddClickSound(back, click);

  // The words and the picture share the space under the bar.
  SceneObject* body = MakeStretched(layer, "Body", 0, 0, 0, kTopBar);
  SceneObject* picture = MakeRect(body, "Phone", kCenter, {0, 300}, {440, 440});
  PlaceByShape(picture, Placement::At(kCenter, {0, 300}, {440, 440}),
               Placement::At(kCenter, {-560, 0}, {440, 440}));
  AddImage(picture, "turn_phone");
  SceneObject* title = MakeRect(body, "Title", kCenter, {0, -40}, {960, 110});
  PlaceByShape(title, Placement::At(kCenter, {0, -40}, {960, 110}),
               Placement::At(kCenter, {240, 110}, {1100, 110}));
  AddText(title, Tr("turn.title"), kTitleSize, kTextPrimary, true);
  SceneObject* why = MakeRect(body, "Why", kCenter, {0, -220}, {900, 200});
  PlaceByShape(why, Placement::At(kCenter, {0, -220}, {900, 200}),
               Placement::At(kCenter, {240, -90}, {960, 200}));

  turn->screen = layer;
  turn->reasonText = AddText(why, Tr("turn.portrait"), kBodySize, kTextSecondary);
  turn->phone = picture->GetComponent<RectTransform>();
  layer->SetActive(false);
  return back;
}

}  // namespace tb
