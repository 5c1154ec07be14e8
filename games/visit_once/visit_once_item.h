// VisitOnceItem: one node of a visit-once layout, a button with a visited and an unvisited image.
// A tap on an unvisited node beside a visited one hands the node to the controller, which decides
// whether it is a move.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class VisitOnceItem : public Component {
 public:
  // Authored.
  bool IsClicked = false;  // visited; the start node is authored visited
  bool IsStart = false;
  std::vector<Ref<SceneObject>> Neightbours;  // joined nodes, authored on both ends
  Ref<SceneObject> On;                        // the visited image
  Ref<SceneObject> Off;                       // the unvisited image

  // Shows exactly one of the two images.
  void SetActivity(bool value);
  // Calls `action` when every neighbour is visited (also with no neighbours).
  void HasMoreMoves(const std::function<void()>& action) const;
  // Some neighbour is visited.
  bool TouchesVisited() const;
  bool IsNeighbour(const SceneObject* node) const;
  // The tap handler on the node's own button.
  void OnTap();

  void Start() override;  // listens to the button; the start node shows its visited image
  void OnDestroy() override;
  const char* TypeName() const override { return "VisitOnceItem"; }
  void DescribeState(nlohmann::ordered_json& out) const override;
};

// The node's item, or null.
VisitOnceItem* VisitOnceItemOf(const Ref<SceneObject>& node);

}  // namespace tb
