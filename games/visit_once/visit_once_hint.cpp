// One Way's hint from the walk search the level checker uses.
#include "games/visit_once/visit_once_hint.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "games/visit_once/visit_once_controller.h"

namespace tb {

// Rebuilds the player's path as node indices, searches for a walk that finishes it and turns the
// answer into a mark and a line of text. PrepareHint and MoveKey both read the path through
// Walked, so the key is made from the same walk the search is given. NextNode runs the sliced
// search to its end, so both forms give the same answer.
HintAnswer visitonce::NextNode(const Graph& graph, const std::vector<int>& walked) {
  return NextNodeInSlices(graph, walked).RunToEnd();
}

HintWork visitonce::NextNodeInSlices(Graph graph, std::vector<int> walked) {
  HintAnswer answer;
  if (static_cast<int>(walked.size()) >= graph.Size()) {
    answer.kind = HintAnswer::Kind::Solved;
    co_return answer;
  }
  const std::vector<int> path = co_await FinishPathInSlices(graph, walked);
  // The search returns the given walk plus its continuation, or an empty vector on failure, so
  // only a longer result holds a next step.
  if (path.size() <= walked.size()) {
    answer.kind = HintAnswer::Kind::Stuck;
    co_return answer;
  }
  answer.kind = HintAnswer::Kind::Step;
  // With walked {0, 2} and path {0, 2, 1, 3}, entry 2 is taken and the answer is node 1.
  answer.what = {path[walked.size()]};
  co_return answer;
}

bool VisitOnceHint::Walked(std::vector<int>& walked) const {
  const VisitOnceController* c = controller.Get();
  if (!c || c->versionIndex < 0 || c->versionIndex >= static_cast<int>(graphs.size()) ||
      c->versionIndex >= static_cast<int>(nodeNames.size()))
    return false;
  const std::vector<std::string>& names = nodeNames[static_cast<size_t>(c->versionIndex)];
  auto indexOf = [&](const Ref<SceneObject>& node) {
    const SceneObject* o = node.Get();
    const auto it = o ? std::find(names.begin(), names.end(), o->Name()) : names.end();
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  };
  // The controller's graphList leaves the start out, but the search needs it as the first node.
  walked.assign(1, graphs[static_cast<size_t>(c->versionIndex)].start);
  for (const Ref<SceneObject>& node : c->graphList) {
    const int i = indexOf(node);
    // One node that is null or not named in this layout rejects the whole walk, since skipping it
    // would leave a gap in the path.
    if (i < 0)
      return false;
    walked.push_back(i);
  }
  return true;
}

HintWork VisitOnceHint::PrepareHint() {
  std::vector<int> walked;
  if (!Walked(walked))
    return {};
  return visitonce::NextNodeInSlices(graphs[static_cast<size_t>(controller->versionIndex)], walked);
}

std::string VisitOnceHint::MoveKey() const {
  std::vector<int> walked;
  if (!Walked(walked))
    return {};
  std::string key;
  // The comma keeps different walks apart: {1, 12} gives "1,12," and {11, 2} gives "11,2,", which
  // would both be "112" without it.
  for (int n : walked)
    key += std::to_string(n) + ",";
  return key;
}

HintPicture VisitOnceHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const VisitOnceController* c = controller.Get();
  // A Stuck answer carries no node, so it is handled before the test for an empty answer below.
  if (answer.kind == HintAnswer::Kind::Stuck) {
    picture.marks.push_back(MarkOfUi(undo.Get(), 10));
    picture.line = "hint.visitOnce.stuck";
    return picture;
  }
  if (!c || answer.what.empty() || c->versionIndex < 0 ||
      c->versionIndex >= static_cast<int>(c->versions.size()))
    return picture;
  const SceneObject* root = c->versions[static_cast<size_t>(c->versionIndex)].Get();
  const std::vector<std::string>& names = nodeNames[static_cast<size_t>(c->versionIndex)];
  const size_t node = static_cast<size_t>(answer.what[0]);
  if (root && node < names.size())
    picture.marks.push_back(MarkOfUi(root->FindChild(names[node]), 4));
  picture.line = "hint.visitOnce.tap";
  return picture;
}

}  // namespace tb
