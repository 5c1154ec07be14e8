// Labirynth: the ring puzzle's drags and alignment test, then the maze turned by held controls.
#include "games/labyrinth/labirynth.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "games/labyrinth/maze_turner.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

namespace {

bool IsUnder(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->Parent())
    if (o == root)
      return true;
  return false;
}

}  // namespace

bool Labirynth::HasAllRings() const {
  if (Circles.size() != rings::kRingCount)
    return false;
  for (int i = 0; i < rings::kRingCount; ++i)
    if (!Circles[static_cast<size_t>(i)].IsAlive() || !(ringRadii[static_cast<size_t>(i)] > 0))
      return false;
  return true;
}

SceneObject* Labirynth::Ring(int index) const {
  if (index < 0 || index >= static_cast<int>(Circles.size()))
    return nullptr;
  return Circles[static_cast<size_t>(index)].Get();
}

Vec2 Labirynth::RingPosition(int index) const {
  SceneObject* o = Ring(index);
  if (!o)
    return {};
  if (auto* rt = o->GetComponent<RectTransform>())
    return rt->WorldPosition();
  return o->GetTransform().Position().XY();
}

float Labirynth::RingAngle(int index) const {
  SceneObject* o = Ring(index);
  return o ? o->GetTransform().EulerAngles().z : 0.0f;
}

