// SaveController: play count, saving every record, and the menu buttons' unlock state.
#include "shell/save_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"
#include "shell/progress.h"
#include "shell/shell_prefs.h"
#include "shell/tile_lock.h"

namespace tb {

namespace {
// A difficulty light: white once won there. A lit one that is won no more (after a reset of
// progress) goes back to the menu's dim white; one never lit keeps its own colour.
void Light(const Ref<Image>& image, bool lit = true) {
  Image* i = image.Get();
  if (!i)
    return;
  if (lit)
    i->color = Color::White();
  else if (i->color == Color::White())
    i->color = Color{1, 1, 1, 0.22f};
}

// A tile shut again, as it starts (after a reset of progress).
void Shut(SceneObject* button, SceneObject* lockOverlay) {
  if (auto* b = button->GetComponent<Button>())
    b->SetEnabled(false);
  if (lockOverlay)
    lockOverlay->SetActive(true);
}
}  // namespace

const std::vector<std::shared_ptr<GameData>>* SaveController::gameAssets() const {
  GameController* gc = GameController::Instance();
  return gc ? &gc->GameDataArray : nullptr;
}

void SaveController::SetPlayCount(int32_t value) {
  playCount = std::clamp(value, 0, kMaxPlayCount);
  Save();
}

void SaveController::OnAwake() {
  // As the menu joins the scene, before its first frame: the unlocks and remaining-wins numbers
  // are then part of the first picture's draw list, which is rasterised ahead while the
  // renderer starts, instead of being set (and rasterised) during that frame.
  Load();
}

void SaveController::Load() {
  bool repaired = false;
  int64_t wins = 0;
  if (const auto* records = gameAssets()) {
    for (const auto& record : *records)
      if (record) {
        // Load() stands left of the || on purpose: the other way round, one repaired record would
        // short-circuit the loading of those after it.
        repaired = record->Load() || repaired;
        wins += record->TotalWins();
      }
  }
  Prefs* store = ShellPrefs();
  int64_t stored = 0;
  if (store && store->HasKey(PrefsName)) {
    // HasKey alone does not tell the kind of value, so the key is looked up among the integers
    // before GetInt. A value of another kind leaves stored at 0.
    if (store->Ints().count(PrefsName) != 0) {
      stored = store->GetInt(PrefsName);
    } else {
      Log::Info("saved play count under \"" + PrefsName + "\" is not an integer, dropped");
      repaired = true;
    }
  }
  const int64_t clamped = std::clamp<int64_t>(stored, 0, kMaxPlayCount);
  if (clamped != stored) {
    Log::Info("saved play count " + std::to_string(stored) + " is out of range, set to " +
              std::to_string(clamped));
    repaired = true;
  }
  // With 3 stored and 5 wins counted the result is 5; with 8 stored and 5 wins it stays 8, as the
  // count may exceed the wins but not fall below them.
  const int64_t raised = std::max(clamped, std::min<int64_t>(wins, kMaxPlayCount));
  if (raised != clamped) {
    Log::Info("saved play count " + std::to_string(clamped) + " is below the " +
              std::to_string(wins) + " wins the counters hold, raised to it");
    repaired = true;
  }
  playCount = static_cast<int32_t>(raised);
  if (repaired)
    Save();  // the store holds the repaired values from now on
  else
    UpdateUI();
}

void SaveController::Save() {
  if (const auto* records = gameAssets()) {
    for (const auto& record : *records)
      if (record)
        record->Save();
  }
  if (Prefs* store = ShellPrefs())
    store->SetInt(PrefsName, playCount);
  UpdateUI();
}

bool SaveController::isDone(int index) const {
  const auto* records = gameAssets();
  // The range and null tests must come before the record is read. A playLimit of 3 is met from a
  // play count of 3 on.
  return records && index >= 0 && index < static_cast<int>(records->size()) &&
         (*records)[static_cast<size_t>(index)] &&
         playCount >= (*records)[static_cast<size_t>(index)]->playLimit;
}

namespace {

// A game whose content did not load: its tile stays shut, saying so, whatever the play count.
void ShowUnavailable(SceneObject* button) {
  if (auto* b = button->GetComponent<Button>()) {
    b->SetEnabled(false);
    b->interactable = false;
  }
  const TileLock* lock = button->GetComponent<TileLock>();
  SceneObject* lockOverlay = lock ? lock->overlay.Get() : nullptr;
  if (!lockOverlay)
    return;
  lockOverlay->SetActive(true);
  if (Text* remaining = lock->remaining.Get())
    remaining->text = "";
  if (Text* caption = lock->caption.Get())
    caption->Say(Tr("menu.tile.unavailable"));
}

}  // namespace

std::vector<bool> SaveController::PlayableGames() const {
  std::vector<bool> playable;
  const Scene* scene = GetScene();
  if (const auto* records = gameAssets(); records && scene)
    for (const auto& record : *records)
      playable.push_back(record && record->Playable(*scene));
  return playable;
}

void SaveController::Update() {
  const Scene* scene = GetScene();
  if (!scene || scene->TemplatesChanged() == templatesSeen_)
    return;
  templatesSeen_ = scene->TemplatesChanged();
  if (PlayableGames() != playableShown_)
    UpdateUI();
}

void SaveController::UpdateUI() {
  if (const Scene* scene = GetScene())
    templatesSeen_ = scene->TemplatesChanged();
  playableShown_ = PlayableGames();
  const auto* records = gameAssets();
  for (size_t i = 0; i < readyButtons.size(); ++i) {
    SceneObject* button = readyButtons[i].Get();
    if (!records || i >= records->size() || !(*records)[i] || !button)
      continue;
    const GameData& record = *(*records)[i];
    const TileLock* lock = button->GetComponent<TileLock>();
    SceneObject* lockOverlay = lock ? lock->overlay.Get() : nullptr;
    if (const Scene* scene = GetScene(); scene && !record.Playable(*scene))
      continue;  // shut below, after the progress display has unlocked what it unlocks
    if (isDone(static_cast<int>(i))) {
      if (!record.IsDemo) {
        if (auto* b = button->GetComponent<Button>()) {
          b->SetEnabled(true);
          b->interactable = true;
        }
        if (lockOverlay)
          lockOverlay->SetActive(false);
      }
      if (auto* lights = button->GetComponent<DiffHolder>()) {
        const auto& counts = record.difficultyCounts;
        Light(lights->relaxImage, counts.relaxCount >= 1);
        Light(lights->hardImage, counts.hardCount >= 1);
        Light(lights->impossibleImage, counts.impossibleCount >= 1);
      }
    } else if (!record.IsDemo) {
      Shut(button, lockOverlay);
      if (auto* lights = button->GetComponent<DiffHolder>()) {
        Light(lights->relaxImage, false);
        Light(lights->hardImage, false);
        Light(lights->impossibleImage, false);
      }
      const int64_t left = int64_t{record.playLimit} - playCount;
      if (Text* remaining = lock ? lock->remaining.Get() : nullptr)
        remaining->text = std::to_string(left);
      // The caption under the number, when the overlay has one: "1 more win", "2 more wins".
      if (Text* caption = lock ? lock->caption.Get() : nullptr)
        caption->text = Strings().Plural("menu.tile.moreWins", left);
    }
  }
  if (Text* t = PlayCountText.Get())
    t->text = std::to_string(playCount);
  if (Progress* p = progressUI.Get(); p && p->IsAlive())
    p->UpdateUI();
  if (const Scene* scene = GetScene(); scene && records)
    for (size_t i = 0; i < readyButtons.size() && i < records->size(); ++i)
      if (SceneObject* button = readyButtons[i].Get();
          button && (*records)[i] && !(*records)[i]->Playable(*scene))
        ShowUnavailable(button);
}

void SaveController::DescribeState(nlohmann::ordered_json& out) const {
  out["playCount"] = playCount;
}

}  // namespace tb
