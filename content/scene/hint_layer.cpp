// The hint's pieces of the main scene, built in the house style.
#include "content/scene/hint_layer.h"

#include "content/kit/ui_kit.h"
#include "content/scene/game_screen.h"
#include "content/scene/result_screens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/hint_controller.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

using namespace kit;

namespace {
const Color kHintColor = Color::Hex("#F9CA24");
constexpr int kMarkPool = 4;  // the most outlines a hint draws at once
// On the bar: the bulb sits left of the "?" button; the countdown, a little smaller, between
// the back button and the bulb.
constexpr float kBulbX = -kEdge - 70 - 2 * 170;
constexpr float kCountdownX = -170;
constexpr float kCountdownScale = 0.8f;
constexpr float kLineFrame = 6;   // the yellow frame round the hint's words
constexpr float kLineInset = 14;  // the words' margin inside it
}  // namespace

void BuildHintLayer(const GameScreen& screen, const WinScreen& win, GameController* game,
                    const std::shared_ptr<AudioClip>& click) {
  SceneObject* gameCanvas = screen.canvas.get();
  SceneObject* bar = screen.bar;
  auto* hints = gameCanvas->AddComponent<HintController>();
  hints->canvas = gameCanvas->GetComponent<Canvas>();

  Button* bulb = MakeIconButton(bar, "Hint", "hint", {1, 0.5f}, {kBulbX, -10}, 140, kOutline);
  bulb->onClick.AddAuthored([click]() {
    if (AudioController* audio = AudioController::LiveInstance())
      audio->TriggerSfx(click, 1, false);
  });
  bulb->onClick.AddAuthored(hints, &HintController::OnClick);
  if (SceneObject* icon = bulb->GameObject()->FindChild("Icon"))
    hints->bulbIcon = icon->GetComponent<RectTransform>();

  if (RectTransform* rect =
          screen.countdown ? screen.countdown->GetComponent<RectTransform>() : nullptr) {
    rect->SetAnchoredPosition({kCountdownX, rect->AnchoredPosition().y});
    rect->SetLocalScale({kCountdownScale, kCountdownScale, 1});
  }

  // Drawn over the board; takes no taps, so the player plays through it.
  SceneObject* layer = MakeStretched(gameCanvas, "HintLayer");
  for (int i = 0; i < kMarkPool; ++i) {
    SceneObject* mark = MakeRect(layer, "Mark" + std::to_string(i), kCenter, {0, 0}, {200, 200});
    AddImage(mark, "hint_ring");
    hints->marks.push_back(mark->GetComponent<RectTransform>());
  }
  SceneObject* arrow = MakeRect(layer, "Arrow", kCenter, {0, 0}, {200, 90});
  arrow->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  AddImage(arrow, "hint_arrow");
  hints->arrow = arrow->GetComponent<RectTransform>();
  // The words go where the game's screen keeps its rule line (its HintLinePlace), over the rule:
  // the controller lays the box there as it shows. The flat backing hides the rule beneath.
  SceneObject* box = MakeRect(layer, "Line", kCenter, {0, 0}, {900, 120});
  AddImage(box, "", kBackground);
  SceneObject* outline = MakeStretched(box, "Edge");
  AddImage(outline, "button", kHintColor, true);
  SceneObject* inner = MakeStretched(box, "Inner", kLineFrame, kLineFrame, kLineFrame, kLineFrame);
  AddImage(inner, "button", kBackground, true);
  SceneObject* words = MakeStretched(box, "Text", kLineInset, 0, kLineInset, 0);
  hints->line = AddText(words, "", kBodySize, kTextPrimary);
  hints->lineBox = box;
  hints->layer = layer;
  layer->SetActive(false);

  // Over the countdown's pill, in the bar: what a hint cost, as it is taken, where the time went.
  SceneObject* flash =
      MakeRect(bar, "HintPenalty", kCenter, {kCountdownX, -10}, Vec2{400, 130} * kCountdownScale);
  AddImage(flash, "pill", kWarning);
  MakeLabel(flash, "Text", Tr("hint.penalty"), kButtonSize, kBackground, true);
  flash->SetActive(false);
  hints->penaltyFlash = flash;

  // The win screen says how many hints the run took, between its title and its words.
  if (SceneObject* line = win.countLine)
    game->WinHintsText = AddText(line, "", kBodySize, kHintColor, true);
}

}  // namespace tb
