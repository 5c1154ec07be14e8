// DiffProgress: the found marks follow the game's count.
#include "games/difference/diff_progress.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "games/difference/diff_controller.h"
#include "shell/audio_controller.h"

namespace tb {

// Compares the controller's found count with the last one shown and, on a change, plays the chime
// if it rose and resets the marks.
void DiffProgress::Update() {
  DiffController* g = game.Get();
  if (!g || g->Found() == shown_)
    return;
  if (g->Found() > shown_)
    if (AudioController* audio = AudioController::Instance())
      audio->TriggerSfx(foundAudio, 1, false);
  shown_ = g->Found();
  // Each mark is set on or off: a count of 2 lights marks 0 and 1.
  for (size_t i = 0; i < litMarks.size(); ++i)
    if (SceneObject* mark = litMarks[i].Get())
      mark->SetActive(static_cast<int>(i) < shown_);
}

void DiffProgress::DescribeState(nlohmann::ordered_json& out) const {
  out["shown"] = shown_;
}

}  // namespace tb
