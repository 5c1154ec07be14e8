// The wheel puzzle: place directions and speeds, the press / drag / release order, the drop test,
// the neighbour checks in place order, the pick-up that stops higher places, the win a second
// after the finish turns (once, and never after the run has ended), the layout loader and the
// solver's model of the spreading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <string>

#include "content/kit/ui_kit.h"
#include "content/wheel/wheel_content.h"
#include "content/wheel/wheel_layouts.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/draw_list.h"
#include "engine/world/camera.h"
#include "games/wheel/wheel.h"
#include "games/wheel/wheel_controller.h"
#include "games/wheel/wheel_rules.h"
#include "games/wheel/wheel_solver.h"
#include "shell/board_shape.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

// Medium gears mesh 1.65 apart. A driver, two places in a row and the finish, numbered from the
// driver outwards; a third place far from everything; two loose gears in the tray.
constexpr const char* kRow = R"({"name": "Row", "template": "WheelFixture", "wheels": [
  {"id": "Driver", "size": "medium", "fixed": true, "driving": true, "clockwise": false,
   "at": [-2.5, 4]},
  {"id": "Finish", "size": "medium", "fixed": true, "finish": true, "clockwise": true,
   "at": [2.45, 4]},
  {"id": "A", "size": "medium"}, {"id": "B", "size": "medium"}],
  "places": [{"at": [-0.85, 4]}, {"at": [0.8, 4]}, {"at": [0, 0]}]})";

// A tall machine (its lowest place only makes it taller): upright on a portrait screen, turned on a
// landscape one.
constexpr const char* kColumn = R"({"name": "Column", "template": "WheelFixture", "wheels": [
  {"id": "Driver", "size": "medium", "fixed": true, "driving": true, "clockwise": false,
   "at": [0, 4]},
  {"id": "Finish", "size": "medium", "fixed": true, "finish": true, "clockwise": true,
   "at": [0, -0.95]},
  {"id": "A", "size": "medium"}, {"id": "B", "size": "medium"}],
  "places": [{"at": [0, 2.35]}, {"at": [0, 0.7]}, {"at": [2.4, 3]}, {"at": [0, -3]}]})";

WheelLayout Layout(const std::string& json) {
  return ParseWheelLayout(AssetReader::FromText(json, "fixture.json"));
}

TEST(WheelRules, PlacesTurnByIndexParityAndSpeedsTakeTheSignKeepingTheirSize) {
  EXPECT_EQ(wheel::PlaceDirection(0), -1);
  EXPECT_EQ(wheel::PlaceDirection(1), 1);
  EXPECT_EQ(wheel::PlaceDirection(4), -1);
  EXPECT_EQ(wheel::PlaceDirection(7), 1);
  struct Case {
    float speed;
    int direction;
    float result;
  };
  for (const Case& c : {Case{10, -1, -10}, Case{-10, -1, -10}, Case{10, 1, 10}, Case{-42, 1, 42},
                        Case{0, -1, 0}, Case{0, 1, 0}}) {
    EXPECT_EQ(wheel::SpeedForDirection(c.speed, c.direction), c.result)
        << c.speed << " on " << c.direction;
  }
}

class WheelTest : public ShellGameTest {
 protected:
  void Begin(const std::string& json = kRow) { Begin(Layout(json)); }
  void Begin(const WheelLayout& layout) {
    Scene& scene = OpenShell(GameType::Wheel, layout.templateName, Pieces::InWorld);
    scene.RegisterTemplate(layout.templateName,
                           [layout](Scene&) { return BuildWheelTemplate(layout); });
    StartGame();
    controller = WheelController::Instance();
    ASSERT_NE(controller, nullptr);
    controller->clickAudio = click;
    Frame();
  }
  static Vec2 Screen(Vec2 world) {
    return Camera::Main()->WorldToScreenPoint({world.x, world.y, 0}).XY();
  }
  // Pointer events at world points, a frame each.
  void Press(Vec2 world) { ShellGameTest::Press(Screen(world)); }
  void Move(Vec2 world) { ShellGameTest::Move(Screen(world)); }
  void Release(Vec2 world) { ShellGameTest::Release(Screen(world)); }
  // A finger carrying whatever lies at `from` to `to`.
  void Carry(Vec2 from, Vec2 to) {
    Press(from);
    Move((from + to) * 0.5f);
    Move(to);
    Release(to);
  }
  SceneObject* Object(const std::string& name) const { return shell->scene->Find(name); }
  Wheel* W(const std::string& name) const { return Object(name)->GetComponent<Wheel>(); }
  Vec2 At(const std::string& name) const { return Object(name)->GetTransform().Position().XY(); }
  Vec2 PlaceAt(int i) const { return At("Place" + std::to_string(i)); }
  int Clicks() const { return shell->PlayingSfx(click); }

