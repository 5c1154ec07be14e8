// The maze's walls, exit and ball as physics.
#include "games/labyrinth/maze_body.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "games/labyrinth/ball_behaviour.h"

namespace tb::maze {

// Collects horizontal runs row by row, then joins equal ones downwards. A 5 by 5 maze with only
// its border walled gives four rectangles: two 5 by 1 and two 1 by 3.
std::vector<WallRect> WallRects(const MazeLayout& layout) {
  struct Run {
    int row, first, last;  // inclusive columns
    int rows = 1;
    bool merged = false;
  };
  std::vector<Run> runs;
  for (int row = 0; row < layout.size; ++row)
    for (int col = 0; col < layout.size; ++col) {
      if (!layout.IsWall(col, row))
        continue;
      int last = col;
      // The size test must come first: IsWall is true outside the grid, so without it the run
      // would never end.
      while (last + 1 < layout.size && layout.IsWall(last + 1, row))
        ++last;
      runs.push_back({row, col, last});
      col = last;
    }
  // A run takes in the equal runs straight below it.
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].merged)
      continue;
    for (size_t j = i + 1; j < runs.size(); ++j) {
      // Runs are stored in row order, so one forward pass is enough: as `rows` grows, the next row
      // to match is still ahead.
      if (runs[j].merged || runs[j].row != runs[i].row + runs[i].rows)
        continue;
      if (runs[j].first == runs[i].first && runs[j].last == runs[i].last) {
        runs[j].merged = true;
        ++runs[i].rows;
      }
    }
  }
  std::vector<WallRect> rects;
  for (const Run& r : runs) {
    if (r.merged)
      continue;
    const Vec2 a = layout.CellCentre({r.first, r.row});
    const Vec2 b = layout.CellCentre({r.last, r.row + r.rows - 1});
    // Centre to centre is one cell short of the full extent, hence the + 1: columns 2 to 4 are 2
    // apart but 3 wide. Rows count downwards while y goes up, hence a.y - b.y.
    rects.push_back({(a + b) / 2, {b.x - a.x + 1, a.y - b.y + 1}});
  }
  return rects;
}

MazeBody BuildMazeBody(SceneObject* maze, const MazeLayout& layout) {
  auto* body = maze->AddComponent<Rigidbody2D>();
  body->bodyType = BodyType2D::Kinematic;
  MazeBody parts;
  int k = 0;
  for (const WallRect& r : WallRects(layout)) {
    SceneObject* wall = maze->CreateChild("Wall" + std::to_string(k++));
    wall->GetTransform().SetLocalPosition({r.centre.x, r.centre.y, 0});
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->size = r.size;
    box->friction = kWallFriction;
    parts.walls.push_back(wall);
  }
  SceneObject* exit = maze->CreateChild("Exit");
  // BallBehaviour compares this exact tag; with another one, reaching the exit would do nothing.
  exit->SetTag("End");
  const Vec2 e = layout.CellCentre(layout.exit);
  exit->GetTransform().SetLocalPosition({e.x, e.y, 0});
  auto* trigger = exit->AddComponent<BoxCollider2D>();
  // Smaller than the cell, but the ball's radius adds to its reach: moving straight in, the ball
  // touches it at 0.25 + 0.36 = 0.61 from the cell's centre.
  trigger->size = {kExitTriggerSize, kExitTriggerSize};
  trigger->isTrigger = true;
  parts.exit = exit;
  return parts;
}

void MakeBall(SceneObject* ball) {
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->bodyType = BodyType2D::Dynamic;
  body->continuousCollision = true;
  body->gravityScale = kBallGravityScale;
  body->linearDrag = kBallLinearDrag;
  body->angularDrag = kBallAngularDrag;
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->radius = kBallRadius;
  circle->friction = kBallFriction;
  ball->AddComponent<BallBehaviour>();
}

}  // namespace tb::maze
