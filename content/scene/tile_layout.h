// TileLayout: a menu tile's parts placed for the words they hold. A long name takes two lines
// under a smaller icon, the count and its caption moving up to stay clear of it; a lock that
// shows no count ("finish the story") gives its caption two lines where the count would be.
// Placed again whenever those words change (another language chosen, a game's content missing).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tb {

class RectTransform;
class Text;

class TileLayout final : public Component {
 public:
  // Authored.
  Ref<Text> name;            // the face's title; its words decide the layout
  Ref<Text> remaining;       // the lock's count (empty: no count shown)
  Ref<RectTransform> icon;   // the face's picture
  Ref<RectTransform> title;  // the face's title
  Ref<RectTransform> lockedName;
  Ref<RectTransform> count;    // the lock's count
  Ref<RectTransform> caption;  // the lock's caption

  // Whether a name takes two lines on a tile (counted in letters, not bytes).
  static bool LongName(const std::string& text);

  void Place(bool force = false);

  void Awake() override { Place(true); }
  void Update() override { Place(); }
  const char* TypeName() const override { return "TileLayout"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  int placed_ = -1;  // bit 0: a long name; bit 1: no count
};

}  // namespace tb