  WheelController* controller = nullptr;
  std::shared_ptr<AudioClip> click = MakeClip("click", 60);
};

TEST_F(WheelTest, APressHoldsOnlyALooseWheelWhichFollowsThePointerFromThatFrame) {
  Begin();
  shell->sfx->Stop();
  const Vec2 nothing{3.5f, 0};
  for (Vec2 p : {nothing, PlaceAt(2), At("Driver"), At("Finish")}) {
    Press(p);
    EXPECT_FALSE(controller->CurrentWheel) << p.x << ", " << p.y;
    Release(p);
  }
  EXPECT_TRUE(W("Driver")->ShouldRotate);
  // Every press plays the click; a release with nothing held does not.
  EXPECT_EQ(shell->audio->sfxSourceList.size(), 4u);
  EXPECT_EQ(Clicks(), 4);

  W("A")->ShouldRotate = true;
  const Vec2 grab = At("A") + Vec2{0.3f, 0.2f};  // off centre: the centre jumps to the finger
  Press(grab);
  EXPECT_EQ(controller->CurrentWheel.Get(), Object("A"));
  EXPECT_FALSE(W("A")->ShouldRotate);
  const Vec3 held = Object("A")->GetTransform().Position();
  EXPECT_NEAR(held.x, grab.x, 1e-3);
  EXPECT_NEAR(held.y, grab.y, 1e-3);
  EXPECT_EQ(held.z, 0);
  Move({1, 1});
  EXPECT_NEAR(At("A").x, 1, 1e-3);
  EXPECT_NEAR(At("A").y, 1, 1e-3);
  // Let go away from every place: it stays there, not placed, and holding ends.
  Release({1.2f, 1.1f});
  EXPECT_EQ(Clicks(), 6);
  EXPECT_FALSE(controller->CurrentWheel);
  EXPECT_FALSE(W("A")->Placed);
  EXPECT_NEAR(At("A").x, 1, 1e-3);  // a release does not move it
  Frames(0.5);
  EXPECT_NEAR(At("A").x, 1, 1e-3);
}

// Let go over the top bar (drawn over the world) or below the tray, a gear would be lost from
// sight: it comes back to the edge of the plate and tray, still not placed, and can be picked up.
TEST_F(WheelTest, AGearLetGoOverTheBarsComesBackIntoSightAndReach) {
  Begin();
  const float radius = Object("A")->GetComponent<CircleCollider2D>()->radius;
  const Vec2 centre = controller->keepInsideCentre;
  const Vec2 half = controller->keepInsideSize * 0.5f;
  ASSERT_GT(half.y, 0);
  struct Case {
    Vec2 screen;  // where the finger lets go
    float edgeY;  // where the gear ends up
  };
  for (const Case& c : {Case{{700, 1900}, centre.y + half.y}, Case{{380, 20}, centre.y - half.y}}) {
    SCOPED_TRACE(std::to_string(c.screen.y));
    Press(At("A"));
    Pointer().QueuePointerMove(c.screen);
    Frame();
    Pointer().QueuePointerUp(c.screen);
    Frame();
    EXPECT_FALSE(W("A")->Placed);
    const float letGoX = Camera::Main()->ScreenToWorldPoint({c.screen.x, c.screen.y, 0}).x;
    EXPECT_NEAR(At("A").x, letGoX, 1e-3);  // only pulled straight back in
    EXPECT_NEAR(At("A").y, c.edgeY, 1e-3);
    // All of it below the top bar and above the bottom edge of the screen.
    EXPECT_LT(Screen(At("A") + Vec2{0, radius}).y, 1920 - kit::kTopBar);
    EXPECT_GT(Screen(At("A") - Vec2{0, radius}).y, kit::kEdge);
    Press(At("A"));
    EXPECT_EQ(controller->CurrentWheel.Get(), Object("A"));
    Release(At("A"));
  }
}

