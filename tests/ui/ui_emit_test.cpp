// Drawing the UI: layer and hierarchy order, text commands, partial fills' geometry, and the
// state the automation dump shows.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/draw_list.h"
#include "tests/ui/ui_fixture.h"

namespace tb::test {
namespace {

// Draws small canvases through EmitUi and checks the commands that come out, then the JSON that
// components describe themselves with. Area and Centroid boil a command's triangles down to a size
// and a point, so the fill tests can judge coverage without fixing how a shape is cut up. Both
// ignore winding, but overlapping triangles would count twice. No test runs a frame before
// drawing, so EmitUi has to give current geometry by itself.
float Area(const DrawCommand& c) {
  float sum = 0;
  for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
    Vec2 a = c.vertices[c.indices[i]].pos, b = c.vertices[c.indices[i + 1]].pos,
         d = c.vertices[c.indices[i + 2]].pos;
    sum += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
  }
  return sum;
}

// Weights each triangle's centre by its area; a plain mean of the vertices would lean towards
// corners that lie close together. Without area there is nothing to divide by, and the sum is
// returned untouched.
Vec2 Centroid(const DrawCommand& c) {
  Vec2 sum;
  float area = 0;
  for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
    Vec2 a = c.vertices[c.indices[i]].pos, b = c.vertices[c.indices[i + 1]].pos,
         d = c.vertices[c.indices[i + 2]].pos;
    float w = std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
    sum = sum + (a + b + d) * (w / 3);
    area += w;
  }
  return area > 0 ? sum / area : sum;
}

// Top is created first but sorts last, so drawing in creation order would fail. Of five elements
// three are drawn: Unseen is on a canvas with rendering off, and Gone is inactive.
TEST(UiEmitTest, LayersInSortOrderAndParentsBehindChildren) {
  UiScene ui(540, 960);  // scale 0.5
  SceneObject* top = ui.AddCanvas("Top", 3)->GameObject();
  SceneObject* main = ui.AddCanvas("Main", 0)->GameObject();
  SceneObject* off = ui.AddCanvas("Off", 1)->GameObject();
  off->GetComponent<Canvas>()->SetRenderingEnabled(false);
  ui.AddBox(off, "Unseen", {0.5f, 0.5f}, {0, 0}, {100, 100});
  SceneObject* panel = ui.AddBox(main, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel->GetComponent<Image>()->sprite = "panel";
  ui.AddBox(panel, "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100})->GetComponent<Image>()->sprite =
      "icon";
  ui.AddBox(main, "Gone", {0.5f, 0.5f}, {0, 0}, {100, 100})->SetActive(false);
  SceneObject* title = top->CreateChild("Title");
  auto* trt = title->AddComponent<RectTransform>();
  trt->Place({0.5f, 1}, {0, -100}, {800, 120});
  trt->SetLocalEulerAngles({0, 0, -10});
  auto* text = title->AddComponent<Text>();
  text->text = "Tinkerbox";
  text->fontSize = 72;
  text->bold = true;
  text->alignment = TextAlign::Top;

  DrawList list;
  EmitUi(ui.scene, list);
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].sprite, "panel");
  EXPECT_EQ(list.commands[1].sprite, "icon");
  ExpectNear(list.commands[0].pixelSize, {200, 200});
  // The 400-unit panel is 200 px wide at scale 0.5 and centred on (270, 480), so its lower left
  // corner is 100 px less on both axes.
  ExpectNear(list.commands[0].vertices[0].pos, {170, 380});
  const DrawCommand& t = list.commands[2];
  ASSERT_EQ(t.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(t.text, "Tinkerbox");
  EXPECT_NEAR(t.fontPixels, 36, 1e-4);
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.align, TextAlign::Top);
  // A turn of -10 degrees comes back as its equal between 0 and 360.
  EXPECT_NEAR(t.angle, 350, 1e-3);
  // The unturned rectangle around the same centre.
  ExpectNear(t.rectMin, {270 - 200, 960 - 50 - 30});
  ExpectNear(t.rectSize, {400, 60});
}

