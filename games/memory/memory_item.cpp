// MemoryItem: a card's tap, its flip and its reactions to the game's broadcasts.
#include "games/memory/memory_item.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/tap_feedback.h"
#include "games/memory/memory_game.h"
#include "shell/audio_controller.h"

namespace tb {

// Runs one card from tap to outcome. OnTap turns the card up and reports to MemoryGame, which on
// the second tap of an attempt broadcasts to the enabled cards: ItemReady fixes the face-up ones
// as found, and Reseting sends the unmatched ones back through FinishRoutine. activeObject and
// itemFinished carry the state between these calls, and the game reads both to judge a pair and to
// choose which buttons to unlock.
void MemoryItem::Start() {
  rectTransform = GetComponent<RectTransform>();
  if (Image* image = GetComponent<Image>())
    questionSprite = image->sprite;
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener(this, &MemoryItem::OnTap);
}

void MemoryItem::OnEnable() {
  MemoryGame::resetItems.AddListener(this, &MemoryItem::Reseting);
  MemoryGame::readyItems.AddListener(this, &MemoryItem::ItemReady);
}

void MemoryItem::OnDisable() {
  MemoryGame::resetItems.RemoveListener(this, &MemoryItem::Reseting);
  MemoryGame::readyItems.RemoveListener(this, &MemoryItem::ItemReady);
}

void MemoryItem::OnTap() {
  // The game is alive whenever one of its cards can be tapped; a card outside one (a test's
  // fixture) still turns.
  MemoryGame* game = MemoryGame::Instance();
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(game ? game->clickAudio : nullptr, 1, false);
  // Must be set before the game hears of the tap: OnClick judges the pair at once by the
  // activeObject of both cards.
  activeObject = true;
  StartRoutine(ClickRoutine(targetSprite));
  if (game)
    game->OnClick(GameObject());
}

void MemoryItem::ItemReady() {
  if (activeObject) {
    // Found (or found earlier): green and locked for the rest of the run.
    itemFinished = true;
    if (Image* image = GetComponent<Image>())
      image->color = Color::Green();
    ShowMark(foundMark, true);
    SetButtonEnabled(false);
  } else {
    // Holds at once for pairs the game's loop has already passed; later pairs are locked again by
    // that loop until OnActiveState runs.
    SetButtonEnabled(true);
  }
}

void MemoryItem::Reseting() {
  // Cards found earlier are still active, so itemFinished is what keeps a mismatch from turning
  // them back.
  if (activeObject && !itemFinished) {
    // Cleared at once, so the card counts as face down while its picture is still showing.
    activeObject = false;
    StartRoutine(FinishRoutine());
  }
}

Routine MemoryItem::ClickRoutine(std::string sprite) {
  TapFeedbackStyle style;
  style.smallScale = {0.8f, 0.8f, 0.8f};
  // The lambda owns its copy of the name, because the swap happens later, in the middle of the
  // flip.
  return TapFeedback(rectTransform, style, [this, sprite = std::move(sprite)]() {
    if (Image* image = GetComponent<Image>())
      image->sprite = sprite;
  });
}

Routine MemoryItem::FinishRoutine() {
  co_await WaitSeconds{0.2};
  Image* image = GetComponent<Image>();
  if (image)
    image->color = Color::Red();
  ShowMark(wrongMark, true);
  // The card is red from 0.2 to 0.6 seconds after the mismatch; the game's own unlock waits the
  // same 0.6.
  co_await WaitSeconds{0.4};
  if (image)
    image->color = Color::White();
  ShowMark(wrongMark, false);
  co_await ClickRoutine(questionSprite);
  SetButtonEnabled(true);
}

void MemoryItem::SetButtonEnabled(bool enabled) {
  if (Button* button = GetComponent<Button>())
    button->SetEnabled(enabled);
}

void MemoryItem::ShowMark(const Ref<SceneObject>& mark, bool shown) {
  // A card without an authored mark is skipped and shows the tint alone.
  if (SceneObject* o = mark.Get())
    o->SetActive(shown);
}

void MemoryItem::DescribeState(nlohmann::ordered_json& out) const {
  out["activeObject"] = activeObject;
  out["itemFinished"] = itemFinished;
}

}  // namespace tb
