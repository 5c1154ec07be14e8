// Labirynth: the labyrinth game's controller. First the ring puzzle: a drag turns the grabbed ring
// with the pointer and its two neighbours the other way; a release with every ring lined up with
// the innermost one opens the maze. Then the maze: holding a "Left" or "Right" control turns it,
// and the ball rolls under gravity towards the exit.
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
class SceneObject;

class Labirynth : public Component {
 public:
  enum class GameStateEnum { NoN = 0, Puzzle = 1, Labirynth = 2 };

  // Authored.
  Ref<Canvas> gr;               // the UI layer whose ray cast finds the maze controls
  Ref<SceneObject> RotaterObj;  // the maze body turned in the maze phase
  std::vector<Ref<SceneObject>> LabirynthObjs;  // shown when the rings line up
  std::vector<Ref<SceneObject>> CircleObjs;     // hidden when the rings line up
  float Speed = 1;                              // maze turning, degrees per second
  float angleFilter = 5;                        // ring alignment tolerance, degrees (inclusive)
  std::vector<Ref<SceneObject>> Circles;        // the four rings, innermost first, one centre
  std::vector<Ref<SceneObject>> Distances;      // one rim mark per ring, on its outer edge
  std::shared_ptr<AudioClip> clickAudio;        // once per hold that grabs a ring or a control
  std::shared_ptr<AudioClip> stageAudio;        // when the rings line up

  // Run time.
  int dir = 1;  // +1 counter-clockwise, -1 clockwise
  GameStateEnum gameState = GameStateEnum::NoN;
  std::array<float, rings::kRingCount> distances{};  // each ring's outer radius, pixels
  int currentCircleIndex = -1;
  std::array<float, rings::kRingCount> offsetArray{};  // grab offsets, degrees
  Vec3 prevStartAngle;   // the ring just outside the grabbed one, at the press
  Vec3 prevStartAngle2;  // the ring just inside the grabbed one, at the press
  bool soundPlayed = false;
  // Degrees the held control asked for that no physics step has taken yet. The maze turns in
  // the step itself, so the walls and the ball are always drawn as the same step left them.
  float turnPending = 0;

  // Setup before the first frame: the radii, and every ring turned to a random whole degree.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The ring's orientation (degrees, [0, 360)); 0 for a missing ring.
  float RingAngle(int index) const;

  const char* TypeName() const override { return "Labirynth"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void PuzzleInputs();
  void LabirynthInputs();
  void OnRingsAligned();
  // The direction the first control under the pointer chooses: +1 "Left", -1 "Right", 0 none.
  int ControlUnderPointer() const;
  void PlayClickOnce();
  bool HasAllRings() const;
  SceneObject* Ring(int index) const;
  Vec2 RingPosition(int index) const;
  void SetRingAngle(int index, float degrees);
};

}  // namespace tb
