// VisitOnceController: the layout choice, moves, the stuck test, reset, cutting the path back and
// the win.
#include "games/visit_once/visit_once_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/visit_once/visit_once_item.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

namespace {

// Runs a walk over the nodes of one chosen layout. Start picks the layout and puts the marker on
// its start node; Add then extends the path by a neighbouring node, shows the line between the two
// and tests for the win. graphList holds the accepted nodes in order and lastItem the node where
// the walk stands, so Remove and OnReset must change both together, along with the marker and the
// lines. Once won_ is set, none of the three changes the path.
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& o : objects)
    if (SceneObject* object = o.Get())
      object->SetActive(active);
}

// A run that has its result takes no more moves (the win or fail layer is over the board).
bool RunEnded() {
  // Without a GameController no run counts as ended, and won_ alone stops further moves.
  GameController* game = GameController::Instance();
  return game && game->RunIsOver();
}

}  // namespace

const VisitOnceController::VersionData* VisitOnceController::Chosen() const {
  if (versionIndex < 0 || versionIndex >= static_cast<int>(versionArray.size()))
    return nullptr;
  return &versionArray[static_cast<size_t>(versionIndex)];
}

void VisitOnceController::Start() {
  if (versions.empty() || versionArray.size() != versions.size())
    return;  // content gives one data record per layout
  // The index is used unchecked below, so it has to lie between 0 and the number of layouts less
  // one.
  versionIndex = GameController::LevelInTemplate(static_cast<int>(versions.size()));
  SceneObject* layout = versions[static_cast<size_t>(versionIndex)].Get();
  if (layout)
    layout->SetActive(true);
  lastItem = Chosen()->lastItem;
  // The record's lastItem is the node the walk begins on; this copy stays put while lastItem
  // moves, so reset and cutting back can return to it.
  startObject = Chosen()->lastItem;
  // The marker shares the nodes' parent space, so a node's anchored position is the marker's.
  if (SceneObject* marker = ToviObject.Get(); marker && layout)
    marker->SetParent(layout, false);
  SetTovisPos(lastItem.Get());
}

// If the marker, the node or either RectTransform is absent, the marker stays where it is.
void VisitOnceController::SetTovisPos(SceneObject* newPos) {
  SceneObject* marker = ToviObject.Get();
  auto* markerRect = marker ? marker->GetComponent<RectTransform>() : nullptr;
  auto* nodeRect = newPos ? newPos->GetComponent<RectTransform>() : nullptr;
  if (markerRect && nodeRect)
    markerRect->SetAnchoredPosition(nodeRect->AnchoredPosition());
}

// Lines have no direction: a line authored from A to B is also found for a step from B to A. Null
// means the pair has no line, and callers then simply show or hide nothing.
const VisitOnceController::LineData* VisitOnceController::FindLine(const SceneObject* a,
                                                                   const SceneObject* b) const {
  const VersionData* version = Chosen();
  if (!version)
    return nullptr;
  for (const LineData& line : version->lineArray) {
    const SceneObject* e1 = line.index1.Get();
    const SceneObject* e2 = line.index2.Get();
    if ((e1 == a && e2 == b) || (e1 == b && e2 == a))
      return &line;
  }
  return nullptr;
}

void VisitOnceController::Add(VisitOnceItem* go) {
  const VersionData* version = Chosen();
  if (!go || !version)
    return;
  if (won_ || RunEnded()) {
    go->IsClicked = false;  // the tap handler marked it; nothing moves any more
    return;
  }
  SceneObject* node = go->GameObject();
  SceneObject* from = lastItem.Get();
  if (go->IsNeighbour(from)) {
    if (AudioController* audio = AudioController::Instance())
      audio->TriggerSfx(clickAudio, 1, false);
    // Start does not put the start node in the list, so the list counts accepted moves: after two
    // of them from S, to A and B, it holds A and B.
    graphList.emplace_back(node);
    go->SetActivity(true);
    if (const LineData* line = FindLine(node, from))
      SetAllActive(line->linesObjects, true);
    lastItem = node;
    SetTovisPos(node);
  } else {
    // A refused tap must lose its mark as well, or the node would look visited without being on
    // the path.
    go->IsClicked = false;
  }

  // With a counter of 5, the fifth accepted node wins. The flag is set before OnWin, so calls made
  // during it already find the board closed.
  if (static_cast<int>(graphList.size()) == version->counter) {
    won_ = true;
    if (GameController* game = GameController::Instance())
      game->OnWin();
    return;
  }
  // The test starts from the node the walk now stands on, and it runs after a refused tap too.
  if (VisitOnceItem* current = VisitOnceItemOf(lastItem))
    current->HasMoreMoves([this] { OnNoMoreMovesEvent.Invoke(); });
}

void VisitOnceController::OnReset() {
  const VersionData* version = Chosen();
  if (!version || won_)
    return;
  for (const Ref<SceneObject>& node : graphList)
    if (VisitOnceItem* item = VisitOnceItemOf(node)) {
      item->IsClicked = false;
      item->SetActivity(false);
    }
  // Hides every line of the layout, so nothing depends on which ones the walk had shown.
  for (const LineData& line : version->lineArray)
    SetAllActive(line.linesObjects, false);
  lastItem = startObject;
  SetTovisPos(startObject.Get());
  // Cleared last, because the loop above needs the list to find the nodes to unmark.
  graphList.clear();
}

void VisitOnceController::Remove(SceneObject* go) {
  if (won_)
    return;
  auto cut = std::find_if(graphList.begin(), graphList.end(),
                          [go](const Ref<SceneObject>& n) { return n.Get() == go; });
  if (cut == graphList.end())
    return;
  // Every node from `go` on leaves the path: unvisited again, its line hidden, and the marker
  // goes back to the node before it, so the walk carries on from where it now ends.
  for (auto it = cut; it != graphList.end(); ++it) {
    // The first node's line leads back to the start node, which is not in the list. With start S
    // and path A, B, C, removing B hides A-B and B-C and leaves A as the end.
    const SceneObject* before = it == graphList.begin() ? startObject.Get() : (it - 1)->Get();
    if (const LineData* line = FindLine(it->Get(), before))
      SetAllActive(line->linesObjects, false);
    if (VisitOnceItem* item = VisitOnceItemOf(*it)) {
      item->IsClicked = false;
      item->SetActivity(false);
    }
  }
  // Erasing waits until the loop is done, since each step still reads the node before it; lastItem
  // is then taken from the shortened list.
  graphList.erase(cut, graphList.end());
  lastItem = graphList.empty() ? startObject : graphList.back();
  SetTovisPos(lastItem.Get());
}

void VisitOnceController::DescribeState(nlohmann::ordered_json& out) const {
  out["versionIndex"] = versionIndex;
  // The index is checked against versions here because Chosen() only checks it against
  // versionArray, and the two sizes can differ when Start has returned early.
  const SceneObject* layout = versionIndex >= 0 && versionIndex < static_cast<int>(versions.size())
                                  ? versions[static_cast<size_t>(versionIndex)].Get()
                                  : nullptr;
  out["layout"] = layout ? layout->Name() : std::string();
  const VersionData* version = Chosen();
  out["counter"] = version ? version->counter : 0;
  out["start"] = startObject.Get() ? startObject->Name() : std::string();
  out["lastItem"] = lastItem.Get() ? lastItem->Name() : std::string();
  nlohmann::ordered_json path = nlohmann::ordered_json::array();
  for (const Ref<SceneObject>& n : graphList)
    path.push_back(n.Get() ? n->Name() : std::string());
  out["graphList"] = std::move(path);
  out["won"] = won_;
}

}  // namespace tb
