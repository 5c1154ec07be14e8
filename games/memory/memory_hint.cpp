// The memory game's hint: the deal is known, so the next pair is any pair not yet found.
#include "games/memory/memory_hint.h"

#include "engine/core/scene_object.h"
#include "games/memory/memory_game.h"
#include "games/memory/memory_item.h"

namespace tb {

// Picks a pair of cards to reveal, using the known deal instead of what the player has seen. Read
// collects which pairs are found and which card is face up; PrepareHint passes that to NextPair
// unless two cards are up, and Picture marks the cards of the chosen pair that are still face
// down. MoveKey writes the same readings as text, so a turned card or a found pair changes it.
HintAnswer memory::NextPair(const std::vector<bool>& found, int turnedUp) {
  HintAnswer answer;
  answer.kind = HintAnswer::Kind::Step;
  if (turnedUp >= 0 && turnedUp < static_cast<int>(found.size()) &&
      !found[static_cast<size_t>(turnedUp)]) {
    // With found = {1, 0, 0}, turnedUp 2 gives pair 2, while -1 falls through to the scan and
    // gives pair 1.
    answer.what = {turnedUp};
    return answer;
  }
  for (size_t i = 0; i < found.size(); ++i)
    if (!found[i]) {
      answer.what = {static_cast<int>(i)};
      return answer;
    }
  answer.kind = HintAnswer::Kind::Solved;
  return answer;
}

namespace {
const MemoryItem* CardOf(const Ref<SceneObject>& card) {
  const SceneObject* o = card.Get();
  return o ? o->GetComponent<MemoryItem>() : nullptr;
}
}  // namespace

bool MemoryHint::Read(std::vector<bool>& found, int& turnedUp, int& faceUp) const {
  const MemoryGame* g = game.Get();
  if (!g)
    return false;
  found.clear();
  turnedUp = -1;
  faceUp = 0;
  for (size_t i = 0; i < g->Pictures.size(); ++i) {
    const MemoryItem* a = CardOf(g->Pictures[i].id1);
    const MemoryItem* b = CardOf(g->Pictures[i].id2);
    // Before the deal has filled id1 and id2 there is nothing to read, so no hint is offered.
    if (!a || !b)
      return false;
    found.push_back(a->ItemFinished() && b->ItemFinished());
    for (const MemoryItem* card : {a, b})
      if (card->activeObject && !card->ItemFinished()) {
        // Found cards stay active for good, so they are left out. turnedUp keeps the last match,
        // which is unambiguous only while faceUp is 1.
        ++faceUp;
        turnedUp = static_cast<int>(i);
      }
  }
  return true;
}

HintWork MemoryHint::PrepareHint() {
  std::vector<bool> found;
  int turnedUp = -1, faceUp = 0;
  // Two cards up are being decided: the hint waits for them to turn back or stay.
  if (!Read(found, turnedUp, faceUp) || faceUp > 1)
    return {};
  return HintInOneGo([found, turnedUp]() { return memory::NextPair(found, turnedUp); });
}

std::string MemoryHint::MoveKey() const {
  std::vector<bool> found;
  int turnedUp = -1, faceUp = 0;
  if (!Read(found, turnedUp, faceUp))
    return {};
  std::string key;
  for (bool f : found)
    key += f ? '1' : '0';
  // With three pairs, the first found and one card of the last turned up, the key is "100/1/2".
  return key + "/" + std::to_string(faceUp) + "/" + std::to_string(turnedUp);
}

HintPicture MemoryHint::Picture(const HintAnswer& answer) const {
  HintPicture picture;
  const MemoryGame* g = game.Get();
  // A Solved answer carries an empty what and yields a picture without marks.
  if (!g || answer.what.empty() || answer.what[0] >= static_cast<int>(g->Pictures.size()))
    return picture;
  const MemoryGame::MemoryData& pair = g->Pictures[static_cast<size_t>(answer.what[0])];
  for (const Ref<SceneObject>& card : {pair.id1, pair.id2})
    if (const MemoryItem* item = CardOf(card); item && !item->activeObject)
      picture.marks.push_back(MarkOfUi(card.Get(), 8));
  // One mark means the other card is already face up, so the text speaks of its partner.
  picture.line = picture.marks.size() == 1 ? "hint.memory.partner" : "hint.memory.pair";
  picture.seconds = kFlashSeconds;
  return picture;
}

}  // namespace tb