// What the screen draws, back to front: the sprites of one kind, each with the centre of its quad.
struct Drawn {
  std::string sprite;
  Vec2 at;
};
std::vector<Drawn> DrawnWorld(Scene& scene) {
  DrawList list;
  EmitWorld(scene, list);
  std::vector<Drawn> out;
  for (const DrawCommand& c : list.commands) {
    Vec2 sum{0, 0};
    for (const DrawVertex& v : c.vertices)
      sum = sum + v.pos;
    out.push_back({c.sprite, sum * (1.0f / static_cast<float>(c.vertices.size()))});
  }
  return out;
}
size_t DrawnIndex(const std::vector<Drawn>& drawn, const std::string& sprite) {
  for (size_t i = 0; i < drawn.size(); ++i)
    if (drawn[i].sprite == sprite)
      return i;
  ADD_FAILURE() << sprite << " is not drawn";
  return drawn.size();
}
size_t DrawnCount(const std::vector<Drawn>& drawn, const std::string& sprite) {
  size_t n = 0;
  for (const Drawn& d : drawn)
    n += d.sprite == sprite ? 1 : 0;
  return n;
}

// "Two sizes" as shipped: the large gear on the middle peg, the small one let go just beside it
// (it overlaps the large one but is no drop) is drawn over it, not lost under it; a held gear is
// drawn over everything; the peg's dashed ring hides under the gear on it and shows again when
// the gear is taken off.
TEST_F(WheelTest, AGearOffThePegsIsDrawnOverPlacedOnesAndAnOccupiedPegHides) {
  WheelLayout twoSizes;
  for (const WheelLayout& l : LoadWheelLayouts(WheelLayoutsFolder()))
    if (l.name == "Two sizes")
      twoSizes = l;
  ASSERT_FALSE(twoSizes.name.empty());
  Begin(twoSizes);
  Scene& scene = *shell->scene;
  const size_t pegs = twoSizes.places.size();
  EXPECT_EQ(DrawnCount(DrawnWorld(scene), "wheel_peg"), pegs);

  Carry(At("Gear2"), PlaceAt(0));
  ASSERT_TRUE(W("Gear2")->Placed);
  std::vector<Drawn> drawn = DrawnWorld(scene);
  EXPECT_EQ(DrawnCount(drawn, "wheel_peg"), pegs - 1);
  for (const Drawn& d : drawn) {
    if (d.sprite == "wheel_peg") {
      EXPECT_GT((d.at - Screen(PlaceAt(0))).Length(), 1) << "the occupied peg is drawn";
    }
  }

  // Held over the placed gear, then let go 0.25 units right of its peg.
  const Vec2 beside = PlaceAt(0) + Vec2{0.25f, 0};
  Press(At("Gear1"));
  Move(beside);
  drawn = DrawnWorld(scene);
  EXPECT_GT(DrawnIndex(drawn, "gear_small"), DrawnIndex(drawn, "gear_large")) << "held";
  Release(beside);
  ASSERT_FALSE(W("Gear1")->Placed);
  EXPECT_NEAR(At("Gear1").x, beside.x, 1e-3);
  drawn = DrawnWorld(scene);
  EXPECT_GT(DrawnIndex(drawn, "gear_small"), DrawnIndex(drawn, "gear_large")) << "let go";

  // The large gear carried off its peg: the peg shows again, and now the large gear is the one
  // off the pegs, over the small one... until the small one goes onto a peg under it.
  Carry(At("Gear2"), PlaceAt(0) + Vec2{0, -1.5f});
  ASSERT_FALSE(W("Gear2")->Placed);
  drawn = DrawnWorld(scene);
  EXPECT_EQ(DrawnCount(drawn, "wheel_peg"), pegs);
  Carry(At("Gear1"), PlaceAt(0));
  ASSERT_TRUE(W("Gear1")->Placed);
  drawn = DrawnWorld(scene);
  EXPECT_GT(DrawnIndex(drawn, "gear_large"), DrawnIndex(drawn, "gear_small"));
}

