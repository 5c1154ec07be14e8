// DiffController: the first pair, answering taps, loading pairs and the reference's swap.
#include "games/difference/diff_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/motion/reduced_motion.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/tap_feedback.h"
#include "games/difference/diff_item.h"
#include "games/difference/diff_rules.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

void DiffController::Start() {
  if (dataArray.empty() || itemList.empty()) {
    Log::Error("difference: the game needs at least one picture pair and one row");
    return;
  }
  dataIndex = Random::Global().Range(0, static_cast<int>(dataArray.size()));
  DressRows();
  if (Image* reference = baseImage.Get())
    reference->sprite = dataArray[static_cast<size_t>(dataIndex)].normalSprite;
  if (Image* border = baseBorder.Get())
    borderRest_ = border->GetTransform().LocalEulerAngles();
}

void DiffController::DressRows() {
  const DiffData& pair = dataArray[static_cast<size_t>(dataIndex)];
  differenceRow_ = Random::Global().Range(0, static_cast<int>(itemList.size()));
  for (size_t i = 0; i < itemList.size(); ++i)
    if (DiffItem* row = itemList[i].Get())
      row->SetPictures(pair.normalSprite,
                       static_cast<int>(i) == differenceRow_ ? pair.wrongSprite : "");
  // Should time run out on this pair, the fail screen shows which one was odd.
  if (GameController* flow = GameController::Instance(); flow && !flow->RunIsOver())
    flow->SetFailNote(difference::OddOneNote(false, pair.name, pair.change), pair.wrongSprite);
}

void DiffController::Next(bool value) {
  // One result a run: once it is won or lost (here, or by the countdown running out) taps on
  // copies that are still on screen mean nothing.
  if (decided_ || dataArray.empty() || itemList.empty())
    return;
  GameController* flow = GameController::Instance();
  if (flow && flow->RunIsOver())
    return;
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(tapAudio, 1, false);
  ++counter;
  switch (difference::AnswerTap(counter, value)) {
    case difference::TapOutcome::Win:
      ++found_;
      decided_ = true;
      if (flow)
        flow->OnWin();
      break;
    case difference::TapOutcome::NextPair:
      ++found_;
      NextImage();
      break;
    case difference::TapOutcome::Fail: {
      decided_ = true;
      const DiffData& pair = dataArray[static_cast<size_t>(dataIndex)];
      if (flow) {
        flow->SetFailNote(difference::OddOneNote(true, pair.name, pair.change), pair.wrongSprite);
        flow->OnFail();
      }
      break;
    }
  }
}

void DiffController::NextImage() {
  dataIndex = difference::NextPairIndex(dataIndex, static_cast<int>(dataArray.size()));
  // The copies change at once; the reference keeps the old picture until the swap's middle.
  DressRows();
  if (baseImage && baseBorder)
    StartRoutine(SwapRoutine());
}

Routine DiffController::SwapRoutine() {
  // Both live in this game's template, so as long as this routine.
  Image* picture = baseImage.Get();
  RectTransform* pictureRect = picture->GetComponent<RectTransform>();
  RectTransform* border = baseBorder->GetComponent<RectTransform>();
  if (!pictureRect || !border)
    co_return;
  ++swapsRunning_;
  const Vec3 one = Vec3::One();
  // With less motion asked for, the frame neither shrinks, turns nor wipes: the picture changes
  // at the swap's middle, which takes as long as ever.
  const bool reduced = ReducedMotion();
  const float swapScale = reduced ? 1.0f : kSwapScale;
  const Vec3 small{swapScale, swapScale, swapScale};
  const Vec3 turn{0, 0, reduced ? 0.0f : kSwapBorderTurn};
  const float d = kSwapHalfSeconds;

  // Angles are taken from where the frame rests, not from where it is: a swap started while
  // another runs would otherwise leave the frame (and the picture inside it) crooked.
  Vec3 start = borderRest_;
  Vec3 target = start + turn;
  borderRest_ = borderRest_ + turn + turn;
  for (float t = 0; t <= d;) {
    t += Time::DeltaTime();
    const float s = StepFraction(t, d);
    border->SetLocalScale(Vec3::Lerp(one, small, s));
    border->SetLocalEulerAngles(Vec3::Lerp(start, target, s));
    picture->fillAmount = reduced ? 1.0f : 1 - s;
    co_await NextFrame{};
  }

  // The middle: the picture turns back against the frame's turn and shows the current pair.
  if (!reduced)
    pictureRect->SetLocalEulerAngles(pictureRect->LocalEulerAngles() +
                                     Vec3{0, 0, kSwapPictureTurn});
  picture->sprite = dataArray[static_cast<size_t>(dataIndex)].normalSprite;
  start = target;
  target = start + turn;
  for (float t = 0; t <= d;) {
    t += Time::DeltaTime();
    const float s = StepFraction(t, d);
    border->SetLocalScale(Vec3::Lerp(small, one, s));
    border->SetLocalEulerAngles(Vec3::Lerp(start, target, s));
    picture->fillAmount = reduced ? 1.0f : s;
    co_await NextFrame{};
  }
  --swapsRunning_;
}

void DiffController::DescribeState(nlohmann::ordered_json& out) const {
  out["counter"] = counter;
  out["dataIndex"] = dataIndex;
  out["pairs"] = dataArray.size();
  out["differenceRow"] = differenceRow_;
  out["found"] = found_;
  out["toFind"] = difference::kAnswersToWin;
  out["decided"] = decided_;
  out["swapsRunning"] = swapsRunning_;
  if (dataIndex >= 0 && dataIndex < static_cast<int>(dataArray.size())) {
    out["normalSprite"] = dataArray[static_cast<size_t>(dataIndex)].normalSprite;
    out["wrongSprite"] = dataArray[static_cast<size_t>(dataIndex)].wrongSprite;
  }
}

}  // namespace tb