// The clock spans x 340..740 and y 860..1060. The partial amounts are all quarters: a pie from the
// middle of one side then ends at the middle of another, so its area is an exact share although
// the rectangle isn't square.
TEST(UiEmitTest, RadialFillIsAPieFromTheOriginSide) {
  UiScene ui;
  SceneObject* o =
      ui.AddBox(ui.AddCanvas("Canvas")->GameObject(), "Clock", {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto* img = o->GetComponent<Image>();
  img->fillMethod = FillMethod::Radial360;
  const float full = 400 * 200;
  auto draw = [&](float amount) {
    img->fillAmount = amount;
    DrawList list;
    EmitUi(ui.scene, list);
    return list;
  };

  // An empty fill must give no command at all, not one without triangles.
  EXPECT_TRUE(draw(0).commands.empty());
  DrawList whole = draw(1);
  ASSERT_EQ(whole.commands.size(), 1u);
  EXPECT_NEAR(Area(whole.commands[0]), full, 1);

  DrawList half = draw(0.5f);
  ASSERT_EQ(half.commands.size(), 1u);
  const DrawCommand& h = half.commands[0];
  // Centre, bottom middle, two corners, top middle: a fan of three triangles.
  EXPECT_EQ(h.vertices.size(), 5u);
  EXPECT_EQ(h.indices.size(), 9u);
  EXPECT_NEAR(Area(h), full / 2, 1);
  EXPECT_LT(Centroid(h).x, 540);  // clockwise from the bottom sweeps through the left
  for (const DrawVertex& v : h.vertices) {
    // Texture coordinates follow the position in the rectangle (v from the top).
    EXPECT_NEAR(v.uv.x, (v.pos.x - 340) / 400, 1e-4);
    EXPECT_NEAR(v.uv.y, 1 - (v.pos.y - 860) / 200, 1e-4);
  }

  struct Case {
    int origin;
    bool clockwise;
    float amount;
    Vec2 centroidSide;  // sign of the filled part's centroid offset from the centre
  };
  // Origins 0 to 3 are bottom, right, top and left. A clockwise quarter from the bottom fills the
  // lower left quadrant, with its centroid (-100, -50) from the centre. Three quarters leave out
  // the lower right one, which moves the centroid by only about (-33, 17), still well past the 1
  // px limit.
  for (Case c : {Case{0, true, 0.25f, {-1, -1}}, Case{0, false, 0.25f, {1, -1}},
                 Case{2, true, 0.25f, {1, 1}}, Case{1, true, 0.5f, {0, -1}},
                 Case{3, false, 0.5f, {0, -1}}, Case{0, true, 0.75f, {-1, 1}}}) {
    SCOPED_TRACE(std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") +
                 std::to_string(c.amount));
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    DrawList list = draw(c.amount);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NEAR(Area(list.commands[0]), full * c.amount, 1);
    Vec2 off = Centroid(list.commands[0]) - Vec2(540, 960);
    // Zero means the shape is centred on this axis, so there is no sign to check.
    if (c.centroidSide.x != 0) {
      EXPECT_GT(off.x * c.centroidSide.x, 1);
    }
    if (c.centroidSide.y != 0) {
      EXPECT_GT(off.y * c.centroidSide.y, 1);
    }
  }
}

// A quarter fill keeps 100 px of the width or 50 px of the height, measured from the left or
// bottom for origin 0 and from the right or top for origin 1.
TEST(UiEmitTest, LinearFillsCoverTheFilledStripOnly) {
  UiScene ui;
  SceneObject* o =
      ui.AddBox(ui.AddCanvas("Canvas")->GameObject(), "Bar", {0, 0}, {200, 100}, {400, 200});
  auto* img = o->GetComponent<Image>();
  img->fillAmount = 0.25f;
  struct Case {
    FillMethod method;
    int origin;
    Vec2 lo, hi;  // expected filled rectangle in pixels
  };
  // The bar spans x 0..400 and y 0..200.
  for (Case c : {Case{FillMethod::Horizontal, 0, {0, 0}, {100, 200}},
                 Case{FillMethod::Horizontal, 1, {300, 0}, {400, 200}},
                 Case{FillMethod::Vertical, 0, {0, 0}, {400, 50}},
                 Case{FillMethod::Vertical, 1, {0, 150}, {400, 200}}}) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    DrawList list;
    EmitUi(ui.scene, list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& d = list.commands[0];
    ExpectNear(d.vertices[0].pos, c.lo);
    ExpectNear(d.vertices[2].pos, c.hi);
    // The texture is cropped with the strip, not squeezed into it: the bottom quarter ends at y
    // 50, so v there is 1 - 50 / 200 = 0.75.
    ExpectNear(d.vertices[2].uv, {c.hi.x / 400, 1 - c.hi.y / 200});
    ExpectNear(d.pixelSize, {400, 200});  // the sprite keeps its whole size
  }
}

TEST(UiEmitTest, ADrawAspectDrawsTheSpriteCentredAtItsProportionsInTheWholeRectangle) {
  UiScene ui;
  SceneObject* o =
      ui.AddBox(ui.AddCanvas("Canvas")->GameObject(), "Pin", {0, 0}, {200, 100}, {400, 200});
  auto* img = o->GetComponent<Image>();
  img->sprite = "pin";
  struct Case {
    float aspect;
    float area;  // of the 400 x 200 rectangle
  };
  // Aspect is width over height, and 0 fills the rectangle. At 0.5 the height limits the sprite to
  // 100 x 200; at 4 the width limits it to 400 x 100; 2 is the rectangle's own shape and fills it
  // too.
  for (Case c : {Case{0, 80000}, Case{0.5f, 20000}, Case{2, 80000}, Case{4, 40000}}) {
    img->drawAspect = c.aspect;
    DrawList list;
    EmitUi(ui.scene, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NEAR(Area(list.commands[0]), c.area, 1) << c.aspect;
    ExpectNear(Centroid(list.commands[0]), {200, 100});
  }
}

TEST(UiEmitTest, DescribeStateShowsWhatThePlayerSees) {
  UiScene ui;
  SceneObject* root = ui.AddCanvas("Canvas", 2)->GameObject();
  SceneObject* o = ui.AddBox(root, "Button", {0.5f, 0.5f}, {10, 20}, {100, 50});
  auto* img = o->GetComponent<Image>();
  img->sprite = "button";
  img->color = {1, 0, 0, 0.5f};
  img->fillAmount = 0.25f;
  auto* button = o->AddComponent<Button>();
  button->interactable = false;
  auto* toggle = root->CreateChild("T")->AddComponent<Toggle>();
  toggle->SetIsOnWithoutNotify(true);

  nlohmann::ordered_json j;
  img->DescribeState(j);
  // An absent key reads as null through the non-const operator[], so it fails its check instead of
  // throwing.
  EXPECT_EQ(j["sprite"], "button");
  EXPECT_EQ(j["color"], nlohmann::ordered_json::array({1.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_EQ(j["fillAmount"], 0.25f);
  // Emptied between components, so that a key left by the image can't satisfy a check on the
  // button.
  j = {};
  button->DescribeState(j);
  EXPECT_EQ(j["interactable"], false);
  EXPECT_EQ(j["enabled"], true);
  j = {};
  toggle->DescribeState(j);
  EXPECT_EQ(j["isOn"], true);
  j = {};
  root->GetComponent<Canvas>()->SetRenderingEnabled(false);
  root->GetComponent<Canvas>()->DescribeState(j);
  EXPECT_EQ(j["rendering"], false);
  EXPECT_EQ(j["sortOrder"], 2);
  j = {};
  o->GetComponent<RectTransform>()->DescribeState(j);
  EXPECT_EQ(j["rect"]["size"], nlohmann::ordered_json::array({100.0f, 50.0f}));
  EXPECT_EQ(j["rect"]["localScale"], nlohmann::ordered_json::array({1.0f, 1.0f}));
}

}  // namespace
}  // namespace tb::test
