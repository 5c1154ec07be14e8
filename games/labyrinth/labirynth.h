// Labirynth: the labyrinth game's controller. First the ring puzzle: a drag turns the grabbed ring
// with the pointer and its two neighbours the other way; a release with every ring lined up with
// the innermost one opens the maze, level. Then the maze: holding a "Left" or "Right" control
// turns it (through its MazeTurner), and the ball rolls under gravity towards the exit.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "games/labyrinth/ring_rules.h"

namespace tb {

class AudioClip;
class Canvas;
class MazeTurner;
class SceneObject;

class Labirynth : public Component {
 public:
  enum class GameStateEnum { NoN = 0, Puzzle = 1, Labirynth = 2 };

  // Authored.
  Ref<Canvas> gr;                 // the UI layer whose ray cast finds the maze controls
  Ref<SceneObject> LeftControl;   // held, turns the maze counter-clockwise
  Ref<SceneObject> RightControl;  // held, turns the maze clockwise
  Ref<SceneObject> RotaterObj;    // the maze body turned in the maze phase
  std::vector<Ref<SceneObject>> LabirynthObjs;  // shown when the rings line up
  std::vector<Ref<SceneObject>> CircleObjs;     // hidden when the rings line up
  float Speed = 1;                              // maze turning, degrees per second
  float angleFilter = rings::kAlignTolerance;   // ring alignment tolerance, degrees (inclusive)
  std::vector<Ref<SceneObject>> Circles;        // the four rings, innermost first, one centre
  std::vector<Ref<SceneObject>> Distances;      // one rim mark per ring, on its outer edge
  std::array<float, rings::kRingCount> ringRadii{};  // each ring's outer radius, canvas units
  Ref<MazeTurner> turner;                            // turns RotaterObj while a control is held
  std::shared_ptr<AudioClip> clickAudio;             // once per hold that grabs a ring or a control
  std::shared_ptr<AudioClip> stageAudio;             // when the rings line up

  // Run time.
  int dir = 1;  // +1 counter-clockwise, -1 clockwise
  GameStateEnum gameState = GameStateEnum::NoN;
  // Each ring's outer radius in screen pixels: ringRadii at the rings' drawn scale, taken at setup
  // and again at every press, so a resized or turned screen keeps the bands where they are drawn.
  std::array<float, rings::kRingCount> distances{};
  int currentCircleIndex = -1;
  std::array<float, rings::kRingCount> offsetArray{};  // grab offsets, degrees
  Vec3 prevStartAngle;   // the ring just outside the grabbed one, at the press
  Vec3 prevStartAngle2;  // the ring just inside the grabbed one, at the press
  bool soundPlayed = false;

  // Setup before the first frame: every ring turned to a random whole degree.
  void Start() override;
  void Update() override;

  // The ring's orientation (degrees, [0, 360)); 0 for a missing ring.
  float RingAngle(int index) const;

  const char* TypeName() const override { return "Labirynth"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void PuzzleInputs();
  void LabirynthInputs();
  void OnRingsAligned();
  // The direction the first control under the pointer chooses: +1 LeftControl, -1 RightControl,
  // 0 none.
  int ControlUnderPointer() const;
  void Hold(int direction);
  void PlayClickOnce();
  bool HasAllRings() const;
  void ScaleRadii();
  SceneObject* Ring(int index) const;
  Vec2 RingPosition(int index) const;
  void SetRingAngle(int index, float degrees);
};

}  // namespace tb
