// The shell's screens' shared parts in the house style.
#include "content/scene/screen_kit.h"

#include "content/kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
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

Dialog MakeDialog(SceneObject* canvas, const std::string& title, const std::string& body,
                  float height, const std::string& picture, float raise) {
  Dialog dialog;
  SceneObject* dim = MakeStretched(canvas, "Dim");
  AddImage(dim, "", kDim, true);  // takes taps meant for what lies behind
  SceneObject* panel = MakeRect(canvas, "Panel", kCenter, {0, raise}, {900, height});
  AddImage(panel, "panel");
  dialog.panel = panel;
  float y = height / 2 - 60;
  if (!picture.empty()) {
    SceneObject* pic = MakeRect(panel, "Picture", kTop, {0, -40}, {360, 270});
    pic->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    dialog.picture = AddImage(pic, picture);
    y -= 290;
  }
  SceneObject* t = MakeRect(panel, "Title", kCenter, {0, y - 40}, {820, 110});
  AddText(t, title, kTitleSize, kTextPrimary, true);
  SceneObject* b = MakeRect(panel, "Body", kCenter, {0, y - 230}, {780, 260});
  dialog.body = AddText(b, body, kBodySize, kTextSecondary);
  return dialog;
}

void Show(const Ref<SceneObject>& o, bool on) {
  if (o)
    o->SetActive(on);
}

}  // namespace tb
