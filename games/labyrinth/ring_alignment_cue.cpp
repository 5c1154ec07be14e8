// RingAlignmentCue: rim marks light while their ring is lined up with the innermost ring.
#include "games/labyrinth/ring_alignment_cue.h"

#include "engine/ui/image.h"
#include "games/labyrinth/labirynth.h"
#include "games/labyrinth/ring_rules.h"

namespace tb {

void RingAlignmentCue::Update() {
  Labirynth* g = game.Get();
  if (!g)
    return;
  for (size_t i = 1; i < marks.size(); ++i) {
    Image* mark = marks[i].Get();
    if (!mark)
      continue;
    const bool lined =
        rings::AngleBetween(g->RingAngle(static_cast<int>(i)), g->RingAngle(0)) <= g->angleFilter;
    mark->sprite = lined ? litSprite : normalSprite;
    mark->color = lined ? litColor : normalColor;
  }
}

}  // namespace tb
