// DecrypterController: the layout choice, the check after each turn and the win.
#include "games/decrypter/decrypter_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/decrypter/decrypter_item.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

void DecrypterController::Start() {
  if (gameVersions.empty())
    return;  // content gives at least one layout
  randomIndex = GameController::LevelInTemplate(static_cast<int>(gameVersions.size()));
  // Its items wake, register and take their start turns now, before the first frame.
  if (SceneObject* layout = gameVersions[static_cast<size_t>(randomIndex)].Get())
    layout->SetActive(true);
}

bool DecrypterController::CheckController() {
  // A piece still turning when the win came ends its turn locked: one win, not two.
  if (solved)
    return true;
  for (const Ref<SceneObject>& o : objectList) {
    const DecrypterItem* item = o ? o->GetComponent<DecrypterItem>() : nullptr;
    if (item && !item->IsDone())
      return false;
  }
  solved = true;
  for (const Ref<SceneObject>& o : objectList) {
    SceneObject* itemObject = o.Get();
    if (!itemObject)
      continue;
    if (Button* button = itemObject->GetComponent<Button>())
      button->SetEnabled(false);
    if (SceneObject* piece = itemObject->Parent())
      if (Image* image = piece->GetComponent<Image>())
        image->color = Color::Green();
    if (const DecrypterItem* item = itemObject->GetComponent<DecrypterItem>())
      if (SceneObject* mark = item->solvedMark.Get())
        mark->SetActive(true);
  }
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(winAudio, 1, false);
  if (GameController* game = GameController::Instance())
    game->OnWin();
  return true;
}

void DecrypterController::DescribeState(nlohmann::ordered_json& out) const {
  out["randomIndex"] = randomIndex;
  const SceneObject* layout =
      randomIndex >= 0 && randomIndex < static_cast<int>(gameVersions.size())
          ? gameVersions[static_cast<size_t>(randomIndex)].Get()
          : nullptr;
  out["layout"] = layout ? layout->Name() : std::string();
  out["pieces"] = objectList.size();
  out["solved"] = solved;
}

}  // namespace tb
