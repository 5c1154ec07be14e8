// LockedTileNudge: a tap on a locked menu tile starts nothing (its button is off until the game
// unlocks), but the tile answers it: a short shake and a flash of its "n more wins" caption, so
// the player sees the tap landed and what the game still needs.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tb {

class Button;
class RectTransform;
class Text;

// On a menu tile's button object, beside its TileLock.
class LockedTileNudge : public Component {
 public:
  static constexpr float kSeconds = 0.5f;
  static constexpr float kShake = 16;  // canvas units either way at the first swing

  // Authored.
  Ref<Button> button;                      // the tile's button: off while the game is locked
  std::vector<Ref<RectTransform>> shaken;  // moved together (the tile's face and its button)
  std::vector<Ref<Text>> flashed;          // the wins still needed and their caption
  Color flashColor = Color::White();

  // Shakes and flashes the tile from the start (a tap during a nudge starts it again).
  void Nudge();
  bool Nudging() const { return left_ > 0; }
  int Nudges() const { return nudges_; }

  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "LockedTileNudge"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool Locked() const;
  bool TappedThisFrame();
  void Show(float elapsed);
  void Rest();
  float left_ = 0;
  int nudges_ = 0;
  std::vector<Vec2> restPositions_;
  std::vector<Color> restColors_;
};

}  // namespace tb
