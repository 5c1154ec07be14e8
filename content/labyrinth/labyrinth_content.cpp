// Builds and registers the labyrinth's templates: four rings whose green
// path joins only when they are lined up, two orbiting touch dots as a cue, then the maze on its
// turntable in the world with the ball, the exit flag and two large turning controls.
#include "content/labyrinth/labyrinth_content.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/kit/game_area_camera.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/labyrinth/exit_pointer.h"
#include "content/labyrinth/maze_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/motion/interpolated_motion.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/sprite_renderer.h"
#include "games/common/hint_line_place.h"
#include "games/labyrinth/ball_start.h"
#include "games/labyrinth/circle_controller.h"
#include "games/labyrinth/labirynth.h"
#include "games/labyrinth/labyrinth_hint.h"
#include "games/labyrinth/maze_body.h"
#include "games/labyrinth/maze_turner.h"
#include "games/labyrinth/ring_alignment_cue.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// Outer radius of each ring, innermost first (reference pixels): the centre disc and three bands
// of 120, wide enough for a thumb.
constexpr float kRingRadius[rings::kRingCount] = {60, 180, 300, 420};
constexpr float kPointerOrbit = 462;  // the touch dots circle just outside the rings
constexpr float kPointerSize = 96;    // the drag cue at its drawn size, big enough to read
constexpr float kPointerSpeed = 40;   // degrees per second
constexpr Vec2 kMarkSize{64, 64};
// Each rim mark's picture: a wedge from the rim in across its ring's band (on the centre disc, in
// to the ball), so marks lined up make one spoke from the centre out.
constexpr float kWedgeHeight = 72;
constexpr float kCentreWedgeEnd = 30;  // the ball's rim on the centre disc

// The maze controls: two large buttons at the bottom corners, the hint above them.
constexpr Vec2 kControlSize{420, 240};
constexpr float kControlX = 540 - kEdge - kControlSize.x / 2;
constexpr float kHintHeight = 100;
constexpr float kHintBottom = kEdge + kControlSize.y + 24;
constexpr float kBottomStrip = kHintBottom + kHintHeight + 16;

// The maze is shown at least this big: the ball 26 px across on every phone. A big maze on a
// small screen is then more than the screen holds, and the view follows the ball.
constexpr float kBallOnScreen = 26;
// From the screen's top to the maze's room in portrait: the title, the maze's name and the level
// caption stay clear of it.
constexpr float kMazeTop = kTopBar + 160 + kLevelCaptionHeight + 16;

const Color kWallColor = Color::Hex("#5B6B94");
const Color kFloorColor = Color::Hex("#141A28");

SceneObject* MakeControl(SceneObject* parent, const std::string& name, const std::string& icon,
                         float x, Color accent) {
  Button* b = MakeButton(parent, name, "", kBottom, {x, kEdge}, kControlSize, accent);
  SceneObject* o = b->GameObject();
  o->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  o->SetTag(name);  // "Left" or "Right", as the controls are known
  SceneObject* iconObj = MakeRect(o, "Icon", kCenter, {0, 8}, {170, 170});
  AddImage(iconObj, icon);
  return o;
}

// Screen-coloured bands over the world around the camera's free band, under everything else on
// the canvas: a maze bigger than the band stays inside it.
void MaskAroundBand(SceneObject* canvas, const GameAreaCamera& camera) {
  const GameAreaCamera::Strips portrait{camera.topReserved, camera.bottomReserved,
                                        camera.sideReserved, camera.sideReserved};
  const GameAreaCamera::Strips& landscape = camera.landscape;
  struct Side {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot;
    float GameAreaCamera::Strips::*strip;
    bool across;  // a band along the top or the bottom
  } sides[] = {
      {"MaskTop", {0, 1}, {1, 1}, {0.5f, 1}, &GameAreaCamera::Strips::top, true},
      {"MaskBottom", {0, 0}, {1, 0}, {0.5f, 0}, &GameAreaCamera::Strips::bottom, true},
      {"MaskLeft", {0, 0}, {0, 1}, {0, 0.5f}, &GameAreaCamera::Strips::left, false},
      {"MaskRight", {1, 0}, {1, 1}, {1, 0.5f}, &GameAreaCamera::Strips::right, false},
  };
  for (const Side& side : sides) {
    SceneObject* o = canvas->CreateChild(side.name);
    auto place = [&](const GameAreaCamera::Strips& s) {
      Placement p;
      p.anchorMin = side.anchorMin;
      p.anchorMax = side.anchorMax;
      p.pivot = side.pivot;
      const float thick = s.*side.strip;
      p.size = side.across ? Vec2{0, thick} : Vec2{thick, 0};
      return p;
    };
    o->AddComponent<RectTransform>();
    PlaceByShape(o, place(portrait), place(landscape));
    AddImage(o, "", kBackground);
  }
}