// A small level is framed on its own: the camera shows its plate and tray, not the largest
// machine, and both fill the screen's width on a portrait phone.
TEST_F(WheelTest, EachLevelIsFramedToItsOwnPlateAndTray) {
  std::vector<WheelLayout> layouts = LoadWheelLayouts(WheelLayoutsFolder());
  ASSERT_GE(layouts.size(), 2u);
  Begin(layouts.front());
  const WheelLayout::Shown& shown = layouts.front().portrait;
  const float top = shown.plateCentre.y + shown.plateSize.y / 2;
  const float bottom = shown.trayCentre.y - shown.traySize.y / 2;
  // The plate's top and the tray's bottom are on screen, and the plate spans most of its width.
  const Vec2 topLeft = Screen({shown.plateCentre.x - shown.plateSize.x / 2, top});
  const Vec2 bottomRight = Screen({shown.plateCentre.x + shown.plateSize.x / 2, bottom});
  EXPECT_LT(topLeft.y, 1920 - kit::kTopBar);
  EXPECT_GT(bottomRight.y, kit::kEdge);
  EXPECT_GT(bottomRight.x - topLeft.x, 0.8f * 1080);
  // Every gear of the level lies between them.
  for (size_t i = 0; i < layouts.front().wheels.size(); ++i) {
    const WheelData& w = layouts.front().wheels[i];
    const float r = SizeInfo(w.size).radius;
    EXPECT_LT(At(w.id).y + r, top) << w.id;
    EXPECT_GT(At(w.id).y - r, bottom) << w.id;
  }
  // The first level is smaller than the last, so it is framed smaller (seen larger).
  EXPECT_LT(shown.frameSize.y, layouts.back().portrait.frameSize.y);
}

// A big machine on a long landscape phone is framed for that screen alone, so its smallest gear
// keeps a thumb's 44 px there; a short landscape phone gets the framing for both, and the gears
// still waiting in the tray move to its spots.
TEST_F(WheelTest, ALongLandscapePhoneShowsABigMachineFramedForItselfAndThumbSized) {
  const std::vector<WheelLayout> layouts = LoadWheelLayouts(WheelLayoutsFolder());
  auto big = std::find_if(layouts.begin(), layouts.end(), [](const WheelLayout& l) {
    return (l.landscapeLong.frameSize - l.landscape.frameSize).Length() > 0.01f;
  });
  ASSERT_NE(big, layouts.end()) << "no level framed apart for a long landscape phone";
  Begin(*big);
  size_t loose = 0;
  while (big->wheels[loose].fixed)
    ++loose;
  const std::string id = big->wheels[loose].id;
  float smallest = 1e9f;
  for (const WheelData& w : big->wheels)
    smallest = std::min(smallest, 2 * SizeInfo(w.size).radius);

  struct Case {
    int width, height;
    const WheelLayout::Shown* shown;
  };
  for (const Case& c : {Case{844, 390, &big->landscapeLong}, Case{640, 360, &big->landscape},
                        Case{844, 390, &big->landscapeLong}}) {
    Pointer().SetScreenSize(c.width, c.height);
    Frame();
    EXPECT_LT((At(id) - c.shown->at[loose]).Length(), 1e-4f) << c.width;
    EXPECT_LT((PlaceAt(0) - c.shown->places[0]).Length(), 1e-4f) << c.width;
  }
  EXPECT_GE((Screen({smallest, 0}) - Screen({0, 0})).x, 44.0f) << big->name;
}

