// HintController: asking, solving off the frame, paying, drawing and clearing a hint.
#include "games/common/hint_controller.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine//core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/hint_source.h"
#include "shell/game_controller.h"
#include "shell/time_controller.h"

namespace tb {

namespace {
constexpr float kPulseHz = 1.6f;
constexpr float kPulseGrowth = 0.08f;  // how far an outline swells at its pulse's top
constexpr float kFlashSeconds = 1.2f;
constexpr float kArrowThickness = 90;  // canvas units
}  // namespace

HintSource* HintController::Source() const {
  const GameController* game = GameController::LiveInstance();
  if (!game || !game->currentGame.IsAlive())
    return nullptr;
  return game->currentGame->GetComponentInChildren<HintSource>();
}

void HintController::OnClick() {
  const GameController* game = GameController::LiveInstance();
  if (!game || game->RunIsOver() || game->InputPaused() || Thinking())
    return;
  if (showing_ && noteLeft_ <= 0)
    return;  // the hint stands until the next move; asking again costs nothing
  HintSource* source = Source();
  if (!source) {
    Note("hint.none");
    return;
  }
  if (game->CurrentDifficulty() != DifficultyType::Relax) {
    const TimeController* timer = TimeController::LiveInstance();
    if (timer && timer->Counting() && timer->currentTime <= kPenaltySeconds) {
      Note("hint.noTime");
      return;
    }
  }
  HintWork work = source->PrepareHint();
  if (!work)
    return;  // a piece is still moving; a tap in a moment will do
  Hide();
  askedAt_ = source->MoveKey();
  askedAtTime_ = Time::RealTime();
  warming_ = false;  // a warm-up still running stops: the hint does what it left
  task_.Start(std::move(work));
}

bool HintController::Pay() {
  GameController* game = GameController::LiveInstance();
  if (!game)
    return false;
  if (game->CurrentDifficulty() != DifficultyType::Relax) {
    if (TimeController* timer = TimeController::LiveInstance(); timer && timer->Counting()) {
      if (!timer->TakeTime(kPenaltySeconds))
        return false;
      flashLeft_ = kFlashSeconds;
    }
  }
  game->OnHintTaken();
  return true;
}

void HintController::Present(HintSource& source) {
  lastSlices_ = task_.Slices();
  lastAnswerSeconds_ = Time::RealTime() - askedAtTime_;
  lastWorkSeconds_ = task_.SlicesSeconds();
  const std::optional<HintAnswer> answer = task_.Take();
  // The board moved while the answer was worked out: it no longer fits, and nothing is taken.
  if (!answer || source.MoveKey() != askedAt_)
    return;
  const GameController* game = GameController::LiveInstance();
  if (!game || game->RunIsOver())
    return;
  if (answer->kind == HintAnswer::Kind::Solved || answer->kind == HintAnswer::Kind::None)
    return;
  if (!Pay()) {
    Note("hint.noTime");
    return;
  }
  shown_ = *answer;
  showing_ = true;
  pulse_ = 0;
  const HintPicture picture = source.Picture(shown_);
  noteLeft_ = picture.seconds;
  Log::Info("Hint: " + picture.line);
  Draw(picture);
}

void HintController::Note(const std::string& key) {
  Hide();
  HintPicture picture;
  picture.line = key;
  shown_ = {};
  showing_ = true;
  noteLeft_ = kNoteSeconds;
  Draw(picture);
}

void HintController::Draw(const HintPicture& picture) {
  lastPicture_ = picture;
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const float swell = 1 + kPulseGrowth * 0.5f * (1 + std::sin(pulse_ * 2 * 3.14159265f * kPulseHz));
  for (size_t i = 0; i < marks.size(); ++i) {
    RectTransform* rect = marks[i].Get();
    if (!rect)
      continue;
    const bool used = i < picture.marks.size();
    rect->GameObject()->SetActive(used);
    if (!used)
      continue;
    const HintMark& m = picture.marks[i];
    rect->sizeDelta = m.size * (swell / scale);
    rect->SetWorldPosition(m.centre);
  }
  if (RectTransform* a = arrow.Get()) {
    a->GameObject()->SetActive(picture.arrow);
    if (picture.arrow) {
      const Vec2 d = picture.to - picture.from;
      const float length = d.Length();
      a->sizeDelta = {length / scale, kArrowThickness};
      a->SetWorldPosition(picture.from);
      a->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
    }
  }
  // Looked up here, on the frame's thread: a hint is worked out on a side task.
  if (Text* t = line.Get())
    t->text = picture.line.empty() ? std::string() : Str(picture.line);
  if (SceneObject* box = lineBox.Get())
    box->SetActive(!picture.line.empty());
  if (SceneObject* l = layer.Get())
    l->SetActive(true);
}

void HintController::Hide() {
  showing_ = false;
  noteLeft_ = 0;
  shown_ = {};
  lastPicture_ = {};
  if (SceneObject* l = layer.Get())
    l->SetActive(false);
}

void HintController::Update() {
  const float dt = Time::UnscaledDeltaTime();
  if (flashLeft_ > 0)
    flashLeft_ -= dt;
  HintSource* source = Source();
  if (task_.Running() && warming_) {
    task_.Step();
    if (task_.Finished()) {
      task_.Take();
      warming_ = false;
    }
  } else if (task_.Running()) {
    // A move while the hint is worked out makes it stale: it stops, and nothing is shown.
    if (!source || source->MoveKey() != askedAt_)
      task_.Cancel();
    task_.Step();
    if (task_.Finished()) {
      if (source)
        Present(*source);
      else
        task_.Take();
    }
  } else if (source) {
    if (HintWork warmUp = source->PrepareWarmUp()) {
      warming_ = true;
      task_.Start(std::move(warmUp));
    }
  }
  if (SceneObject* flash = penaltyFlash.Get(); flash && flash->ActiveSelf() != (flashLeft_ > 0))
    flash->SetActive(flashLeft_ > 0);
  if (!showing_)
    return;
  const GameController* game = GameController::LiveInstance();
  if (!game || game->RunIsOver()) {
    Hide();
    return;
  }
  if (noteLeft_ > 0) {
    noteLeft_ -= dt;
    if (noteLeft_ <= 0) {
      Hide();
      return;
    }
  }
  // A card over the game (or the app away) hides the hint until the game is back.
  if (SceneObject* l = layer.Get(); l && l->ActiveSelf() == game->InputPaused())
    l->SetActive(!game->InputPaused());
  if (shown_.kind == HintAnswer::Kind::None)
    return;  // words alone
  // The player's next move takes the hint away.
  if (!source || source->MoveKey() != askedAt_) {
    Hide();
    return;
  }
  pulse_ += dt;
  HintPicture picture = source->Picture(shown_);
  Draw(picture);
}

void HintController::OnDisable() {
  // The game is left or decided: nothing of this hint is kept; work still running stops at its
  // next pause (it holds its own copy of the board).
  task_.Cancel();
  task_.Wait();
  task_.Take();
  warming_ = false;
  Hide();
  flashLeft_ = 0;
  if (SceneObject* flash = penaltyFlash.Get())
    flash->SetActive(false);
}

void HintController::DescribeState(nlohmann::ordered_json& out) const {
  out["showing"] = showing_;
  out["thinking"] = Thinking();
  out["slices"] = lastSlices_;
  out["answerSeconds"] = lastAnswerSeconds_;
  out["workSeconds"] = lastWorkSeconds_;
  out["line"] = lastPicture_.line.empty() ? std::string() : Str(lastPicture_.line);
  nlohmann::ordered_json marksOut = nlohmann::ordered_json::array();
  for (const HintMark& m : lastPicture_.marks)
    marksOut.push_back({m.centre.x, m.centre.y, m.size.x, m.size.y});
  out["marks"] = std::move(marksOut);
  if (lastPicture_.arrow)
    out["arrow"] = {lastPicture_.from.x, lastPicture_.from.y, lastPicture_.to.x, lastPicture_.to.y};
  out["what"] = shown_.what;
  out["direction"] = shown_.direction;
  out["kind"] = static_cast<int>(shown_.kind);
  out["penaltyFlash"] = flashLeft_ > 0;
}

}  // namespace tb
