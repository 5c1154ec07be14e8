// RotatorStatus: follows the wheel's items every frame.
#include "games/rotator/rotator_status.h"

#include "engine/i18n/string_table.h"
#include "engine/ui/text.h"
#include "games/rotator/rotator_controller.h"
#include "games/rotator/rotator_item.h"

namespace tb {

// Rewrites the message on each update: the won line once the controller reports a win, else
// CountText's count of lit items, where a missing item still counts towards the total.
std::string RotatorStatus::CountText(int lit, int total) {
  return Str("rotator.count", {{"lit", std::to_string(lit)}, {"total", std::to_string(total)}});
}

void RotatorStatus::Update() {
  const RotatorController* c = controller.Get();
  Text* text = message.Get();
  if (!c || !text)
    return;
  if (c->HasWon()) {
    text->text = Str(wonKey);
    text->color = wonColor;
    text->bold = true;
    // Leaving here keeps the count and the playing colour from overwriting the won line.
    return;
  }
  int lit = 0;
  for (const Ref<RotatorItem>& item : c->items)
    if (item.Get() && item->isOn)
      ++lit;
  text->text = CountText(lit, static_cast<int>(c->items.size()));
  text->color = playingColor;
}

}  // namespace tb