// A landscape screen too small to show a level's smallest gear a thumb's width across asks for
// the phone held upright; one that shows it, and every portrait one, asks for nothing.
TEST_F(WheelTest, ABigMachineOnASmallLandscapePhoneAsksForThePhoneUpright) {
  const std::vector<WheelLayout> layouts = LoadWheelLayouts(WheelLayoutsFolder());
  ASSERT_EQ(layouts.size(), 30u);
  struct Case {
    size_t level;  // 0 first
    int width, height;
    ScreenShape needs;
  };
  for (const Case& c :
       {Case{19, 640, 360, ScreenShape::Portrait}, Case{19, 844, 390, ScreenShape::Any},
        Case{19, 360, 640, ScreenShape::Any}, Case{0, 640, 360, ScreenShape::Any}}) {
    SCOPED_TRACE(layouts[c.level].name + " at " + std::to_string(c.width));
    Begin(layouts[c.level]);
    Pointer().SetScreenSize(c.width, c.height);
    Frame();
    const auto* need = Object(layouts[c.level].templateName)->GetComponent<BoardShape>();
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->needs, c.needs);
    // Held upright, the same board plays.
    Pointer().SetScreenSize(std::min(c.width, c.height), std::max(c.width, c.height));
    Frame();
    EXPECT_EQ(need->needs, ScreenShape::Any);
  }
}

// The phone turned mid-game: the machine and the tray take their landscape places (the tray at
// the plate's right, the tall machine lying across), a gear on a peg goes with its peg, one waiting
// in the tray goes to its spot there, one let go elsewhere stays in the new frame, and the level
// plays on to its win.
TEST_F(WheelTest, ThePhoneTurnedMidGameCarriesEveryGearAlongAndTheLevelStillWins) {
  // The row stood on end: a tall machine, shown turned a quarter on a landscape screen.
  const WheelLayout layout = Layout(kColumn);
  ASSERT_FALSE(layout.portrait.turned);
  ASSERT_TRUE(layout.landscape.turned);
  Begin(layout);
  Carry(At("B"), PlaceAt(1));
  ASSERT_TRUE(W("B")->Placed);
  Carry(At("A"), PlaceAt(2) + Vec2{1.5f, 0});  // let go away from every peg
  ASSERT_FALSE(W("A")->Placed);
  const float driverToFinish = (At("Finish") - At("Driver")).Length();

  Pointer().SetScreenSize(1920, 1080);
  Frame();
  const WheelLayout::Shown& side = layout.landscape;
  for (size_t p = 0; p < side.places.size(); ++p)
    EXPECT_LT((PlaceAt(static_cast<int>(p)) - side.places[p]).Length(), 1e-4f) << p;
  EXPECT_LT((At("Driver") - side.at[0]).Length(), 1e-4f);
  EXPECT_EQ(At("B"), PlaceAt(1));
  EXPECT_NEAR((At("Finish") - At("Driver")).Length(), driverToFinish, 1e-4f);
  const Vec2 half = side.frameSize * 0.5f;
  EXPECT_LE(std::fabs(At("A").x - side.frameCentre.x), half.x);
  EXPECT_LE(std::fabs(At("A").y - side.frameCentre.y), half.y);
  EXPECT_GT(side.trayCentre.x, side.plateCentre.x + side.plateSize.x / 2)
      << "the tray at the right";

  Carry(At("A"), PlaceAt(0));
  Frames(0.2);
  EXPECT_TRUE(W("Finish")->Won);

  // And back: the gears on pegs follow their pegs again.
  Pointer().SetScreenSize(1080, 1920);
  Frame();
  EXPECT_LT((PlaceAt(0) - layout.portrait.places[0]).Length(), 1e-4f);
  EXPECT_EQ(At("A"), PlaceAt(0));
}

