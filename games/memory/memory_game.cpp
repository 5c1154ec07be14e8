// MemoryGame: the deal, the decision of each attempt, locking and the win.
#include "games/memory/memory_game.h"

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "games/memory/memory_item.h"
#include "games/memory/memory_rules.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

namespace {

MemoryItem* ItemOf(const Ref<SceneObject>& card) {
  SceneObject* o = card.Get();
  return o ? o->GetComponent<MemoryItem>() : nullptr;
}

void SetCardButton(const Ref<SceneObject>& card, bool enabled) {
  SceneObject* o = card.Get();
  if (Button* b = o ? o->GetComponent<Button>() : nullptr)
    b->SetEnabled(enabled);
}

}  // namespace

void MemoryGame::Start() {
  const auto deal = DealPairs(Buttons.size(), Pictures.size(), Random::Global());
  std::vector<bool> used(Buttons.size(), false);
  for (size_t i = 0; i < Pictures.size(); ++i) {
    MemoryData& pair = Pictures[i];
    Ref<SceneObject>* slots[2] = {&pair.id1, &pair.id2};
    for (size_t j = 0; j < 2; ++j) {
      const size_t card = deal[i][j];
      if (card == kNoCard)
        continue;
      used[card] = true;
      *slots[j] = Buttons[card];
      if (MemoryItem* item = ItemOf(Buttons[card]))
        item->targetSprite = pair.memorySprite;
    }
  }
  // The deal takes the cards it uses out of the list.
  std::vector<Ref<SceneObject>> left;
  for (size_t i = 0; i < Buttons.size(); ++i)
    if (!used[i])
      left.push_back(Buttons[i]);
  Buttons = std::move(left);
}

void MemoryGame::OnClick(SceneObject* obj) {
  ++currentClickCount;
  if (currentClickCount != 2)
    return;  // the first tap of an attempt only turns its card

  // Every card is locked while the pair is decided; the walk goes on past the decision.
  for (MemoryData& pair : Pictures) {
    SetCardButton(pair.id1, false);
    SetCardButton(pair.id2, false);
    if (obj != pair.id1.Get() && obj != pair.id2.Get())
      continue;

    MemoryItem* first = ItemOf(pair.id1);
    MemoryItem* second = ItemOf(pair.id2);
    if (first && second && first->activeObject && second->activeObject) {
      readyItems.Invoke();
      StartRoutine(OnActiveState(0));
      SetFinishedItemsCount(finishedItemsCount + 1);  // may report the win, before the sound
      if (AudioController* audio = AudioController::Instance())
        audio->TriggerSfx(winAudio, 1, false);
    } else {
      // Also the same card tapped twice: its partner is still face down.
      resetItems.Invoke();
      StartRoutine(OnActiveState(0.6f));
      if (AudioController* audio = AudioController::Instance())
        audio->TriggerSfx(failAudio, 1, false);
    }
    currentClickCount = 0;
  }
}

void MemoryGame::SetFinishedItemsCount(int value) {
  finishedItemsCount = value;
  if (finishedItemsCount != static_cast<int>(Pictures.size()))
    return;
  if (GameController* game = GameController::Instance())
    game->OnWin();
}

Routine MemoryGame::OnActiveState(float duration) {
  co_await WaitSeconds{duration};
  for (MemoryData& pair : Pictures) {
    for (const Ref<SceneObject>* card : {&pair.id1, &pair.id2}) {
      MemoryItem* item = ItemOf(*card);
      if (item && !item->ItemFinished())
        SetCardButton(*card, true);
    }
  }
}

void MemoryGame::DescribeState(nlohmann::ordered_json& out) const {
  out["pairs"] = Pictures.size();
  out["finishedItemsCount"] = finishedItemsCount;
  out["currentClickCount"] = currentClickCount;
}

}  // namespace tb
