// HintController: the hint button's side of the game bar. A tap asks the running game's
// HintSource for the next step from the board as it stands, solves it away from the frame (a
// worker where threads run, slices across frames where they do not) and shows it: outlines pulsing
// over what to move or tap, an arrow to where it goes, a line of words. It never moves anything
// itself, and it goes away with the player's next move. At Hard and Impossible a hint costs ten
// seconds of the countdown, taken as it shows (a "-10 s" flashes by the countdown); at Relax it is
// free.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/sliced_task.h"
#include "games/common/hint.h"

namespace tb {

class Button;
class Canvas;
class HintSource;
class RectTransform;
class SceneObject;
class Text;

class HintController : public Component {
 public:
  static constexpr float kPenaltySeconds = 10;
  // How long words with no step stay up ("no time left for a hint"), and a memory flash.
  static constexpr float kNoteSeconds = 2.5f;

  // Authored.
  Ref<Canvas> canvas;                     // the layer's canvas: screen pixels to its units
  Ref<SceneObject> layer;                 // the marks, the arrow and the line; shown with a hint
  std::vector<Ref<RectTransform>> marks;  // a pool of outlines, hidden beyond what a hint uses
  Ref<RectTransform> arrow;               // drawn pointing right; stretched and turned to fit
  Ref<SceneObject> lineBox;               // the words' backing, laid over the game's HintLinePlace
  Ref<Text> line;
  Ref<SceneObject> penaltyFlash;  // "-10 s" over the countdown
  Ref<RectTransform> bulbIcon;    // pulses while a hint is being worked out

  // Bound to the button.
  void OnClick();

  bool Showing() const { return showing_; }
  bool Thinking() const { return task_.Running() && !warming_; }
  // Frames the last hint was worked out in, in slices (0 on a worker).
  int SlicesOfLastHint() const { return lastSlices_; }
  const HintAnswer& Shown() const { return shown_; }

  void Update() override;
  void OnDisable() override;
  const char* TypeName() const override { return "HintController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  HintSource* Source() const;
  void Present(HintSource& source);
  void Draw(const HintPicture& picture);
  void Hide();
  void Note(const std::string& key);  // words alone (a string table key), for a moment
  void PlaceLine();                   // the words' box over the running game's HintLinePlace
  void ShowThinking(bool on);         // the bulb's pulse: the tap was heard, the answer is coming
  // Takes the hint: counts it for the run and, with a running countdown away from Relax, takes
  // its time. False when the countdown has too little left to pay.
  bool Pay();

  // The hint being worked out; it holds its own copy of the board.
  SlicedTask<HintAnswer> task_;
  std::string askedAt_;  // the board's move key when the hint was asked for
  int lastSlices_ = 0;
  double askedAtTime_ = 0;        // real seconds when the hint was asked for
  double lastAnswerSeconds_ = 0;  // from the tap to the answer, for the last hint shown
  double lastWorkSeconds_ = 0;    // of which spent working it out in slices
  bool warming_ = false;          // the task runs the game's warm-up, not a hint
  bool showing_ = false;
  HintAnswer shown_;
  float noteLeft_ = 0;   // > 0: words alone (or a flash) that go by themselves
  float flashLeft_ = 0;  // the "-10 s"
  float pulse_ = 0;
  float thinkingFor_ = -1;  // seconds the bulb has pulsed; < 0: still
  HintPicture lastPicture_;
  // The rule's words under the box, put out while it shows (a long rule may run past its own box).
  std::vector<Ref<Text>> coveredTexts_;
  void UncoverRule();
};

}  // namespace tb
