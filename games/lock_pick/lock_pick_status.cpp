// LockPickStatus: row check marks, the open-lock look and their sounds.
#include "games/lock_pick/lock_pick_status.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/lock_pick/lock_pick_game.h"
#include "shell/audio_controller.h"

namespace tb {

// A pin rests down once its slide has ended green; a pin still sliding does not count yet.
bool LockPickStatus::RowRestsDown(const std::vector<Ref<SceneObject>>& row) {
  // Without this test an empty row would pass the loop below and count as done.
  if (row.empty())
    return false;
  for (const auto& pin : row) {
    SceneObject* o = pin.Get();
    Image* image = o ? o->GetComponent<Image>() : nullptr;
    // The colour changes at the end of a slide, while dir flips at its start. A finished row
    // therefore keeps its check mark until the first pin sent back up turns white.
    if (!image || !(image->color == Color::Green()))
      return false;
  }
  return true;
}

void LockPickStatus::Play(const std::shared_ptr<AudioClip>& clip) const {
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(clip, 1, false);
}

void LockPickStatus::Update() {
  LockPickGame* g = game.IsAlive() ? game.Get() : nullptr;
  if (!g)
    return;
  const std::vector<Ref<SceneObject>>* rows[] = {&g->row1Array, &g->row2Array};
  // New entries start as false, so a row that is not done on the first frame leaves its mark as
  // authored.
  rowDone_.resize(rowChecks.size(), false);
  for (size_t r = 0; r < rowChecks.size() && r < 2; ++r) {
    const bool done = RowRestsDown(*rows[r]);
    if (done == rowDone_[r])
      continue;
    rowDone_[r] = done;
    if (rowChecks[r].IsAlive())
      rowChecks[r]->SetActive(done);
    // HasWon is already set when the last row turns green, because OnWin goes by dir and runs as
    // the first slide of the winning tap ends.
    if (done && !g->HasWon)
      Play(rowClickAudio);  // the win has its own sound
  }
  // HasWon stays true, so unlocked_ limits the change of look and the sound to one frame.
  if (g->HasWon && !unlocked_) {
    unlocked_ = true;
    if (lockedLook.IsAlive())
      lockedLook->SetActive(false);
    if (unlockedLook.IsAlive())
      unlockedLook->SetActive(true);
    if (message.IsAlive()) {
      message->text = Str(unlockedKey);
      message->color = unlockedColor;
      message->bold = true;
    }
    Play(unlockAudio);
  }
}

void LockPickStatus::DescribeState(nlohmann::ordered_json& out) const {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // Before the first Update rowDone_ is still empty, and the rows are reported as not done.
  for (size_t r = 0; r < rowChecks.size(); ++r)
    rows.push_back(r < rowDone_.size() && rowDone_[r]);
  out["rowsDone"] = std::move(rows);
  out["unlocked"] = unlocked_;
}

}  // namespace tb
