// UI ray casts and taps: front-most first across canvases and siblings, what takes part, and the
// same layout answering the same tap on phone and tablet shapes.
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace tb::test {
namespace {

// Checks which UI elements lie under a screen point, and in what order, and that real taps reach
// the matching button. The ray cast tests turn the hits from UiRaycastAll into a list of names, so
// one comparison covers both which elements were hit and their front-to-back order. The last test
// goes through the input queue instead and repeats the same taps on five screen sizes.
std::vector<std::string> HitNames(Scene& scene, Vec2 p) {
  std::vector<std::string> names;
  for (const UiHit& h : UiRaycastAll(scene, p))
    names.push_back(h.object->Name());
  return names;
}

TEST(UiRaycastTest, FrontMostFirstAcrossCanvasesAndSiblings) {
  UiScene ui;
  // Created first but sorted on top.
  SceneObject* overlay = ui.AddCanvas("Overlay", 5)->GameObject();
  SceneObject* main = ui.AddCanvas("Main", 0)->GameObject();
  // The highest sort order and a box larger than the screen: if a canvas that does not render took
  // part, HiddenBox would lead every list.
  SceneObject* hidden = ui.AddCanvas("Hidden", 9)->GameObject();
  const Vec2 mid{0.5f, 0.5f};
  SceneObject* back = ui.AddBox(main, "Back", mid, {0, 0}, {600, 600});
  // A child is hit before its parent, yet Front, a later sibling of Back, still comes before both.
  ui.AddBox(back, "BackChild", mid, {0, 0}, {100, 100});
  ui.AddBox(main, "Front", mid, {0, 0}, {300, 300});
  ui.AddBox(main, "Off", mid, {0, 0}, {300, 300})->SetActive(false);
  ui.AddBox(main, "NoTarget", mid, {0, 0}, {300, 300})->GetComponent<Image>()->raycastTarget =
      false;
  SceneObject* label = main->CreateChild("Label");
  label->AddComponent<RectTransform>()->Place(mid, {0, 0}, {300, 300});
  label->AddComponent<Text>()->text = "hi";  // texts are no targets unless asked
  SceneObject* tappable = main->CreateChild("TappableLabel");
  tappable->AddComponent<RectTransform>()->Place(mid, {0, 0}, {300, 300});
  tappable->AddComponent<Text>()->raycastTarget = true;
  ui.AddBox(overlay, "Popup", mid, {0, 0}, {200, 200});
  ui.AddBox(hidden, "HiddenBox", mid, {0, 0}, {2000, 2000});
  hidden->GetComponent<Canvas>()->SetRenderingEnabled(false);

  const Vec2 centre{540, 960};
  EXPECT_EQ(HitNames(ui.scene, centre),
            (std::vector<std::string>{"Popup", "TappableLabel", "Front", "BackChild", "Back"}));
  // Off the popup and the front boxes, only the back box is there.
  EXPECT_EQ(HitNames(ui.scene, centre + Vec2(250, 0)), (std::vector<std::string>{"Back"}));
  // Back spans x 240..840, so x 790 above is inside it and x 940 here is outside.
  EXPECT_TRUE(HitNames(ui.scene, centre + Vec2(400, 0)).empty());

  // The two canvases swap roles, so the switch has to work in both directions and not just at
  // set-up.
  overlay->GetComponent<Canvas>()->SetRenderingEnabled(false);
  hidden->GetComponent<Canvas>()->SetRenderingEnabled(true);
  back->SetActive(false);  // its child goes with it
  EXPECT_EQ(HitNames(ui.scene, centre),
            (std::vector<std::string>{"HiddenBox", "TappableLabel", "Front"}));
  // Deactivating the canvas object removes its box from the hits even though its rendering is
  // still switched on.
  hidden->SetActive(false);
  EXPECT_EQ(HitNames(ui.scene, centre), (std::vector<std::string>{"TappableLabel", "Front"}));
}

// Both boxes share sort order 1 and the same place, so only the order of creation can decide.
TEST(UiRaycastTest, EqualSortOrderPutsTheLaterCanvasInFront) {
  UiScene ui;
  ui.AddBox(ui.AddCanvas("A", 1)->GameObject(), "InA", {0.5f, 0.5f}, {0, 0}, {100, 100});
  ui.AddBox(ui.AddCanvas("B", 1)->GameObject(), "InB", {0.5f, 0.5f}, {0, 0}, {100, 100});
  EXPECT_EQ(HitNames(ui.scene, {540, 960}), (std::vector<std::string>{"InB", "InA"}));
}

TEST(UiRaycastTest, TheSameTapLandsOnTheSameButtonOnEveryScreenShape) {
  struct Layout {
    const char* name;
    Vec2 anchor, position;
  };
  // Positions are canvas units from the anchor, so each button keeps to its corner, edge or centre
  // as the screen's shape changes.
  const Layout kButtons[] = {{"Back", {0, 1}, {90, -90}},    {"Mute", {1, 1}, {-90, -90}},
                             {"Play", {0.5f, 0.5f}, {0, 0}}, {"Next", {0.5f, 0}, {0, 120}},
                             {"Left", {0, 0.5f}, {90, 0}},   {"Right", {1, 0.5f}, {-90, 0}}};
  const int kScreens[][2] = {{1080, 1920}, {1080, 2520}, {1440, 1920}, {720, 1680}, {1536, 2048}};
  for (auto& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen[0]) + "x" + std::to_string(screen[1]));
    UiScene ui(screen[0], screen[1]);
    SceneObject* root = ui.AddCanvas("Canvas")->GameObject();
    int clicks[6] = {};
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 6; ++i)
      objects.push_back(ui.AddButton(root, kButtons[i].name, kButtons[i].anchor,
                                     kButtons[i].position, {140, 140}, &clicks[i])
                            ->GameObject());
    ui.scene.Frame(1.0 / 60);
    for (int i = 0; i < 6; ++i) {
      ui.Tap(CentreOf(objects[i]));
      for (int j = 0; j < 6; ++j)
        EXPECT_EQ(clicks[j], i == j ? 1 : 0) << kButtons[j].name;
      // Back to zero, so that the miss below and the next button's round can expect exact counts.
      clicks[i] = 0;
      // Just beyond the button's right edge, at the screen's own scale.
      float k = root->GetComponent<Canvas>()->ScaleFactor();
      // Half the button is 70 units, so 75 is 5 units past the edge. At 720 x 1680 the scale is
      // 2/3, which makes that 50 pixels against a half width of about 46.7.
      ui.Tap(CentreOf(objects[i]) + Vec2(75 * k, 0));
      for (int j = 0; j < 6; ++j)
        EXPECT_EQ(clicks[j], 0) << kButtons[j].name;
    }
  }
}

}  // namespace
}  // namespace tb::test
