// RingAlignmentCue: lights each ring's rim mark while that ring lies within the game's tolerance
// of the innermost ring, so a player sees which rings are already lined up (colour and a check
// shape together).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class Image;
class Labirynth;

class RingAlignmentCue : public Component {
 public:
  // Authored.
  Ref<Labirynth> game;
  std::vector<Ref<Image>> marks;  // one per ring, innermost first; ring 0's is the reference
  std::string normalSprite, litSprite;
  Color normalColor = Color::White();
  Color litColor = Color::Green();

  void Update() override;
  const char* TypeName() const override { return "RingAlignmentCue"; }
};

}  // namespace tb
