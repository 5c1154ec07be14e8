// LockPickGame: start patterns, taps that move a pin's neighbours, pin locking and the win test.
#include "games/lock_pick/lock_pick_game.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "games/lock_pick/lock_pick_item.h"
#include "games/lock_pick/lock_pick_rules.h"
#include "shell/game_controller.h"

namespace tb {

// Drives a two-row pin puzzle from scramble to win. StartGame moves pins by random patterns; later
// a tapped pin calls OnMoveChanged, which switches the buttons off and moves the pin's neighbours,
// and the pin moves itself once that call returns. When a slide ends, the pin switches the buttons
// back on through SetClickableObjects and then calls OnWin. A missing pin is skipped when moving
// or locking, but it blocks the win.
LockPickItem* LockPickGame::ItemOf(const Ref<SceneObject>& pin) {
  SceneObject* o = pin.Get();
  return o ? o->GetComponent<LockPickItem>() : nullptr;
}

void LockPickGame::MovePin(const std::vector<Ref<SceneObject>>& row, int index) {
  if (index < 0 || index >= static_cast<int>(row.size()))
    return;  // content asks for no such pin
  if (LockPickItem* item = ItemOf(row[static_cast<size_t>(index)]))
    item->Move();
}

void LockPickGame::SetClickable(const Ref<SceneObject>& pin, bool state) {
  SceneObject* o = pin.Get();
  if (Button* b = o ? o->GetComponent<Button>() : nullptr)
    b->SetEnabled(state);
}

// Needs the pins' Start to have run: until a pin has its rect, Move returns at once and the
// pattern would be used up without effect.
void LockPickGame::StartGame() {
  if (indexList.empty())
    return;
  int k = Random::Global().Range(0, static_cast<int>(indexList.size()));
  for (int p : indexList[static_cast<size_t>(k)].indexes)
    MovePin(row1Array, p);
  // Erasing before the second draw keeps row 2 from picking the same entry; a list of one is empty
  // now, and row 2 stays unmoved.
  indexList.erase(indexList.begin() + k);
  // Row 2 takes a different entry, which stays in the list.
  if (indexList.empty())
    return;
  k = Random::Global().Range(0, static_cast<int>(indexList.size()));
  for (int p : indexList[static_cast<size_t>(k)].indexes)
    MovePin(row2Array, p);
}

void LockPickGame::OnMoveChanged(SceneObject* obj) {
  // Move measures its target from the pin's current height, so a pin tapped again mid-slide would
  // come to rest off its two positions.
  SetClickableObjects(false);
  row1Index = -1;
  row2Index = -1;
  // The other row is never touched: the pin is looked for in row 1 first, then in row 2.
  for (size_t i = 0; i < row1Array.size(); ++i) {
    if (row1Array[i].Get() != obj)
      continue;
    row1Index = static_cast<int>(i);
    // In a row of five, a tap on pin 2 moves pins 1 and 3 here; LockPickItem::OnClick then moves
    // pin 2.
    for (int n : lockpick::TapNeighbours(static_cast<int>(row1Array.size()), row1Index))
      MovePin(row1Array, n);
    return;
  }
  for (size_t j = 0; j < row2Array.size(); ++j) {
    if (row2Array[j].Get() != obj)
      continue;
    row2Index = static_cast<int>(j);
    for (int n : lockpick::TapNeighbours(static_cast<int>(row2Array.size()), row2Index))
      MovePin(row2Array, n);
    return;
  }
}

void LockPickGame::SetClickableObjects(bool state) {
  for (size_t i = 0; i < row1Array.size(); ++i) {
    SetClickable(row1Array[i], state);
    if (i < row2Array.size())
      SetClickable(row2Array[i], state);
  }
}

void LockPickGame::OnWin() {
  for (size_t i = 0; i < row1Array.size(); ++i) {
    LockPickItem* a = ItemOf(row1Array[i]);
    LockPickItem* b = i < row2Array.size() ? ItemOf(row2Array[i]) : nullptr;
    // dir flips when a move starts, so after the winning tap the first slide to end already finds
    // every pin down.
    if (!a || !b || a->dir != 1 || b->dir != 1)
      return;
  }
  // The other pins of that tap still call in as their slides end; the flag keeps the win from
  // being reported again.
  if (HasWon)
    return;
  HasWon = true;
  if (GameController* gc = GameController::Instance())
    gc->OnWin();
}

void LockPickGame::DescribeState(nlohmann::ordered_json& out) const {
  out["HasWon"] = HasWon;
  out["row1Index"] = row1Index;
  out["row2Index"] = row2Index;
  auto names = [](const std::vector<Ref<SceneObject>>& row) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& pin : row)
      list.push_back(pin.IsAlive() ? pin->Name() : "");
    return list;
  };
  out["row1Array"] = names(row1Array);
  out["row2Array"] = names(row2Array);
  nlohmann::ordered_json patterns = nlohmann::ordered_json::array();
  for (const indexData& d : indexList)
    patterns.push_back(nlohmann::ordered_json::parse(Json::ToJson(d)));
  out["indexList"] = std::move(patterns);
}

}  // namespace tb