// The world part: the turntable disc, floor, walls and exit under the maze's body.
SceneObject* BuildMaze(SceneObject* root, const MazeLayout& layout, float discSize, Color accent,
                       SceneObject** exitOut) {
  SceneObject* maze = root->CreateChild("Maze");
  auto* disc = maze->CreateChild("Turntable")->AddComponent<SpriteRenderer>();
  disc->sprite = "labyrinth_disc";
  disc->size = {discSize, discSize};
  disc->sortingOrder = 0;
  auto* floor = maze->CreateChild("Floor")->AddComponent<SpriteRenderer>();
  floor->color = kFloorColor;
  const float inner = static_cast<float>(layout.size) - 1.6f;  // under the walls' inner faces
  floor->size = {inner, inner};
  floor->sortingOrder = 1;
  const std::vector<maze::WallRect> rects = maze::WallRects(layout);
  const maze::MazeBody body = maze::BuildMazeBody(maze, layout);
  for (size_t k = 0; k < body.walls.size(); ++k) {
    auto* r = body.walls[k]->AddComponent<SpriteRenderer>();
    r->color = kWallColor;
    r->size = rects[k].size + Vec2{0.04f, 0.04f};  // a hair over, so no seam shows when turned
    r->sortingOrder = 2;
  }
  SceneObject* exit = body.exit;
  auto* glow = exit->CreateChild("Glow")->AddComponent<SpriteRenderer>();
  glow->sprite = "glow";
  glow->color = {accent.r, accent.g, accent.b, 0.8f};
  glow->size = {1.3f, 1.3f};
  glow->sortingOrder = 3;
  // The flag in its own colours: a light frame round a pale green and dark chequer reads on the
  // dark floor and on the glow.
  auto* flag = exit->CreateChild("Flag")->AddComponent<SpriteRenderer>();
  flag->sprite = "labyrinth_flag";
  flag->size = {0.8f, 0.8f};
  flag->sortingOrder = 4;
  *exitOut = exit;
  return maze;
}