void Labirynth::SetRingAngle(int index, float degrees) {
  if (SceneObject* o = Ring(index))
    o->GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

void Labirynth::ScaleRadii() {
  // The rings' drawn scale: the canvas's, and that of whatever fits the rings into their area.
  float scale = gr.IsAlive() ? gr->ScaleFactor() : 1.0f;
  if (SceneObject* outer = Ring(rings::kRingCount - 1)) {
    if (auto* rt = outer->GetComponent<RectTransform>()) {
      Vec2 corners[4];
      rt->ScreenCorners(corners);
      const float drawn = (corners[1] - corners[0]).Length();  // an edge: the ring's diameter
      const float authored = 2 * ringRadii[rings::kRingCount - 1];
      if (drawn > 0 && authored > 0)
        scale = drawn / authored;
    }
  }
  for (size_t i = 0; i < distances.size(); ++i)
    distances[i] = ringRadii[i] * scale;
}

void Labirynth::Start() {
  gameState = GameStateEnum::Puzzle;
  offsetArray = {};
  distances = {};
  if (!HasAllRings())
    return;  // content without four rings and their radii: no ring is ever grabbed
  ScaleRadii();
  for (int i = 0; i < rings::kRingCount; ++i)
    SetRingAngle(i, static_cast<float>(Random::Global().Range(0, rings::kStartAngleEnd)));
}

void Labirynth::Hold(int direction) {
  if (MazeTurner* t = turner.Get()) {
    t->speed = Speed;
    t->holding = direction;
  }
}

void Labirynth::Update() {
  Hold(0);  // the maze turns only in a frame that finds a control held
  // Once the run has its result the win or fail screen is up: the pointer is theirs. So it is
  // while a card covers the game or the app is away.
  if (GameController* gc = GameController::Instance(); gc && (gc->RunIsOver() || gc->InputPaused()))
    return;
  if (gameState == GameStateEnum::Labirynth)
    LabirynthInputs();
  else if (gameState == GameStateEnum::Puzzle)
    PuzzleInputs();
}

void Labirynth::PlayClickOnce() {
  if (soundPlayed)
    return;
  AudioController* audio = AudioController::Instance();
  if (!audio)
    return;
  soundPlayed = true;
  audio->TriggerSfx(clickAudio, 1, false);
}

void Labirynth::PuzzleInputs() {
  if (!HasAllRings())
    return;
  const Vec2 pointer = Input::PointerPosition();
  if (Input::GetPointerDown()) {
    ScaleRadii();
    // From the rings' drawn centre, wherever the layout puts them.
    const int i = rings::RingAtDistance((pointer - RingPosition(0)).Length(), distances);
    if (i >= 0) {
      currentCircleIndex = i;
      for (int j = 0; j < rings::kRingCount; ++j)
        offsetArray[static_cast<size_t>(j)] = rings::AngleOf(Ring(j)->GetTransform().Right()) -
                                              rings::AngleOf(pointer - RingPosition(j));
      if (i == 0) {
        prevStartAngle = Ring(1)->GetTransform().EulerAngles();
      } else {
        if (i + 1 < rings::kRingCount)
          prevStartAngle = Ring(i + 1)->GetTransform().EulerAngles();
        prevStartAngle2 = Ring(i - 1)->GetTransform().EulerAngles();
      }
    }
  }

  if (Input::GetPointer() && currentCircleIndex >= 0) {
    PlayClickOnce();
    const int c = currentCircleIndex;
    auto a = [&](int j) { return rings::AngleOf(pointer - RingPosition(j)); };
    auto off = [&](int j) { return offsetArray[static_cast<size_t>(j)]; };
    SetRingAngle(c, a(c) + off(c));
    if (c - 1 >= 0)
      SetRingAngle(c - 1, 2 * prevStartAngle2.z - (a(c - 1) + off(c - 1)));
    if (c + 1 < rings::kRingCount)
      SetRingAngle(c + 1, 2 * prevStartAngle.z - (a(c + 1) + off(c + 1)));
  }

  if (Input::GetPointerUp()) {
    soundPlayed = false;
    currentCircleIndex = -1;
    offsetArray = {};
    rings::RingAngles angles{};
    for (int i = 0; i < rings::kRingCount; ++i)
      angles[static_cast<size_t>(i)] = RingAngle(i);
    if (rings::RingsAligned(angles, angleFilter))
      OnRingsAligned();
  }
}

void Labirynth::OnRingsAligned() {
  // The maze opens level, whichever way the lined-up rings face: a maze turned by the rings'
  // angle looked tipped for no reason, and sent the ball rolling before any hold.
  if (SceneObject* maze = RotaterObj.Get())
    maze->GetTransform().SetLocalEulerAngles({0, 0, 0});
  gameState = GameStateEnum::Labirynth;
  for (const auto& o : LabirynthObjs)
    if (SceneObject* obj = o.Get())
      obj->SetActive(true);
  for (const auto& o : CircleObjs)
    if (SceneObject* obj = o.Get())
      obj->SetActive(false);
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(stageAudio, 1, false);
}

int Labirynth::ControlUnderPointer() const {
  Scene* scene = GetScene();
  if (!scene)
    return 0;
  const SceneObject* layer = gr.IsAlive() ? gr->GameObject() : nullptr;
  for (const UiHit& hit : UiRaycastAll(*scene, Input::PointerPosition())) {
    if (!hit.object || (layer && !IsUnder(hit.object, layer)))
      continue;  // another layer's element
    if (hit.object == RightControl.Get())
      return -1;
    if (hit.object == LeftControl.Get())
      return 1;
  }
  return 0;
}

void Labirynth::LabirynthInputs() {
  if (Input::GetPointer()) {
    if (const int chosen = ControlUnderPointer(); chosen != 0) {
      PlayClickOnce();
      dir = chosen;
      Hold(dir);
    }
  }
  if (Input::GetPointerUp())
    soundPlayed = false;
}

void Labirynth::DescribeState(nlohmann::ordered_json& out) const {
  out["gameState"] = static_cast<int>(gameState);
  out["currentCircleIndex"] = currentCircleIndex;
  out["dir"] = dir;
  out["soundPlayed"] = soundPlayed;
  out["Speed"] = Speed;
  out["angleFilter"] = angleFilter;
  nlohmann::ordered_json radii = nlohmann::ordered_json::array();
  nlohmann::ordered_json angles = nlohmann::ordered_json::array();
  for (int i = 0; i < rings::kRingCount; ++i) {
    radii.push_back(distances[static_cast<size_t>(i)]);
    angles.push_back(RingAngle(i));
  }
  out["distances"] = std::move(radii);
  out["ringAngles"] = std::move(angles);
  if (const SceneObject* maze = RotaterObj.Get())
    out["mazeAngle"] = maze->GetTransform().EulerAngles().z;
}

}  // namespace tb
