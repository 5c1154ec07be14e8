// The per-frame layout pass walks active subtrees only, so what it must still catch: an element
// whose fields were written while it was hidden and that is then shown, a parent resized, an
// element moved under another parent, and a screen of another size. Positions are read from the
// transforms the pass writes (what drawing uses), not through RectTransform's own refresh.
#include <functional>

#include "tests/ui/ui_fixture.h"

namespace tb::test {
namespace {

struct LaidOut {
  UiScene ui;
  SceneObject* panel;  // 400 x 400 at the screen's centre
  SceneObject* other;  // 200 x 200, 300 px right of the centre
  SceneObject* box;    // 100 x 100 under the panel, anchored at its top-right corner
  RectTransform* boxRect;

  LaidOut() {
    SceneObject* root = ui.AddCanvas("Canvas")->GameObject();
    panel = ui.AddBox(root, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    other = ui.AddBox(root, "Other", {0.5f, 0.5f}, {300, 0}, {200, 200});
    box = ui.AddBox(panel, "Box", {1, 1}, {-50, -50}, {100, 100});
    boxRect = box->GetComponent<RectTransform>();
    ui.scene.Frame(1.0 / 60);
  }
  Vec2 BoxAsDrawn() const { return box->GetTransform().Position().XY(); }
};

TEST(UiLayoutPassTest, LaysOutWhatMovedResizedMovedParentOrWasShown) {
  struct Case {
    const char* what;
    std::function<void(LaidOut&)> change;
    Vec2 expected;  // the box's centre in screen pixels after one frame
  };
  const Case cases[] = {
      {"nothing changed", [](LaidOut&) {}, {690, 1110}},
      {"moved by its field",
       [](LaidOut& s) {
         s.boxRect->anchoredPosition = {-150, -50};
       },
       {590, 1110}},
      {"moved while hidden, then shown",
       [](LaidOut& s) {
         s.panel->SetActive(false);
         s.ui.scene.Frame(1.0 / 60);
         s.boxRect->anchoredPosition = {-150, -150};
         s.panel->SetActive(true);
       },
       {590, 1010}},
      {"shown for the first time after a move",
       [](LaidOut& s) {
         s.box->SetActive(false);
         s.ui.scene.Frame(1.0 / 60);
         s.boxRect->anchorMin = s.boxRect->anchorMax = {0, 0};
         s.box->SetActive(true);
       },
       {290, 710}},
      {"parent resized",
       [](LaidOut& s) {
         s.panel->GetComponent<RectTransform>()->sizeDelta = {600, 400};
       },
       {790, 1110}},
      {"moved under another parent",
       [](LaidOut& s) { s.box->SetParent(s.other, false); },
       {890, 1010}},
      {"screen halved",
       [](LaidOut& s) { s.ui.scene.GetInput().SetScreenSize(540, 960); },
       {345, 555}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LaidOut s;
    c.change(s);
    s.ui.scene.Frame(1.0 / 60);
    ExpectNear(s.BoxAsDrawn(), c.expected);
  }
}

// A hidden subtree is left alone by the pass but not by a read of its placement, which lays out
// its own chain.
TEST(UiLayoutPassTest, AHiddenElementsPlacementIsCurrentWhenRead) {
  LaidOut s;
  s.panel->SetActive(false);
  s.boxRect->anchoredPosition = {-150, -50};
  s.ui.scene.Frame(1.0 / 60);
  ExpectNear(s.boxRect->WorldPosition(), {590, 1110});
  ExpectNear(CentreOf(s.box), {590, 1110});
}

}  // namespace
}  // namespace tb::test