std::shared_ptr<SceneObject> BuildLabyrinth(const MazeLayout& layout) {
  const Color accent = AccentFor(static_cast<int>(GameType::Labyrinth));
  auto root = SceneObject::Create(layout.name);
  auto* game = root->AddComponent<Labirynth>();
  game->Speed = maze::kTurnSpeed;
  game->angleFilter = rings::kAlignTolerance;
  game->clickAudio = AudioClip::Load("click");
  game->stageAudio = AudioClip::Load("stage");

  // ---- screen space --------------------------------------------------------------------------
  auto canvasOwner = MakeShapedCanvas("LabyrinthCanvas", 10);
  SceneObject* canvas = root->AddChild(canvasOwner);
  game->gr = canvas->GetComponent<Canvas>();
  // The maze turns, so the camera frames the circle it sweeps, and no smaller than the ball's
  // floor: then it follows the ball.
  const float disc = static_cast<float>(layout.size) * std::sqrt(2.0f) + 0.4f;
  GameAreaCamera* camera = AddGameAreaCamera(root.get(), {0, 0}, {disc, disc}, kBottomStrip);
  camera->topReserved = kMazeTop;
  camera->minPixelsPerUnit = kBallOnScreen / (2 * maze::kBallRadius);
  MaskAroundBand(canvas, *camera);
  SceneObject* title = MakeRect(canvas, "Title", kTop, {0, -kTopBar - 40}, {900, 90});
  AddText(title, Tr("game.Labyrinth.title"), kTitleSize, accent, true);
  SceneObject* subtitle = MakeRect(canvas, "MazeName", kTop, {0, -kTopBar - 130}, {900, 60});
  AddText(subtitle, Strings().GetOr("level.labyrinth." + layout.title, layout.title), kBodySize,
          kTextSecondary);
  PlaceGameTitle(title, 90);
  PlaceInSideColumn(subtitle, 100, 60);
  MakeLevelCaption(canvas, kTop, {0, -(kTopBar + 160)}, 160);

  // The rings, drawn outermost first so the inner marks lie on top, around ring 0's centre:
  // presses are measured from there.
  SceneObject* ringSet = MakeRect(canvas, "Rings", kCenter, {0, 0}, {1000, 1000});
  SceneObject* ringObjs[rings::kRingCount] = {};
  SceneObject* rimMarks[rings::kRingCount] = {};
  Image* marks[rings::kRingCount] = {};
  for (int i = rings::kRingCount - 1; i >= 0; --i) {
    const float r = kRingRadius[i];
    SceneObject* ring =
        MakeRect(ringSet, "Ring" + std::to_string(i), kCenter, {0, 0}, {2 * r, 2 * r});
    AddImage(ring, "labyrinth_ring_" + std::to_string(i));
    // The rim mark on the ring's outer edge, along its right axis; its wedge reaches inwards
    // from there.
    SceneObject* mark = MakeRect(ring, "RimMark", kCenter, {r, 0}, kMarkSize);
    const float length = r - (i == 0 ? kCentreWedgeEnd : kRingRadius[i - 1]);
    SceneObject* wedge = MakeRect(mark, "Wedge", kCenter, {-length / 2, 0}, {length, kWedgeHeight});
    marks[i] = AddImage(wedge, "ring_mark");
    rimMarks[i] = mark;
    ringObjs[i] = ring;
  }
  for (int i = 0; i < rings::kRingCount; ++i) {
    game->Circles.emplace_back(ringObjs[i]);
    game->Distances.emplace_back(rimMarks[i]);
    game->ringRadii[static_cast<size_t>(i)] = kRingRadius[i];
  }
  auto* cue = ringSet->AddComponent<RingAlignmentCue>();
  cue->game = game;
  for (Image* m : marks)
    cue->marks.emplace_back(m);
  cue->normalSprite = "ring_mark";
  cue->litSprite = "ring_mark_lit";
  cue->litColor = accent;

  // Two drag cues orbit the rings: a fingertip under a two-way arrow round the rings, "drag a
  // ring round", as the how-to card says. The picture's arrow bends round the rings from the
  // first cue's place, so the second one is turned half round to bend the same way.
  auto* orbit = ringSet->AddComponent<CircleController>();
  orbit->Pivot = ringSet;
  orbit->Speed = kPointerSpeed;
  const float diag = kPointerOrbit / std::sqrt(2.0f);
  SceneObject* p1 =
      MakeRect(ringSet, "Pointer1", kCenter, {diag, diag}, {kPointerSize, kPointerSize});
  AddImage(p1, "touch_dot");
  SceneObject* p2 =
      MakeRect(ringSet, "Pointer2", kCenter, {-diag, -diag}, {kPointerSize, kPointerSize});
  AddImage(p2, "touch_dot");
  p2->GetTransform().SetLocalEulerAngles({0, 0, 180});
  orbit->Pointer1 = p1;
  orbit->Pointer2 = p2;

  SceneObject* ringHint = MakeRect(canvas, "RingHint", kBottom, {0, kEdge + 40}, {984, 160});
  ringHint->AddComponent<HintLinePlace>();
  ringHint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(ringHint, Tr("labyrinth.ringHint"), kBodySize, kTextSecondary);
  PlaceGameHint(ringHint, 300, 190 + kLevelCaptionHeight);
  // Presses are measured from where the rings are drawn, so in landscape they fill the area
  // beside the side column.
  FitToParent* ringsFit = FitIntoParent(ringSet, {1000, 1000});
  ringsFit->maxScale = 1;
  ringsFit->landscapeDiffers = true;
  ringsFit->landscape = {{0, 0}, {1000, 1000}, kSideColumnRight, kEdge, kEdge, kUnderBar};
  game->CircleObjs = {ringSet, ringHint};

  SceneObject* controls = MakeStretched(canvas, "Controls");
  game->LeftControl = MakeControl(controls, "Left", "turn_left", -kControlX, accent);
  SceneObject* left = game->LeftControl.Get();
  game->RightControl = MakeControl(controls, "Right", "turn_right", kControlX, accent);
  SceneObject* right = game->RightControl.Get();
  // In landscape both stand at the foot of the side column, under the thumbs.
  const Vec2 sideControl{std::min(kControlSize.x, kSideColumn / 2 - 20), kControlSize.y};
  PlaceByShape(left, Placement::At(kBottom, {-kControlX, kEdge}, kControlSize, {0.5f, 0}),
               Placement::At({0, 0}, {kEdge, kEdge}, sideControl, {0, 0}));
  PlaceByShape(
      right, Placement::At(kBottom, {kControlX, kEdge}, kControlSize, {0.5f, 0}),
      Placement::At({0, 0}, {kEdge + kSideColumn - sideControl.x, kEdge}, sideControl, {0, 0}));
  SceneObject* mazeHint =
      MakeRect(controls, "MazeHint", kBottom, {0, kHintBottom}, {984, kHintHeight});
  mazeHint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  mazeHint->AddComponent<HintLinePlace>();
  AddText(mazeHint, Tr("labyrinth.mazeHint"), kBodySize, kTextSecondary);
  PlaceGameHint(mazeHint, 200, 190 + kLevelCaptionHeight);
  // Where the view follows the ball, a flag at the room's edge points the way to an exit out of
  // sight.
  auto* pointer = MakeStretched(controls, "ExitPointer")->AddComponent<ExitPointer>();
  SceneObject* pointerFlag = MakeRect(pointer->GameObject(), "Flag", kCenter, {0, 0}, {110, 110});
  // A badge, not a flag on the floor: the accent disc with the flag cut out in the screen colour.
  AddImage(pointerFlag, "mark_disc", accent);
  AddImage(MakeRect(pointerFlag, "Icon", kCenter, {4, 2}, {76, 76}), "marker_end", kBackground);
  pointerFlag->SetActive(false);
  pointer->look = pointerFlag;
  pointer->framing = camera;
  controls->SetActive(false);

  // ---- the world -----------------------------------------------------------------------------
  SceneObject* exit = nullptr;
  SceneObject* maze = BuildMaze(root.get(), layout, disc, accent, &exit);
  maze->SetActive(false);
  game->RotaterObj = maze;
  auto* turner = maze->AddComponent<MazeTurner>();
  turner->speed = game->Speed;
  game->turner = turner;
  // Maze and ball move only in physics steps: both drawn between their last two, from one moment.
  maze->AddComponent<InterpolatedMotion>();

  SceneObject* ball = root->CreateChild("Ball");
  maze::MakeBall(ball);
  ball->AddComponent<InterpolatedMotion>();
  auto* look = ball->AddComponent<SpriteRenderer>();
  look->sprite = "labyrinth_ball";
  look->size = {2 * maze::kBallRadius, 2 * maze::kBallRadius};
  look->sortingOrder = 5;
  turner->ball = ball;
  camera->follow = ball;
  camera->keepWithin = maze;
  pointer->exit = exit;
  camera->keepWithinSize = {static_cast<float>(layout.size), static_cast<float>(layout.size)};
  auto* start = ball->AddComponent<BallStart>();
  start->maze = maze;
  start->localStart = layout.CellCentre(layout.start);
  ball->SetActive(false);
  // The maze first, so it has its turn when the ball takes its place in it.
  game->LabirynthObjs = {maze, ball, controls};
  auto* hint = root->AddComponent<LabyrinthHint>();
  hint->game = game;
  hint->layout = layout;
  hint->ball = ball;
  return root;
}

}  // namespace

void RegisterLabyrinthTemplates(Scene& scene) {
  // One level a template: a template plays the first level of its band.
  kit::RegisterLevelTemplates(
      scene, GameType::Labyrinth, ReadMazes(MazesFolder()),
      [](const std::string&, const auto& levels, size_t) { return BuildLabyrinth(levels.front()); },
      kit::BandPlay::FirstLevel);
}

}  // namespace tb
