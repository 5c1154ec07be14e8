// The demo scene: a canvas with a title, a button that counts its clicks into a label, a half
// filled ring and two turned, scaled stars.
#include "content/demo/demo_scene.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tb {

namespace {

// Counts clicks of its button and shows the count on the label.
class DemoCounter : public Component {
 public:
  // Set by BuildDemoScene as its last step, since the label is created after the button.
  Ref<Text> label;

  void OnClick() {
    // Counted before the label is looked up, so a click still counts and is logged when the label
    // is gone.
    ++clicks_;
    if (Text* t = label.Get())
      t->text = FillPlaceholders(Strings().Plural("demo.clicked", clicks_),
                                 {{"n", std::to_string(clicks_)}});
    Log::Info("demo: button clicked " + std::to_string(clicks_) + " time(s)");
  }

  const char* TypeName() const override { return "DemoCounter"; }

 private:
  int clicks_ = 0;
};

// Gives the new object its RectTransform straight away, so callers can fetch it with GetComponent
// without a null check, as the stars do.
SceneObject* AddElement(SceneObject* parent, const char* name, Vec2 anchor, Vec2 position,
                        Vec2 size) {
  SceneObject* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

// A text from the string tables (its key kept, so it follows a change of language).
Text* AddText(SceneObject* o, const char* key, float size, bool bold, const char* color) {
  auto* t = o->AddComponent<Text>();
  t->Say(Tr(key));
  t->fontSize = size;
  t->bold = bold;
  t->color = Color::Hex(color);
  return t;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  SceneObject* canvas = scene.CreateObject("DemoCanvas");
  canvas->AddComponent<Canvas>();

  // Anchored to the top middle, so the title keeps its 220 units from the top edge on screens of
  // any height; the other elements hang from the centre.
  SceneObject* title = AddElement(canvas, "Title", {0.5f, 1}, {0, -220}, {1000, 140});
  AddText(title, "app.title", 72, true, "#F2F4F8");

  SceneObject* ring = AddElement(canvas, "DemoRing", {0.5f, 0.5f}, {0, 420}, {360, 360});
  auto* ringImage = ring->AddComponent<Image>();
  ringImage->sprite = "progress_ring";
  ringImage->color = Color::Hex("#6FD3A8");
  ringImage->fillMethod = FillMethod::Radial360;
  ringImage->fillOrigin = 2;
  ringImage->fillAmount = 0.5f;
  // The ring is decoration and should not catch taps; the stars are set the same way.
  ringImage->raycastTarget = false;

  SceneObject* button = AddElement(canvas, "DemoButton", {0.5f, 0.5f}, {0, -40}, {640, 180});
  auto* buttonImage = button->AddComponent<Image>();
  buttonImage->sprite = "button";
  buttonImage->color = Color::Hex("#34405E");
  // Added before the Button because the click binding needs the counter's pointer. Both sit on the
  // same object.
  auto* counter = button->AddComponent<DemoCounter>();
  button->AddComponent<Button>()->onClick.AddAuthored(counter, &DemoCounter::OnClick);
  SceneObject* caption = button->CreateChild("Caption");
  // Stretched over its parent, so the caption follows the button's size without numbers of its
  // own.
  caption->AddComponent<RectTransform>()->Stretch();
  AddText(caption, "demo.tapMe", 48, true, "#F2F4F8");

  // Turned and scaled sprites.
  const struct {
    const char* name;
    float x, degrees, scale;
    const char* color;
  } stars[] = {{"DemoStarSmall", -250, 20, 1.0f, "#F9CA24"},
               {"DemoStarLarge", 250, -30, 1.5f, "#E056FD"}};
  for (const auto& s : stars) {
    SceneObject* star = AddElement(canvas, s.name, {0.5f, 0.5f}, {s.x, -560}, {160, 160});
    auto* rt = star->GetComponent<RectTransform>();
    rt->SetLocalEulerAngles({0, 0, s.degrees});
    rt->SetLocalScale({s.scale, s.scale, 1});
    auto* img = star->AddComponent<Image>();
    img->sprite = "star";
    img->color = Color::Hex(s.color);
    img->raycastTarget = false;
  }

  SceneObject* label = AddElement(canvas, "DemoLabel", {0.5f, 0.5f}, {0, -300}, {900, 90});
  // Closes the loop from button to label: until the first click it shows the "demo.notClicked"
  // text, which OnClick then replaces.
  counter->label = AddText(label, "demo.notClicked", 36, false, "#A9B2C7");
}

}  // namespace tb
