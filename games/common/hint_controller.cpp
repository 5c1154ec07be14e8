// HintController: asking, solving off the frame, paying, drawing and clearing a hint.
#include "games/common/hint_controller.h"

#include <algorithm>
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
#include "games/common/hint_line_place.h"
#include "games/common/hint_source.h"
#include "shell/game_controller.h"
#include "shell/time_controller.h"

namespace tb {

namespace {
constexpr float kPulseHz = 1.6f;
constexpr float kPulseGrowth = 0.08f;  // how far an outline swells at its pulse's top
constexpr float kFlashSeconds = 1.2f;
constexpr float kArrowThickness = 90;  // canvas units
constexpr float kLineMinHeight = 120;  // canvas units: two lines of words in the box's frame
constexpr float kThinkingHz = 2.5f;
constexpr float kThinkingGrowth = 0.25f;  // how far the bulb swells while it thinks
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
  ShowThinking(true);  // until the answer is presented, however soon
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
      // A short way (a ring turned a little) still gets an arrow a player sees: never shorter
      // than it is thick.
      a->sizeDelta = {std::max(length / scale, kArrowThickness), kArrowThickness};
      a->SetWorldPosition(picture.from);
      a->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
    }
  }
  // Looked up here, on the frame's thread: a hint is worked out on a side task.
  if (Text* t = line.Get())
    t->text = picture.line.empty() ? std::string() : Str(picture.line);
  if (SceneObject* box = lineBox.Get())
    box->SetActive(!picture.line.empty());
  PlaceLine();
  if (SceneObject* l = layer.Get())
    l->SetActive(true);
}

void HintController::PlaceLine() {
  SceneObject* box = lineBox.Get();
  const GameController* game = GameController::LiveInstance();
  if (!box || !box->ActiveSelf() || !game || !game->currentGame.IsAlive())
    return;
  std::vector<HintLinePlace*> places;
  game->currentGame->GetComponentsInChildren(places);
  for (const HintLinePlace* place : places) {
    const RectTransform* target = place->GameObject()->GetComponent<RectTransform>();
    if (!target || !place->GameObject()->ActiveInHierarchy())
      continue;
    Vec2 c[4];
    target->ScreenCorners(c);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    float bottom = std::min(c[0].y, c[2].y), top = std::max(c[0].y, c[2].y);
    // Clear of the outlines it explains: a piece next to the place (a turn button above the
    // rule) keeps its whole outline in sight.
    const float middle = (bottom + top) / 2;
    for (const HintMark& m : lastPicture_.marks) {
      const float mLeft = m.centre.x - m.size.x / 2, mRight = m.centre.x + m.size.x / 2;
      const float mBottom = m.centre.y - m.size.y / 2, mTop = m.centre.y + m.size.y / 2;
      if (mRight <= left || mLeft >= right || mTop <= bottom || mBottom >= top)
        continue;
      if (m.centre.y > middle)
        top = std::min(top, mBottom);
      else
        bottom = std::max(bottom, mTop);
    }
    // At least two lines of words: grown away from the screen's middle (a rule at the foot of
    // the screen grows down), where the layout keeps its edge clear.
    const float need = kLineMinHeight * scale - (top - bottom);
    if (need > 0) {
      const float screenMiddle = canvas ? canvas->ScreenSize().y / 2 : middle;
      if (middle < screenMiddle)
        bottom -= need;
      else
        top += need;
    }
    RectTransform* rect = box->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = Vec2{right - left, top - bottom} * (1 / scale);
    rect->SetWorldPosition({(left + right) / 2, (bottom + top) / 2});
    if (coveredTexts_.empty()) {
      std::vector<Text*> texts;
      place->GameObject()->GetComponentsInChildren(texts);
      for (Text* t : texts) {
        if (t->Enabled()) {
          t->SetEnabled(false);
          coveredTexts_.push_back(t);
        }
      }
    }
    return;
  }
}

void HintController::UncoverRule() {
  for (const Ref<Text>& t : coveredTexts_)
    if (Text* text = t.Get())
      text->SetEnabled(true);
  coveredTexts_.clear();
}

void HintController::ShowThinking(bool on) {
  RectTransform* icon = bulbIcon.Get();
  thinkingFor_ = on ? std::max(thinkingFor_, 0.0f) : -1;
  if (!icon)
    return;
  const float swell =
      on ? 1 + kThinkingGrowth * 0.5f * (1 - std::cos(thinkingFor_ * 2 * 3.14159265f * kThinkingHz))
         : 1;
  icon->SetLocalScale({swell, swell, 1});
}

void HintController::Hide() {
  UncoverRule();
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
  // Pulses from the tap to the answer; stops at once when the player moves meanwhile, as that
  // answer will not show.
  if (Thinking() && source && source->MoveKey() == askedAt_) {
    thinkingFor_ = std::max(thinkingFor_, 0.0f) + dt;
    ShowThinking(true);
  } else if (thinkingFor_ >= 0) {
    ShowThinking(false);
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
  ShowThinking(false);
  flashLeft_ = 0;
  if (SceneObject* flash = penaltyFlash.Get())
    flash->SetActive(false);
}

void HintController::DescribeState(nlohmann::ordered_json& out) const {
  out["showing"] = showing_;
  out["thinking"] = Thinking();
  out["pulsing"] = thinkingFor_ >= 0;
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
