// The shell's screens' shared parts in the house style.
#include "content/scene/screen_kit.h"

#include <algorithm>

#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/audio_controller.h"

namespace tb {

using namespace kit;

namespace {
const Color kDim{0.06f, 0.08f, 0.13f, 0.82f};
}  // namespace

void AddClickSound(Button* b, const std::shared_ptr<AudioClip>& click) {
  b->onClick.AddAuthored([click]() {
    if (AudioController* audio = AudioController::Instance())
      audio->TriggerSfx(click, 1, false);
  });
}

namespace {
// Landscape panels: as wide as the how-to card with a picture, short enough for a 16:9 phone on
// its side; without one, narrower and shorter.
constexpr Vec2 kLandscapePanel{1640, 800};
constexpr Vec2 kLandscapeWordsPanel{1300, 640};
constexpr Vec2 kLandscapePicture{480, 360};
constexpr float kPanelPad = 60;
// Portrait panels: as wide as a 9:16 phone allows beside its edges, so a title fits on a line.
constexpr float kPortraitWidth = 960;
constexpr float kLandscapeButtonBottom = 80;  // the buttons' bottom edge, from the panel's
constexpr float kButtonHeight = 150;
}  // namespace

Dialog MakeDialog(SceneObject* canvas, const TextRef& title, const TextRef& body, float height,
                  const std::string& picture, float raise) {
  Dialog dialog;
  SceneObject* dim = MakeStretched(canvas, "Dim");
  AddImage(dim, "", kDim, true);  // takes taps meant for what lies behind
  SceneObject* panel = MakeRect(canvas, "Panel", kCenter, {0, raise}, {kPortraitWidth, height});
  const Vec2 wide = picture.empty() ? kLandscapeWordsPanel : kLandscapePanel;
  PlaceByShape(panel, Placement::At(kCenter, {0, raise}, {kPortraitWidth, height}),
               Placement::At(kCenter, {0, 0}, wide));
  AddImage(panel, "panel");
  dialog.panel = panel;
  // Landscape: the picture at one side, the words' column over the rest of the panel.
  const bool mirrored = raise != 0;
  const float wordsWidth =
      picture.empty() ? wide.x - 2 * kPanelPad : wide.x - 3 * kPanelPad - kLandscapePicture.x;
  dialog.landscapeWordsX =
      picture.empty() ? 0 : (mirrored ? -1.0f : 1.0f) * (kPanelPad + kLandscapePicture.x) / 2;
  float y = height / 2 - 60;
  if (!picture.empty()) {
    SceneObject* pic = MakeRect(panel, "Picture", kTop, {0, -40}, {360, 270});
    const float side = mirrored ? 1.0f : 0.0f;
    PlaceByShape(pic, Placement::At(kTop, {0, -40}, {360, 270}, {0.5f, 1}),
                 Placement::At({side, 0.5f}, {(mirrored ? -1.0f : 1.0f) * kPanelPad, 0},
                               kLandscapePicture, {side, 0.5f}));
    dialog.picture = AddImage(pic, picture);
    y -= 290;
  }
  // Landscape: the title at the top of the words' column, the body between it and the buttons.
  const float titleY = wide.y / 2 - 120;
  const float bodyTop = titleY - 55 - 20;
  const float bodyBottom = -wide.y / 2 + kLandscapeButtonBottom + kButtonHeight + 40;
  SceneObject* t = MakeRect(panel, "Title", kCenter, {0, y - 40}, {kPortraitWidth - 60, 110});
  PlaceByShape(t, Placement::At(kCenter, {0, y - 40}, {kPortraitWidth - 60, 110}),
               Placement::At(kCenter, {dialog.landscapeWordsX, titleY}, {wordsWidth, 110}));
  AddText(t, title, kTitleSize, kTextPrimary, true);
  SceneObject* b = MakeRect(panel, "Body", kCenter, {0, y - 230}, {kPortraitWidth - 120, 260});
  PlaceByShape(b, Placement::At(kCenter, {0, y - 230}, {kPortraitWidth - 120, 260}),
               Placement::At(kCenter, {dialog.landscapeWordsX, (bodyTop + bodyBottom) / 2},
                             {wordsWidth - 40, bodyTop - bodyBottom}));
  dialog.body = AddText(b, body, kBodySize, kTextSecondary);
  return dialog;
}

void CentreUnderTheBar(SceneObject* panel) {
  auto* rt = panel->GetComponent<RectTransform>();
  if (!rt)
    return;
  ShapeLayout* layout = panel->GetComponent<ShapeLayout>();
  if (!layout)  // one placement for both shapes until now
    layout = PlaceByShape(panel, Placement::Of(*rt), Placement::Of(*rt));
  // The landscape reference is 1080 units tall; the bar takes kTopBar of them.
  const float room = (Canvas::kReferenceWidth - layout->landscape.size.y) / 2 - kEdge;
  layout->landscape.position.y -= std::max(0.0f, std::min(kTopBar / 2, room));
  layout->Apply(true);
}

Button* AddDialogButton(const Dialog& dialog, const std::string& name, const TextRef& label,
                        Color color) {
  const Vec2 size{520, kButtonHeight};
  Button* button = MakeButton(dialog.panel, name, label, kBottom, {0, 130}, size, color);
  PlaceByShape(button->GameObject(), Placement::At(kBottom, {0, 130}, size),
               Placement::At(kBottom, {dialog.landscapeWordsX, kLandscapeButtonBottom}, size));
  return button;
}

void Show(const Ref<SceneObject>& o, bool on) {
  if (o)
    o->SetActive(on);
}

}  // namespace tb
