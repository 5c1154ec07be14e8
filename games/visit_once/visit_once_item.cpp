// VisitOnceItem: a node's images, its neighbour tests and its tap handler.
#include "games/visit_once/visit_once_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "games/visit_once/visit_once_controller.h"

namespace tb {

// Holds one node's visited flag, answers questions about its neighbours and filters taps before
// the controller sees them. OnTap sets the flag and then calls the controller's Add, while
// TouchesVisited and HasMoreMoves read the same flag on the neighbouring nodes. Start and
// OnDestroy add and remove the button listener as a pair.
VisitOnceItem* VisitOnceItemOf(const Ref<SceneObject>& node) {
  SceneObject* o = node.Get();
  return o ? o->GetComponent<VisitOnceItem>() : nullptr;
}

void VisitOnceItem::SetActivity(bool value) {
  if (SceneObject* on = On.Get())
    on->SetActive(value);
  if (SceneObject* off = Off.Get())
    off->SetActive(!value);
}

bool VisitOnceItem::TouchesVisited() const {
  for (const Ref<SceneObject>& n : Neightbours)
    if (const VisitOnceItem* item = VisitOnceItemOf(n); item && item->IsClicked)
      return true;
  return false;
}

bool VisitOnceItem::IsNeighbour(const SceneObject* node) const {
  if (!node)
    return false;
  for (const Ref<SceneObject>& n : Neightbours)
    if (n.Get() == node)
      return true;
  return false;
}

// Returns at the first unvisited neighbour, so the action runs at most once per call. A neighbour
// that is null or has no item does not count as a move.
void VisitOnceItem::HasMoreMoves(const std::function<void()>& action) const {
  for (const Ref<SceneObject>& n : Neightbours)
    if (const VisitOnceItem* item = VisitOnceItemOf(n); item && !item->IsClicked)
      return;
  action();
}

void VisitOnceItem::OnTap() {
  VisitOnceController* controller = VisitOnceController::Instance();
  // A visited node stops here, so tapping it again cannot hand it to Add twice.
  if (!controller || IsClicked)
    return;
  // Only a node beside the path can be a move; whether it is beside the marker Add decides.
  if (!TouchesVisited())
    return;
  // Marked before the call because Add expects a node that already counts as visited.
  IsClicked = true;
  controller->Add(this);
}

void VisitOnceItem::Start() {
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener(this, &VisitOnceItem::OnTap);
  if (IsStart)
    SetActivity(true);
}

void VisitOnceItem::OnDestroy() {
  if (Button* button = GetComponent<Button>())
    button->onClick.RemoveListener(this, &VisitOnceItem::OnTap);
}

void VisitOnceItem::DescribeState(nlohmann::ordered_json& out) const {
  out["IsClicked"] = IsClicked;
  out["IsStart"] = IsStart;
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  // A null neighbour is written as an empty string, so the entries keep the positions they have in
  // the list.
  for (const Ref<SceneObject>& n : Neightbours)
    names.push_back(n.Get() ? n->Name() : std::string());
  out["Neightbours"] = std::move(names);
}

}  // namespace tb