TEST_F(WheelTest, AChainNumberedOutwardsTurnsToTheFinishAfterOneDropAndWinsASecondLater) {
  Begin();
  // The far gear first: nothing it touches turns, and it takes the odd place's direction.
  Carry(At("B"), PlaceAt(1) + Vec2{0.2f, -0.1f});  // near the peg is enough
  EXPECT_EQ(At("B"), PlaceAt(1));
  EXPECT_TRUE(W("B")->Placed);
  EXPECT_EQ(controller->placeStatus[1].Get(), Object("B"));
  EXPECT_GT(W("B")->RotationSpeed, 0);
  Frames(0.3);
  EXPECT_FALSE(W("B")->ShouldRotate);
  EXPECT_FALSE(W("Finish")->ShouldRotate);

  // The gap beside the driver: one drop's checks run in place order, 0.1 s later, and reach the
  // finish through B.
  Carry(At("A"), PlaceAt(0));
  EXPECT_LT(W("A")->RotationSpeed, 0);
  EXPECT_FALSE(W("A")->ShouldRotate);  // not before the checks
  Frames(0.05);
  EXPECT_FALSE(W("A")->ShouldRotate);
  Frames(0.1);
  EXPECT_TRUE(W("A")->ShouldRotate);
  EXPECT_TRUE(W("B")->ShouldRotate);
  EXPECT_TRUE(W("Finish")->ShouldRotate);
  EXPECT_TRUE(W("Finish")->Won);
  // Turning shows: the placed gears turn their own ways.
  const float before = Object("A")->GetTransform().LocalEulerAngles().z;
  Frames(0.5);
  EXPECT_NE(Object("A")->GetTransform().LocalEulerAngles().z, before);
  EXPECT_EQ(Counts().relaxCount, 0);
  EXPECT_TRUE(shell->gameCanvas->ActiveSelf());

  Frames(0.5);
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_TRUE(controller->WinReported());
  EXPECT_FALSE(controller->Enabled());
  for (const char* name : {"Driver", "Finish", "A", "B"})
    EXPECT_FALSE(W(name)->Enabled()) << name;
  EXPECT_EQ(WheelController::OnWinInvoke.ListenerCount(), 0u);
  // Nothing turns, and the pointer moves nothing.
  const float still = Object("Driver")->GetTransform().LocalEulerAngles().z;
  Carry(At("A"), {3, 0});
  Frames(1.5);
  EXPECT_EQ(Object("Driver")->GetTransform().LocalEulerAngles().z, still);
  EXPECT_EQ(At("A"), PlaceAt(0));
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

TEST_F(WheelTest, AReleaseOverAnOccupiedPlaceIsNoDrop) {
  Begin();
  Carry(At("A"), PlaceAt(0));
  Frames(0.2);
  ASSERT_TRUE(W("A")->ShouldRotate);
  const Vec2 over = PlaceAt(0) + Vec2{0.1f, 0.1f};
  Carry(At("B"), over);
  EXPECT_FALSE(W("B")->Placed);
  EXPECT_NEAR(At("B").x, over.x, 1e-3);
  EXPECT_NEAR(At("B").y, over.y, 1e-3);
  EXPECT_EQ(controller->placeStatus[0].Get(), Object("A"));
  for (const Ref<Collider2D>& c : controller->PlaceColliders)
    EXPECT_FALSE(c->Enabled());  // the drop test switches them all off again
  Frames(0.3);
  EXPECT_FALSE(W("B")->ShouldRotate);  // lying free on a turning gear does not turn it
  EXPECT_TRUE(W("A")->ShouldRotate);
}

// Place 0 and place 1 touch the driver on either side; place 2 hangs off place 1. The finish
// is far away, so nothing else turns.
constexpr const char* kFork = R"({"name": "Fork", "template": "WheelFixture", "wheels": [
  {"id": "Driver", "size": "medium", "fixed": true, "driving": true, "clockwise": false,
   "at": [0, 4]},
  {"id": "Finish", "size": "medium", "fixed": true, "finish": true, "clockwise": true,
   "at": [3.5, -1.5]},
  {"id": "A", "size": "medium"}, {"id": "B", "size": "medium"}, {"id": "C", "size": "medium"}],
  "places": [{"at": [-1.65, 4]}, {"at": [1.65, 4]}, {"at": [1.65, 2.35]}]})";

