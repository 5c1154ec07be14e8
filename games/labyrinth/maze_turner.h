// MazeTurner: turns the maze while a control is held, the same amount every physics step, and
// holds the ball still until the first hold. Once a turn stops, the ball keeps only its motion
// relative to the maze: it rolls as gravity says, not flung on at the speed the walls had.
// The game's controller sets `holding` every frame; the maze solver drives it the same way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "games/labyrinth/maze_body.h"

namespace tb {

class SceneObject;

class MazeTurner : public Component {
 public:
  // Authored.
  float speed = maze::kTurnSpeed;  // degrees per second while held
  Ref<SceneObject> ball;           // its body waits, kinematic, until the first hold

  // Run time.
  int holding = 0;            // +1 counter-clockwise ("Left"), -1 clockwise, 0 let go
  float pending = 0;          // degrees held for that no step has turned yet
  bool ballReleased = false;  // the first hold has let the ball roll
  float lastStepTurn = 0;     // degrees the last physics step turned

  // The turn of one physics step: the speed's share of a fixed step.
  float StepDegrees() const;

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  const char* TypeName() const override { return "MazeTurner"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void ReleaseBall();
  // The turn has stopped: takes off the ball the motion the turning walls gave it.
  void KeepBallRelativeToMaze(float turnedDegrees);
};

}  // namespace tb
