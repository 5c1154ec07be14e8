// Progress: counting won games, the menu swap at ten, the extra game's unlock, the story screens.
#include "shell/progress.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/shell_prefs.h"
#include "shell/tap_guard.h"
#include "shell/tile_lock.h"

namespace tb {

namespace {
// Counts the records that have at least one win and lets that number decide the progress text,
// which menu objects show, the extra game's unlock and which story screen a click opens. UpdateUI
// refreshes the number, and OnStoryClick relies on the value it left. Story works apart from this,
// using a stored key to hide its layer on later runs.
void SetRendering(const Ref<Canvas>& canvas, bool on) {
  TapGuard::ShowLayer(canvas.Get(), on);  // a story screen with a guard is armed as it appears
}
}  // namespace

void Progress::Start() {
  if (auto* button = GetComponent<Button>())
    button->onClick.AddListener(this, &Progress::OnStoryClick);
}

void Progress::UpdateUI() {
  progressIndex = 0;
  for (const auto& record : games)
    if (record && record->HasWon())
      ++progressIndex;
  if (Text* t = uiText.Get())
    t->text = std::to_string(progressIndex) + "/" + std::to_string(kGoal);
  for (const auto& o : Old)
    if (SceneObject* obj = o.Get(); obj && obj->IsAlive())
      obj->SetActive(progressIndex < kGoal);
  for (const auto& o : New)
    if (SceneObject* obj = o.Get(); obj && obj->IsAlive())
      obj->SetActive(progressIndex > kGoal - 1);
  // The extra game opens with the story's end, and shuts again when progress is reset.
  if (SceneObject* demo = DemoObject.Get(); demo && demo->IsAlive()) {
    const bool open = progressIndex > kGoal - 1;
    if (auto* b = demo->GetComponent<Button>()) {
      b->SetEnabled(open);
      if (open)
        b->interactable = true;
    }
    if (const TileLock* lock = demo->GetComponent<TileLock>())
      if (SceneObject* lockOverlay = lock->overlay.Get())
        lockOverlay->SetActive(!open);
  }
}

void Progress::OnStoryClick() {
  SetRendering(startStoryCanvas, progressIndex < kGoal);
  SetRendering(endStoryCanvas, progressIndex > kGoal - 1);
}

void Progress::DescribeState(nlohmann::ordered_json& out) const {
  out["progressIndex"] = progressIndex;
}

void Story::Start() {
  Prefs* store = ShellPrefs();
  // On the first run the key is written and the layer stays as authored; the next run finds the
  // key and hides it.
  if (store && store->HasKey(kPrefsKey)) {
    if (auto* layer = GetComponent<Canvas>())
      layer->SetRenderingEnabled(false);
  } else if (store) {
    store->SetInt(kPrefsKey, 1);
  }
}

}  // namespace tb