TEST_F(WheelTest, PickingUpAPlacedWheelStopsHigherPlacesAndTheRecheckRestartsThoseStillDriven) {
  Begin(kFork);
  Carry(At("A"), PlaceAt(0));
  Carry(At("B"), PlaceAt(1));
  Carry(At("C"), PlaceAt(2));
  Frames(0.2);
  for (const char* name : {"A", "B", "C"})
    ASSERT_TRUE(W(name)->ShouldRotate) << name;

  // B off place 1: C on place 2 stops and finds nothing turning beside it; A on the lower place
  // keeps turning. B is still Placed while carried, and its place takes drops again.
  Press(At("B"));
  EXPECT_FALSE(W("B")->ShouldRotate);
  EXPECT_FALSE(W("C")->ShouldRotate);
  EXPECT_TRUE(W("A")->ShouldRotate);
  EXPECT_FALSE(controller->placeStatus[1]);
  EXPECT_TRUE(controller->PlaceColliders[1]->Enabled());
  EXPECT_TRUE(W("B")->Placed);
  Move({-2, 0});
  Release({-2, 0});
  EXPECT_FALSE(W("B")->Placed);
  EXPECT_FALSE(controller->PlaceColliders[1]->Enabled());
  Frames(0.3);
  EXPECT_FALSE(W("C")->ShouldRotate);

  // Back again, then A off place 0: B and C stop, and the re-check in place order starts B from
  // the driver and then C from B.
  Carry(At("B"), PlaceAt(1));
  Frames(0.2);
  ASSERT_TRUE(W("C")->ShouldRotate);
  Press(At("A"));
  EXPECT_FALSE(W("A")->ShouldRotate);
  EXPECT_TRUE(W("B")->ShouldRotate);
  EXPECT_TRUE(W("C")->ShouldRotate);
  Release({-3, 0});
  EXPECT_FALSE(W("A")->Placed);
  Frames(0.3);
  EXPECT_FALSE(W("A")->ShouldRotate);
  EXPECT_TRUE(W("C")->ShouldRotate);
}

TEST_F(WheelTest, AfterTimeUpTheWheelsTakeNoInputAndAWinOnItsWayReportsNothing) {
  Begin();
  Carry(At("B"), PlaceAt(1));
  Carry(At("A"), PlaceAt(0));
  Frames(0.2);
  ASSERT_TRUE(W("Finish")->Won);  // the win routine waits its second
  shell->gc->OnFail();            // time ran out first
  ASSERT_TRUE(shell->failCanvas->ActiveSelf());
  Press(At("A"));
  EXPECT_FALSE(controller->CurrentWheel);
  EXPECT_TRUE(W("A")->ShouldRotate);
  Release({3, 0});
  Frames(1.2);
  EXPECT_EQ(At("A"), PlaceAt(0));
  EXPECT_EQ(Counts().relaxCount, 0);
  EXPECT_EQ(shell->save->PlayCount(), 0);
  EXPECT_FALSE(controller->WinReported());
  EXPECT_FALSE(shell->winCanvas->ActiveSelf());
}

TEST_F(WheelTest, TwoFinishWheelsReportOneWin) {
  Begin();
  W("Driver")->FinishPoint = true;  // turning from the start: its routine starts at once
  Frame();
  ASSERT_TRUE(W("Driver")->Won);
  Carry(At("B"), PlaceAt(1));
  Carry(At("A"), PlaceAt(0));
  Frames(2);
  EXPECT_TRUE(W("Finish")->Won);
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

TEST(WheelLayouts, EveryFieldIsCheckedAndNamed) {
  struct Case {
    std::string replace, with, message;
  };
  const std::string good = kRow;
  const Case cases[] = {
      {R"("size": "medium"})", R"("size": "huge"})", "\"huge\" is not small, medium or large"},
      {R"("at": [-2.5, 4])", R"("at": [-2.5])", "must be [x, y]"},
      {R"("at": [-2.5, 4])", R"("at": [-4.5, 4])", "does not fit in the machine"},
      {R"({"at": [0, 0]})", R"({"at": [0.5, 4]})", "too near place 1"},
      {R"({"id": "B", "size": "medium"})", R"({"id": "A", "size": "medium"})", "used twice"},
      {R"({"id": "B", "size": "medium"})", R"({"id": "B", "size": "medium", "at": [0, 0]})",
       "waits in the tray"},
      {R"("finish": true, )", "", "exactly one finish"},
      {R"("driving": true, )", "", "no driving wheel"},
      {R"("fixed": true, "driving")", R"("fixed": false, "driving")", "only a fixed wheel"},
      {R"("template": "WheelFixture")", R"("template": "")", "empty template"},
      {R"("places": [)", R"("pegs": [], "places": [)", "pegs"},
  };
  for (const Case& c : cases) {
    std::string json = good;
    const size_t at = json.find(c.replace);
    ASSERT_NE(at, std::string::npos) << c.replace;
    json.replace(at, c.replace.size(), c.with);
    try {
      Layout(json);
      ADD_FAILURE() << "accepted: " << c.with;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("fixture.json"), std::string::npos) << e.what();
    }
  }
  // Too many loose gears for the tray.
  const std::string crowded =
      Replaced(good, R"({"id": "B", "size": "medium"})",
               R"({"id": "B", "size": "large"}, {"id": "C", "size": "large"},
                  {"id": "D", "size": "large"}, {"id": "E", "size": "large"})");
  EXPECT_THROW(Layout(crowded), ContentError);
  // The tray lays the loose gears out in file order, apart and inside it, on either shape.
  const WheelLayout row = Layout(good);
  for (const WheelLayout::Shown* shown : {&row.portrait, &row.landscape}) {
    const Vec2 a = shown->at[2], b = shown->at[3];
    EXPECT_TRUE(a.x < b.x || a.y > b.y) << "file order";
    EXPECT_GT((b - a).Length(), 2 * 0.85f);
    const Vec2 half = shown->traySize * 0.5f - Vec2{0.85f, 0.85f};
    for (Vec2 p : {a, b}) {
      EXPECT_LE(std::fabs(p.x - shown->trayCentre.x), half.x + 1e-4f);
      EXPECT_LE(std::fabs(p.y - shown->trayCentre.y), half.y + 1e-4f);
    }
  }
}

