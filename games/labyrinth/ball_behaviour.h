// BallBehaviour: the labyrinth's ball. Touching the exit (a trigger tagged "End") reports the win
// and hides the ball; a run reports its result once, so later contacts, or one after the run
// has ended (time up), count nothing.
#pragma once

#include "engine/core/component.h"

namespace tb {

class BallBehaviour : public Component {
 public:
  // Off for a ball the maze solver rolls in a scene of its own (a hint, the level checker): its
  // reaching the exit is only noted, and the game being played hears nothing of it.
  bool reportsWin = true;

  void OnTriggerEnter2D(Collider2D* other) override;

  bool Reported() const { return reported_; }
  const char* TypeName() const override { return "BallBehaviour"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool reported_ = false;
};

}  // namespace tb
