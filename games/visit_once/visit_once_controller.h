// VisitOnceController: one of the authored layouts, chosen at random, walked node by node from
// its start. A tap on an unvisited node joined to the marker's node is a move; the run is won when
// the moves reach the layout's count, and a marker with nowhere left to go fires the stuck list.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class SceneObject;
class VisitOnceItem;

class VisitOnceController : public SingletonBase<VisitOnceController> {
 public:
  // One drawn line between two nodes (the ends are interchangeable).
  struct LineData {
    Ref<SceneObject> index1;
    Ref<SceneObject> index2;
    std::vector<Ref<SceneObject>> linesObjects;  // inactive until the move along it is made
  };
  // One layout, in the order of `versions`.
  struct VersionData {
    int counter = 0;            // moves that win: the layout's nodes minus the start
    Ref<SceneObject> lastItem;  // the start node
    std::vector<LineData> lineArray;
  };

  // Authored.
  Ref<SceneObject> ToviObject;             // the marker on the current node
  std::vector<Ref<SceneObject>> versions;  // layout roots, all inactive in the template
  std::shared_ptr<AudioClip> clickAudio;   // every accepted move
  std::vector<VersionData> versionArray;   // same order and length as `versions`
  Callbacks<> OnNoMoreMovesEvent;          // the marker's node has no unvisited neighbour

  // Run time.
  std::vector<Ref<SceneObject>> graphList;  // visited nodes in visiting order, start excluded
  Ref<SceneObject> lastItem;                // the node the marker stands on
  Ref<SceneObject> startObject;
  int versionIndex = -1;

  // A node's tap handler hands the node over; it has already marked itself visited.
  void Add(VisitOnceItem* go);
  // Starts the path over from the start node (bound to the reset control).
  void OnReset();
  // Cuts the path back to the node visited before `go` (bound to the undo control with the last
  // node); nodes not on the path change nothing.
  void Remove(SceneObject* go);
  // The path is complete and the win reported: no further move is taken.
  bool Won() const { return won_; }
  // The chosen layout's data, or null before the choice.
  const VersionData* Chosen() const;

  void Start() override;
  const char* TypeName() const override { return "VisitOnceController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  void SetTovisPos(SceneObject* newPos);
  // The drawn line between two nodes: the first entry whose ends are these two, in either order.
  const LineData* FindLine(const SceneObject* a, const SceneObject* b) const;
  bool won_ = false;
};

}  // namespace tb
