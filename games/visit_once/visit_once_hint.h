// One Way's hint: the next dot of a walk that finishes the path as it stands, or Undo when none
// does (a dead end), and the component that reads the walk from the controller.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "games/common/hint_source.h"
#include "games/visit_once/visit_once_rules.h"

namespace tb {

class VisitOnceController;

namespace visitonce {
// what = {node}; Stuck when the walk so far (the start first) cannot be finished; Solved when it
// already visits every node.
HintAnswer NextNode(const Graph& graph, const std::vector<int>& walked);
// The same, pausing along the way; it keeps its own copies of the graph and the walk.
HintWork NextNodeInSlices(Graph graph, std::vector<int> walked);
}  // namespace visitonce

class VisitOnceHint : public HintSource {
 public:
  // Authored, per layout in the controller's order: its graph and its nodes' names.
  Ref<VisitOnceController> controller;
  Ref<SceneObject> undo;
  std::vector<visitonce::Graph> graphs;
  std::vector<std::vector<std::string>> nodeNames;

  HintWork PrepareHint() override;
  std::string MoveKey() const override;
  HintPicture Picture(const HintAnswer& answer) const override;
  const char* TypeName() const override { return "VisitOnceHint"; }

 private:
  // The walk so far as node indices, the start first; false when it cannot be read.
  bool Walked(std::vector<int>& walked) const;
};

}  // namespace tb
