// Buttons and toggles driven through the pointer: what makes a click, what blocks one, and
// toggles that notify only real changes.
#include <functional>
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace tb::test {
namespace {

// Two buttons side by side, A left of centre and B right of it.
struct TwoButtons : UiScene {
  SceneObject* root;
  Button* a;
  Button* b;
  int clicksA = 0, clicksB = 0;
  // On the default 1080 x 1920 screen the centre is (540, 960), so A spans x 365..515 and B spans
  // 565..715, both at y 885..1035. The point at y 300 lies outside both.
  const Vec2 atA{440, 960}, atB{640, 960}, nowhere{540, 300};
  TwoButtons() {
    root = AddCanvas("Canvas")->GameObject();
    a = AddButton(root, "A", {0.5f, 0.5f}, {-100, 0}, {150, 150}, &clicksA);
    b = AddButton(root, "B", {0.5f, 0.5f}, {100, 0}, {150, 150}, &clicksB);
  }
};

// Each row builds a fresh scene, applies its setup, presses, applies whileHeld, releases and then
// compares A's count. The rows that expect no click differ from the first row in one respect, so a
// failure points at the rule that broke.
TEST(UiClickTest, ClickNeedsPressAndReleaseOnTheSameLiveButton) {
  struct Case {
    const char* name;
    std::function<void(TwoButtons&)> setup;
    // False means different places: the press then goes to the empty point, but the release goes
    // to B.
    bool pressOnA, releaseOnA;
    std::function<void(TwoButtons&)> whileHeld;
    int clicksA;
  };
  auto none = [](TwoButtons&) {};
  const Case cases[] = {
      {"press and release on A", none, true, true, none, 1},
      {"press on A, release on B", none, true, false, none, 0},
      {"press elsewhere, release on A", none, false, true, none, 0},
      {"not interactable", [](TwoButtons& t) { t.a->interactable = false; }, true, true, none, 0},
      {"component disabled", [](TwoButtons& t) { t.a->SetEnabled(false); }, true, true, none, 0},
      {"canvas not rendering",
       [](TwoButtons& t) { t.root->GetComponent<Canvas>()->SetRenderingEnabled(false); }, true,
       true, none, 0},
      {"covered by a picture in front",
       [](TwoButtons& t) {
         // Added after both buttons, so it lies in front of A. It spans x 290..590, which covers
         // atA but leaves atB at x 640 clear.
         t.AddBox(t.root, "Cover", {0.5f, 0.5f}, {-100, 0}, {300, 300});
       },
       true, true, none, 0},
      {"covered by a picture that takes no rays",
       [](TwoButtons& t) {
         t.AddBox(t.root, "Cover", {0.5f, 0.5f}, {-100, 0}, {300, 300})
             ->GetComponent<Image>()
             ->raycastTarget = false;
       },
       true, true, none, 1},
      {"icon on the button",
       [](TwoButtons& t) {
         // The icon is the button's child and lies over the press point, so the click has to be
         // credited to the button above it in the hierarchy.
         t.AddBox(t.a->GameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
       },
       true, true, none, 1},
      {"disabled while held", none, true, true, [](TwoButtons& t) { t.a->SetEnabled(false); }, 0},
      {"made non-interactable while held", none, true, true,
       [](TwoButtons& t) { t.a->interactable = false; }, 0},
      {"hidden while held", none, true, true,
       [](TwoButtons& t) { t.a->GameObject()->SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoButtons t;
    c.setup(t);
    t.Press(c.pressOnA ? t.atA : t.nowhere);
    // Runs between the frame that handled the press and the frame that handles the release.
    c.whileHeld(t);
    t.Release(c.releaseOnA ? t.atA : t.atB);
    EXPECT_EQ(t.clicksA, c.clicksA);
    // B must stay at zero even in the row whose release lands on it.
    EXPECT_EQ(t.clicksB, 0);
  }
}

TEST(UiClickTest, PressedAndDisabledLooksTintTheTargetImage) {
  TwoButtons t;
  // Half green shows that the tint multiplies the image's colour: a tint that replaced it would
  // give p.g, not 0.5 * p.g.
  t.a->GameObject()->GetComponent<Image>()->color = {1, 0.5f, 1, 1};
  // A was added before B, so the first command is A's box. No frame runs here, so the tint has to
  // follow the button's state at the moment of drawing.
  auto colourOfA = [&] {
    DrawList list;
    EmitUi(t.scene, list);
    return list.commands.at(0).vertices.at(0).color;
  };
  EXPECT_EQ(colourOfA(), (Color{1, 0.5f, 1, 1}));
  t.Press(t.atA);
  EXPECT_TRUE(t.a->IsPressed());
  Color p = t.a->pressedColor;
  EXPECT_EQ(colourOfA(), (Color{p.r, 0.5f * p.g, p.b, p.a}));
  t.Release(t.atA);
  EXPECT_FALSE(t.a->IsPressed());
  t.a->interactable = false;
  Color d = t.a->disabledColor;
  EXPECT_EQ(colourOfA(), (Color{d.r, 0.5f * d.g, d.b, d.a}));
}

struct ToggleScene : UiScene {
  Toggle* toggle;
  SceneObject* check;
  std::vector<bool> heard;
  ToggleScene() {
    SceneObject* root = AddCanvas("Canvas")->GameObject();
    SceneObject* o = AddBox(root, "Mute", {0.5f, 0.5f}, {0, 0}, {120, 120});
    check = AddBox(o, "Check", {0.5f, 0.5f}, {0, 0}, {60, 60});
    toggle = o->AddComponent<Toggle>();
    toggle->graphic = check;
    // Set before the listener is added, so the scene starts unticked with nothing in heard.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddAuthored([this](bool on) { heard.push_back(on); });
  }
};

TEST(UiClickTest, ToggleNotifiesOnlyRealChangesFromTapsAndCode) {
  ToggleScene t;
  EXPECT_FALSE(t.check->ActiveSelf());
  t.toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t.check->ActiveSelf());
  EXPECT_TRUE(t.heard.empty());

  t.Tap({540, 960});  // the check mark on top routes the tap to its toggle
  EXPECT_FALSE(t.toggle->IsOn());
  EXPECT_FALSE(t.check->ActiveSelf());
  EXPECT_EQ(t.heard, (std::vector<bool>{false}));

  t.toggle->SetIsOn(false);  // no change, no word
  EXPECT_EQ(t.heard, (std::vector<bool>{false}));
  t.toggle->SetIsOn(true);  // a change made by code is heard like a tap
  EXPECT_EQ(t.heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(t.check->ActiveSelf());

  // The box spans y 900..1020, so the release at y 300 falls outside it and the toggle keeps its
  // value.
  t.Press({540, 960});
  t.Release({540, 300});  // slid off before letting go
  EXPECT_TRUE(t.toggle->IsOn());
  t.toggle->interactable = false;
  t.Tap({540, 960});
  EXPECT_TRUE(t.toggle->IsOn());
  EXPECT_EQ(t.heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace tb::test
