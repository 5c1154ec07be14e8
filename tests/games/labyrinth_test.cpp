// Labyrinth: the ring rules as plain computation, then the game in the shell through real
// pointer input: ring selection and drags, the alignment test on release, the maze controls found
// through the UI ray cast, the click once per hold, and the ball's one win.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/labyrinth/labyrinth_content.h"
#include "content/labyrinth/maze_loader.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "games/labyrinth/ball_behaviour.h"
#include "games/labyrinth/circle_controller.h"
#include "games/labyrinth/labirynth.h"
#include "games/labyrinth/maze_body.h"
#include "games/labyrinth/maze_turner.h"
#include "games/labyrinth/ring_rules.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using rings::RingAngles;

// ---- rules -------------------------------------------------------------------------------------

TEST(RingRules, APressIsMeasuredFromTheCentreAndGrabsTheRingWhoseBandHoldsIt) {
  const float radii[] = {60, 180, 300, 420};
  struct Case {
    float d;
    int ring;
  } cases[] = {{0, -1},     {0.01f, 0}, {60, 0},  {60.01f, 1},   {180, 1},
               {180.5f, 2}, {300, 2},   {420, 3}, {420.01f, -1}, {2000, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(rings::RingAtDistance(c.d, radii), c.ring) << "d " << c.d;
}

TEST(RingRules, AlignmentIsWithinTheToleranceInclusiveTheWayRound) {
  struct Case {
    RingAngles angles;
    bool aligned;
  } cases[] = {
      {{20, 25, 15, 20}, true},       // exactly 5 off either way counts
      {{20, 25.01f, 15, 20}, false},  //
      {{358, 3, 353, 0}, true},       // across 0
      {{0, 180, 0, 0}, false},        //
      {{10, 10, 10, 16}, false},      // the outermost ring too
      {{100, 460, -260, 100}, true},  // angles written unnormalised
  };
  for (const Case& c : cases)
    EXPECT_EQ(rings::RingsAligned(c.angles, 5), c.aligned)
        << c.angles[0] << " " << c.angles[1] << " " << c.angles[2] << " " << c.angles[3];
  EXPECT_FLOAT_EQ(rings::AngleBetween(350, 10), 20);
  EXPECT_FLOAT_EQ(rings::AngleBetween(10, 190), 180);
  EXPECT_NEAR(rings::AngleOf({0, -1}), -90, 1e-4);
}

TEST(RingRules, ADragTurnsTheRingAndItsNeighboursTheOtherWay) {
  const RingAngles moved[] = {
      {30, -30, 0, 0}, {-30, 30, -30, 0}, {0, -30, 30, -30}, {0, 0, -30, 30}};
  for (int ring = 0; ring < rings::kRingCount; ++ring) {
    RingAngles a{};
    rings::ApplyDrag(a, ring, 30);
    EXPECT_EQ(a, moved[ring]) << "ring " << ring;
  }
}

TEST(RingRules, EveryStartLinesUpAndTheFewestDragsAreFound) {
  EXPECT_EQ(rings::RelativeEffectRank(4), 3);
  EXPECT_EQ(rings::RelativeEffectRank(3), 2);
  Random random(3);
  for (int s = 0; s < 200; ++s) {
    RingAngles a{};
    for (float& v : a)
      v = static_cast<float>(random.Range(0, 350));
    const RingAngles drags = rings::AligningDrags(a);
    EXPECT_EQ(drags[0], 0);
    RingAngles lined = a;
    for (int i = 0; i < rings::kRingCount; ++i) {
      EXPECT_EQ(drags[static_cast<size_t>(i)], std::floor(drags[static_cast<size_t>(i)]));
      rings::ApplyDrag(lined, i, drags[static_cast<size_t>(i)]);
    }
    ASSERT_TRUE(rings::RingsAligned(lined, 1e-3f)) << "start " << s;
    const int fewest = rings::FewestDrags(a, 5);
    EXPECT_GE(fewest, rings::RingsAligned(a, 5) ? 0 : 1);
    EXPECT_LE(fewest, 3);
  }
  // One drag away, two drags away, lined up.
  RingAngles one = {40, 40, 40, 40};
  rings::ApplyDrag(one, 2, 77);
  EXPECT_EQ(rings::FewestDrags(one, 5), 1);
  RingAngles two = one;
  rings::ApplyDrag(two, 0, 50);
  EXPECT_EQ(rings::FewestDrags(two, 5), 2);
  EXPECT_EQ(rings::FewestDrags({7, 9, 5, 12}, 5), 0);
}

// ---- the game in the shell ---------------------------------------------------------------------

constexpr Vec2 kCentre{540, 960};

class LabyrinthTest : public ShellGameTest {
 protected:
  void SetUp() override {
    Scene& scene = OpenShell(GameType::Labyrinth, "LabyrinthGame");
    RegisterLabyrinthTemplates(scene);
    StartGame();
    SceneObject* root = scene.Find("LabyrinthGame");
    ASSERT_NE(root, nullptr);
    game = root->GetComponent<Labirynth>();
    ASSERT_NE(game, nullptr);
    // Long clips keep their sources busy, so the effect pool shows every sound played.
    game->clickAudio = MakeClip("click", 600);
    game->stageAudio = MakeClip("stage", 600);
    Frame();  // setup: radii and start angles
  }

  // A point on the middle of ring `ring`'s band, `deg` degrees round from the right.
  Vec2 OnRing(int ring, float deg) const {
    const float inner = ring == 0 ? 0.0f : game->distances[static_cast<size_t>(ring - 1)];
    const float r = (inner + game->distances[static_cast<size_t>(ring)]) / 2;
    return kCentre + RotateDeg({r, 0}, deg);
  }
  RingAngles Angles() const {
    RingAngles a{};
    for (int i = 0; i < rings::kRingCount; ++i)
      a[static_cast<size_t>(i)] = game->RingAngle(i);
    return a;
  }
  void SetAngles(const RingAngles& a) {
    for (int i = 0; i < rings::kRingCount; ++i)
      game->Circles[static_cast<size_t>(i)]->GetTransform().SetLocalEulerAngles(
          {0, 0, a[static_cast<size_t>(i)]});
  }
  SceneObject* Find(const std::string& path) const { return shell->scene->Find(path); }
  float MazeAngle() const { return game->RotaterObj->GetTransform().EulerAngles().z; }
  int Clicks() const { return shell->PlayingSfx(game->clickAudio); }
  // Lines the rings up and lets go: the maze phase.
  void OpenMaze() {
    SetAngles({20, 20, 20, 20});
    Tap(kCentre + Vec2{0, 700});
    ASSERT_EQ(game->gameState, Labirynth::GameStateEnum::Labirynth);
    Frame();  // the controls, shown now, are laid out
  }

  Labirynth* game = nullptr;
};

TEST_F(LabyrinthTest, TheRadiiComeFromTheBuilderAndSetupTurnsRingsToWholeDegreesInTheStartRange) {
  EXPECT_EQ(game->gameState, Labirynth::GameStateEnum::Puzzle);
  // The radii the builder handed over are the rings' drawn sizes on screen, out to each rim mark.
  for (int i = 0; i < rings::kRingCount; ++i) {
    const float drawn = (test::CentreOf(game->Distances[static_cast<size_t>(i)].Get()) -
                         test::CentreOf(game->Circles[static_cast<size_t>(i)].Get()))
                            .Length();
    EXPECT_GT(game->distances[static_cast<size_t>(i)], 0) << i;
    EXPECT_NEAR(game->distances[static_cast<size_t>(i)], drawn, 1e-2) << i;
  }
  // Many set-ups: every angle a whole degree from 0 to 349, and they do differ.
  int seen[360] = {};
  for (int run = 0; run < 60; ++run) {
    Random::SeedGlobal(static_cast<uint64_t>(run));
    game->Start();
    for (float a : Angles()) {
      ASSERT_EQ(a, std::floor(a));
      ASSERT_GE(a, 0);
      ASSERT_LT(a, rings::kStartAngleEnd);
      ++seen[static_cast<int>(a)];
    }
  }
  int distinct = 0;
  for (int n : seen)
    distinct += n > 0;
  EXPECT_GT(distinct, 120);
}

TEST_F(LabyrinthTest, ADragTurnsTheGrabbedRingWithThePointerAndItsNeighboursTheOtherWay) {
  for (int ring = 0; ring < rings::kRingCount; ++ring) {
    SCOPED_TRACE("ring " + std::to_string(ring));
    SetAngles({100, 200, 300, 40});
    const RingAngles before = Angles();
    const float from = 10.0f + 40 * ring;
    Press(OnRing(ring, from));
    EXPECT_EQ(game->currentCircleIndex, ring);
    EXPECT_EQ(Angles(), before) << "the press alone moves nothing";
    Move(OnRing(ring, from + 20));
    Move(OnRing(ring, from + 35));
    RingAngles expected = before;
    rings::ApplyDrag(expected, ring, 35);
    const RingAngles after = Angles();
    for (int i = 0; i < rings::kRingCount; ++i)
      EXPECT_NEAR(
          rings::AngleBetween(after[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]), 0,
          0.05)
          << "ring " << i << " after dragging " << ring;
    EXPECT_EQ(Clicks(), ring + 1) << "one click for the whole hold";
    Release(OnRing(ring, from + 35));
    EXPECT_EQ(game->currentCircleIndex, -1);
    EXPECT_FALSE(game->soundPlayed);
  }
  EXPECT_EQ(Clicks(), 4) << "each hold clicks once";
}

TEST_F(LabyrinthTest, PressesAtTheCentreOrOutsideTheRingsGrabNothingABoundaryGrabsTheInnerRing) {
  SetAngles({100, 200, 300, 40});
  const RingAngles before = Angles();
  for (Vec2 p : {kCentre, kCentre + Vec2{0, 421}, kCentre + Vec2{-700, 0}}) {
    Press(p);
    EXPECT_EQ(game->currentCircleIndex, -1);
    Move(p + Vec2{60, 60});
    EXPECT_EQ(Angles(), before);
    Release(p + Vec2{60, 60});
  }
  EXPECT_EQ(Clicks(), 0) << "nothing grabbed, nothing clicked";
  Press(kCentre + Vec2{0, 180});  // on the rim between rings 1 and 2
  EXPECT_EQ(game->currentCircleIndex, 1);
  Release(kCentre + Vec2{0, 180});
  // On a screen half the size the bands are half as wide, where they are drawn.
  Pointer().SetScreenSize(540, 960);
  Frame();
  const Vec2 centre{270, 480};
  ASSERT_NEAR((test::CentreOf(Find("Rings/Ring0")) - centre).Length(), 0, 0.5f);
  struct Band {
    float d;
    int ring;
  } bands[] = {{25, 0}, {60, 1}, {120, 2}, {200, 3}, {215, -1}};
  for (const Band& b : bands) {
    Press(centre + Vec2{0, b.d});
    EXPECT_EQ(game->currentCircleIndex, b.ring) << b.d << " pixels out";
    Release(centre + Vec2{0, b.d});
  }
  // On a landscape screen the rings stand beside the side column, off the screen's centre:
  // presses are measured from where they are drawn, at the size they are drawn (out to each rim
  // mark).
  Pointer().SetScreenSize(1920, 1080);
  Frame();
  const Vec2 drawn = test::CentreOf(Find("Rings/Ring0"));
  ASSERT_GT(drawn.x, 960 + 100) << "the rings moved right of the side column";
  auto rim = [&](int ring) {
    const std::string r = "Rings/Ring" + std::to_string(ring);
    return (test::CentreOf(Find(r + "/RimMark")) - test::CentreOf(Find(r))).Length();
  };
  const float outer = rim(3), inner = rim(2);
  struct Landscape {
    Vec2 at;
    int ring;
  } presses[] = {{drawn + Vec2{0, (inner + outer) / 2}, 3},
                 {drawn + Vec2{-(inner + outer) / 2, 0}, 3},
                 {drawn + Vec2{0, outer + 4}, -1},
                 {drawn + Vec2{0, rim(0) / 2}, 0}};
  for (const Landscape& p : presses) {
    Press(p.at);
    EXPECT_EQ(game->currentCircleIndex, p.ring) << p.at.x << ", " << p.at.y;
    Release(p.at);
  }
  EXPECT_NEAR(game->distances[3], outer, 0.5f);
}

TEST_F(LabyrinthTest, TheMazeOpensOnlyOnAReleaseWithEveryRingWithinTheTolerance) {
  // A hair over the tolerance: releases change nothing.
  SetAngles({20, 25.2f, 15, 20});
  Tap(kCentre + Vec2{0, 700});
  EXPECT_EQ(game->gameState, Labirynth::GameStateEnum::Puzzle);

  // Exactly 5 degrees off, as if they had started that way: nothing until a release...
  SetAngles({20, 25, 15, 20});
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(game->gameState, Labirynth::GameStateEnum::Puzzle);
  EXPECT_TRUE(Find("LabyrinthGame/LabyrinthCanvas/Rings")->ActiveSelf());
  EXPECT_FALSE(Find("LabyrinthGame/Ball")->ActiveSelf());
  // ...and a press that grabs nothing still ends in the test.
  Press(kCentre + Vec2{0, 700});
  EXPECT_EQ(game->gameState, Labirynth::GameStateEnum::Puzzle) << "not on the press";
  Release(kCentre + Vec2{0, 700});
  EXPECT_EQ(game->gameState, Labirynth::GameStateEnum::Labirynth);

  EXPECT_NEAR(rings::AngleBetween(MazeAngle(), 0), 0, 1e-3) << "the maze opens level";
  EXPECT_FALSE(Find("LabyrinthGame/LabyrinthCanvas/Rings")->ActiveSelf());
  EXPECT_FALSE(Find("LabyrinthGame/LabyrinthCanvas/RingHint")->ActiveSelf());
  EXPECT_TRUE(Find("LabyrinthGame/LabyrinthCanvas/Controls")->ActiveSelf());
  EXPECT_TRUE(Find("LabyrinthGame/Maze")->ActiveSelf());
  SceneObject* ball = Find("LabyrinthGame/Ball");
  EXPECT_TRUE(ball->ActiveSelf());
  // The ball starts on its start cell, the top left floor cell, and waits there for the first
  // hold, though the shaft under it is open.
  for (int f = 0; f < 120; ++f) {
    const Vec3 local =
        game->RotaterObj->GetTransform().InverseTransformPoint(ball->GetTransform().Position());
    ASSERT_NEAR(local.x, -3, 1e-3) << "frame " << f;
    ASSERT_NEAR(local.y, 3, 1e-3) << "frame " << f;
    Frame();
  }
  EXPECT_FALSE(game->turner->ballReleased);
  EXPECT_EQ(shell->PlayingSfx(game->stageAudio), 1);
  EXPECT_EQ(Clicks(), 0);
  // A press off the controls does not free it; the first hold of a control does.
  Tap(kCentre);
  EXPECT_FALSE(game->turner->ballReleased);
  const Vec2 left = test::CentreOf(Find("Controls/Left"));
  Press(left);
  Release(left);
  EXPECT_TRUE(game->turner->ballReleased);
  const float y0 = ball->GetTransform().Position().y;
  for (int f = 0; f < 30; ++f)
    Frame();
  EXPECT_LT(ball->GetTransform().Position().y, y0 - 1) << "let go, it falls down the shaft";
}

TEST_F(LabyrinthTest, HoldingAControlTurnsTheMazeLeftCounterClockwiseWithOneClickPerHold) {
  OpenMaze();
  const MazeTurner* turner = game->turner.Get();
  ASSERT_NE(turner, nullptr);
  const float step = game->Speed * Time::FixedDeltaTime();
  const Vec2 left = test::CentreOf(Find("Controls/Left"));
  const Vec2 right = test::CentreOf(Find("Controls/Right"));
  struct Case {
    Vec2 at;
    float perFrame;  // degrees
  } cases[] = {{left, game->Speed / 60}, {right, -game->Speed / 60}};
  for (const Case& c : cases) {
    const float start = MazeAngle();
    Press(c.at);  // the press frame's share counts too
    for (int i = 0; i < 29; ++i)
      Frame();
    // What the last frames asked for waits for the next physics steps.
    EXPECT_NEAR(rings::AngleBetween(MazeAngle() + turner->pending, start + 30 * c.perFrame), 0,
                1e-2);
    Release(c.at);
    Frame();
    Frame();
    EXPECT_EQ(turner->pending, 0);
    EXPECT_NEAR(rings::AngleBetween(MazeAngle(), start + 30 * c.perFrame), 0, 1e-2)
        << "the release frame does not turn";
  }
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(game->dir, -1);

  // Held on anything that is not a control (the maze, the hint, empty space): nothing.
  for (Vec2 p : {kCentre, test::CentreOf(Find("Controls/MazeHint")), Vec2{540, 100}}) {
    const float start = MazeAngle();
    Press(p);
    for (int i = 0; i < 10; ++i)
      Frame();
    Release(p);
    EXPECT_FLOAT_EQ(MazeAngle(), start);
  }
  EXPECT_EQ(Clicks(), 2) << "no sound off the controls";

  // The Left control laid over the Right one: the first hit decides. Two frames held ask for a
  // step and a part of one: the part is let go with the control.
  SceneObject* cover = Find("Controls/Right")->CreateChild("Cover");
  cover->AddComponent<RectTransform>()->Stretch();
  cover->AddComponent<Image>()->color = Color::Clear();
  game->LeftControl = cover;
  const float start = MazeAngle();
  Press(right);
  Frame();
  Release(right);
  Frame();
  Frame();
  EXPECT_NEAR(rings::AngleBetween(MazeAngle(), start + step), 0, 1e-3) << "one step, anticlockwise";
  EXPECT_EQ(turner->pending, 0);
  EXPECT_EQ(game->dir, 1);
}

// The maze's angle after every physics step's turn (on an object after the game's, so its step
// comes after the maze's turner's).
class StepAngles : public Component {
 public:
  const SceneObject* maze = nullptr;
  std::vector<float> angles;
  void FixedUpdate() override { angles.push_back(maze->GetTransform().EulerAngles().z); }
  const char* TypeName() const override { return "StepAngles"; }
};

TEST_F(LabyrinthTest, AHeldTurnTurnsTheSameAmountEveryStepWhateverTheFramesLast) {
  OpenMaze();
  auto* record = shell->scene->CreateObject("StepAngles")->AddComponent<StepAngles>();
  record->maze = game->RotaterObj.Get();
  const float step = game->Speed * Time::FixedDeltaTime();
  const Vec2 left = test::CentreOf(Find("Controls/Left"));
  // Frames of a steady 60 a second, then of a phone's uneven clock (8 to 40 ms).
  const double uneven[] = {0.008, 0.033, 0.016, 0.04, 0.011, 0.025, 0.019, 0.03};
  for (bool steady : {true, false}) {
    SCOPED_TRACE(steady ? "steady frames" : "uneven frames");
    record->angles.clear();
    Press(left);
    for (int i = 0; i < 120; ++i)
      Frame(steady ? 1.0 / 60 : uneven[i % 8]);
    Release(left);
    for (int i = 0; i < 10; ++i)
      Frame();
    ASSERT_GT(record->angles.size(), 60u);
    int turning = 0;
    for (size_t i = 1; i < record->angles.size(); ++i) {
      const float turned = rings::AngleBetween(record->angles[i], record->angles[i - 1]);
      if (turned < 1e-4f)
        continue;  // before the first step's worth was held, or after the hold's last
      ++turning;
      ASSERT_NEAR(turned, step, 1e-3) << "step " << i;
    }
    EXPECT_GT(turning, 60);
    EXPECT_EQ(game->turner->pending, 0);
  }
}

// Once a quarter turn stops, the ball keeps only its motion relative to the maze. Kept at the
// walls' speed, the ball this turn sends along a corridor ran on 4.25 cells over the level floor;
// rolling as gravity says it goes 2.5 (what it gathered rolling downhill during the turn).
TEST_F(LabyrinthTest, WhenATurnStopsTheBallRollsAsGravitySaysAndIsNotFlung) {
  OpenMaze();
  SceneObject* ball = Find("LabyrinthGame/Ball");
  SceneObject* maze = game->RotaterObj.Get();
  const Vec2 left = test::CentreOf(Find("Controls/Left"));
  Press(left);  // the first hold lets the ball roll
  Release(left);
  // Upside down, the ball resting in the cell the search found flung farthest.
  maze->GetTransform().SetLocalEulerAngles({0, 0, 180});
  const MazeLayout layout = LoadMazes(MazesFolder())[0];
  const Vec2 cell = layout.CellCentre({6, 7});
  ball->GetTransform().SetPosition(maze->GetTransform().TransformPoint({cell.x, cell.y, 0}));
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  for (int i = 0; i < 120; ++i)
    Frame();
  Press(left);
  for (int i = 1; i < 90; ++i)
    Frame();
  Release(left);
  const Vec3 released = ball->GetTransform().Position();
  float side = 0, climb = 0;
  for (int i = 0; i < 180 && ball->ActiveSelf(); ++i) {
    Frame();
    side = std::max(side, std::fabs(ball->GetTransform().Position().x - released.x));
    climb = std::max(climb, ball->GetTransform().Position().y - released.y);
  }
  EXPECT_NEAR(rings::AngleBetween(maze->GetTransform().EulerAngles().z, 270), 0, 1e-2);
  EXPECT_LT(side, 3.0f) << "cells along the level floor after the stop";
  EXPECT_LT(climb, 0.2f) << "cells up after the stop";
}

// How far the ball as drawn reaches into the walls as drawn: both at the poses the frame's picture
// draws them at. Negative when it is clear of every wall.
float DrawnOverlap(Scene& scene, const SceneObject& ball, const SceneObject& maze) {
  const DrawnPoses drawn(scene);
  float overlap = -1;
  for (const auto& child : maze.Children()) {
    const auto* box = child->GetComponent<BoxCollider2D>();
    if (!box || box->isTrigger)
      continue;
    const Vec2 p = child->GetTransform().InverseTransformPoint(ball.GetTransform().Position()).XY();
    const Vec2 out{std::max(std::fabs(p.x) - box->size.x / 2, 0.0f),
                   std::max(std::fabs(p.y) - box->size.y / 2, 0.0f)};
    overlap = std::max(overlap, maze::kBallRadius - out.Length());
  }
  return overlap;
}

float DrawnAngle(Scene& scene, const SceneObject& maze) {
  const DrawnPoses drawn(scene);
  return maze.GetTransform().EulerAngles().z;
}

TEST_F(LabyrinthTest, EveryFrameDrawsTheBallClearOfTheWallsWhileTheMazeTurns) {
  OpenMaze();
  Scene& scene = *shell->scene;
  SceneObject* ball = Find("LabyrinthGame/Ball");
  SceneObject* maze = game->RotaterObj.Get();
  const Vec2 left = test::CentreOf(Find("Controls/Left"));
  const Vec2 right = test::CentreOf(Find("Controls/Right"));
  // Quarter turns each way and half turns, the ball rolling and resting against walls on the
  // way; frames of 1/60 s meet the physics steps of 1/50 s in every phase.
  float worst = -1;
  int worstFrame = -1, frame = 0;
  // While a control is held the maze is drawn turned on from the last frame on every frame,
  // though the steps that turn it come five to six frames.
  int heldFrames = 0, standingFrames = 0;
  float least = 1e9f, most = 0;
  for (auto [at, frames] : {std::pair{left, 90}, {right, 180}, {left, 135}, {right, 45}}) {
    Press(at);
    float lastAngle = DrawnAngle(scene, *maze);
    for (int i = 0; i < frames + 60; ++i, ++frame) {
      if (i == frames)
        Release(at);
      else
        Frame();
      if (const float o = DrawnOverlap(scene, *ball, *maze); o > worst) {
        worst = o;
        worstFrame = frame;
      }
      const float angle = DrawnAngle(scene, *maze);
      if (i >= 2 && i < frames) {  // the press's turn is drawn from the second frame on
        ++heldFrames;
        const float turned = std::fabs(rings::AngleBetween(lastAngle, angle));
        standingFrames += turned < 1e-4f;
        least = std::min(least, turned);
        most = std::max(most, turned);
      }
      lastAngle = angle;
    }
  }
  // Box2D lets resting contacts sink by a hair (its linear slop, 0.005).
  EXPECT_LT(worst, 0.01f) << "frame " << worstFrame;
  EXPECT_GT(worst, -0.01f) << "the ball never met a wall";
  EXPECT_TRUE(ball->ActiveSelf());
  EXPECT_EQ(standingFrames, 0) << "of " << heldFrames << " frames with a control held";
  // A step takes at most its share of the turning speed, even after a frame without a step, so
  // the maze is drawn turning at an even speed while a control is held; only a hold's first
  // steps, before a frame without a step has put a little aside, take a frame's share (5/6).
  const float perFrame = game->Speed / 60;
  EXPECT_GT(least, perFrame * 0.8f);
  EXPECT_LT(most, perFrame * 1.05f) << "a step took two frames' turn";
}

TEST_F(LabyrinthTest, TheExitCountsOneWinAndHidesTheBall) {
  OpenMaze();
  SceneObject* ball = Find("LabyrinthGame/Ball");
  auto* behaviour = ball->GetComponent<BallBehaviour>();
  Collider2D* exit = Find("Maze/Exit")->GetComponent<Collider2D>();
  Collider2D* wall = Find("Maze/Wall0")->GetComponent<Collider2D>();
  behaviour->OnTriggerEnter2D(wall);
  EXPECT_TRUE(ball->ActiveSelf()) << "a wall is not the exit";
  behaviour->OnTriggerEnter2D(exit);
  EXPECT_FALSE(ball->ActiveSelf());
  behaviour->OnTriggerEnter2D(exit);  // a second contact
  Frame();
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());

  // The run is over: the controls no longer turn the maze.
  const float start = MazeAngle();
  Press(test::CentreOf(Find("Controls/Left")));
  Frame();
  Release(test::CentreOf(Find("Controls/Left")));
  EXPECT_FLOAT_EQ(MazeAngle(), start);
}

TEST_F(LabyrinthTest, ABallReachingTheExitAfterTimeIsUpCountsNothing) {
  OpenMaze();
  shell->gc->OnFail();  // the countdown ran out
  SceneObject* ball = Find("LabyrinthGame/Ball");
  ball->GetComponent<BallBehaviour>()->OnTriggerEnter2D(
      Find("Maze/Exit")->GetComponent<Collider2D>());
  Frame();
  EXPECT_TRUE(ball->ActiveSelf());
  EXPECT_EQ(Counts().relaxCount, 0);
  EXPECT_EQ(shell->save->PlayCount(), 0);
  EXPECT_TRUE(shell->failCanvas->ActiveSelf());
  EXPECT_FALSE(shell->winCanvas->ActiveSelf());
}

TEST_F(LabyrinthTest, TheTouchDotsOrbitTheRingsAndTurnBackOnEveryPress) {
  auto* orbit = Find("LabyrinthCanvas/Rings")->GetComponent<CircleController>();
  ASSERT_NE(orbit, nullptr);
  SceneObject* dot = orbit->Pointer1.Get();
  auto angleOf = [&] { return rings::AngleOf(test::CentreOf(dot) - kCentre); };
  const float radius = (test::CentreOf(dot) - kCentre).Length();
  const float a0 = angleOf();
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_NEAR(rings::AngleBetween(angleOf(), a0 + orbit->Speed * 0.5f), 0, 0.1);
  EXPECT_NEAR((test::CentreOf(dot) - kCentre).Length(), radius, 0.1);
  Tap(kCentre + Vec2{0, 700});  // a press reverses
  EXPECT_EQ(orbit->dir, -1);
  const float a1 = angleOf();
  for (int i = 0; i < 30; ++i)
    Frame();
  EXPECT_NEAR(rings::AngleBetween(angleOf(), a1 - orbit->Speed * 0.5f), 0, 0.1);
}

}  // namespace
}  // namespace tb
