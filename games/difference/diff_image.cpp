// DiffImage: a copy's tap goes to the game.
#include "games/difference/diff_image.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "games/difference/diff_controller.h"

namespace tb {

// Hooks the copy's own button at start and passes clicks on with isOn as it stands at that moment,
// so a row dressed anew changes the answer without hooking again.
void DiffImage::Start() {
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener(this, &DiffImage::OnClick);
}

void DiffImage::OnClick() {
  if (DiffController* game = DiffController::Instance())
    game->Next(isOn);
}

void DiffImage::DescribeState(nlohmann::ordered_json& out) const {
  out["isOn"] = isOn;
}

}  // namespace tb