TEST(WheelSolver, FindsTheFewestDropsAndFlagsPicturesThatMislead) {
  const wheel::BoardModel row = WheelBoard(Layout(kRow));
  const wheel::BoardAnalysis a = wheel::AnalyseBoard(row);
  ASSERT_TRUE(a.solvable);
  EXPECT_EQ(a.fewest.size(), 2u);
  EXPECT_TRUE(a.misleading.empty()) << a.misleadingWhat;
  EXPECT_TRUE(wheel::GeometryProblems(row).empty());

  // Numbered from the finish inwards, a whole chain dropped from the finish end leaves the finish
  // still: the checks run once each in place order, so turning stops at place 0 on that pass.
  const std::string inwards = Replaced(Replaced(kRow, R"({"at": [-0.85, 4]}, {"at": [0.8, 4]})",
                                                R"({"at": [0.8, 4]}, {"at": [-0.85, 4]})"),
                                       R"("clockwise": true)", R"("clockwise": false)");
  const wheel::BoardModel backwards = WheelBoard(Layout(inwards));
  wheel::BoardState s = wheel::StartState(backwards);
  s = wheel::DropOnPlace(backwards, s, 2, 0);  // A beside the finish
  s = wheel::DropOnPlace(backwards, s, 3, 1);  // B beside the driver
  EXPECT_TRUE(s.turning[3]);
  EXPECT_TRUE(s.turning[2]);  // set by B's check
  EXPECT_FALSE(s.turning[1]);
  const wheel::BoardAnalysis b = wheel::AnalyseBoard(backwards);
  EXPECT_TRUE(b.solvable);
  // Only the order from the driver outwards wins in two drops.
  ASSERT_EQ(b.fewest.size(), 2u);
  EXPECT_EQ(b.fewest[0].place, 1);
  EXPECT_FALSE(b.misleading.empty());
  EXPECT_NE(b.misleadingWhat.find("stays still"), std::string::npos) << b.misleadingWhat;

  // Gears that would touch turning the same way, and one that barely misses.
  const std::string clash = Replaced(kRow, R"("clockwise": true)", R"("clockwise": false)");
  EXPECT_FALSE(wheel::GeometryProblems(WheelBoard(Layout(clash))).empty());
  const std::string nearMiss = Replaced(kRow, "[0.8, 4]", "[0.7, 4]");
  const auto problems = wheel::GeometryProblems(WheelBoard(Layout(nearMiss)));
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("almost touching"), std::string::npos) << problems.front();
}

}  // namespace
}  // namespace tb
