// Builds the how-to-play card, its "?" button and the "paused" screen in the house style.
#include "content/scene/pause_layers.h"

#include <utility>

#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/how_to_card.h"
#include "shell/time_controller.h"

namespace tb {

using namespace kit;

namespace {
const Color kDim{0.06f, 0.08f, 0.13f, 0.86f};
}  // namespace

void BuildHowToLayer(SceneObject* gameLayer, HowToCard* card, std::vector<HowToPage> pages,
                     const std::shared_ptr<AudioClip>& click) {
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i].accent = AccentFor(static_cast<int>(i));
  card->pages = std::move(pages);

  // The whole screen is the card's button: a tap anywhere puts it away.
  SceneObject* layer = MakeStretched(gameLayer, "HowToCard");
  AddImage(layer, "", kDim, true);
  auto* dismiss = layer->AddComponent<Button>();
  AddClickSound(dismiss, click);
  dismiss->onClick.AddAuthored(card, &HowToCard::Dismiss);

  // Portrait: the picture above the words; landscape: the picture at the left, the words and the
  // button beside it.
  SceneObject* panel = MakeRect(layer, "Panel", kCenter, {0, 0}, {920, 1240});
  PlaceByShape(panel, Placement::At(kCenter, {0, 0}, {920, 1240}),
               Placement::At(kCenter, {0, 0}, {1640, 900}));
  AddImage(panel, "panel");
  SceneObject* picture = panel->CreateChild("Picture");
  PlaceByShape(picture, Placement::At(kTop, {0, -50}, {640, 480}, {0.5f, 1}),
               Placement::At({0, 0.5f}, {60, 0}, {640, 480}, {0, 0.5f}));
  card->picture = AddImage(picture, "");
  SceneObject* title = panel->CreateChild("Title");
  PlaceByShape(title, Placement::At(kCenter, {0, 20}, {880, 100}),
               Placement::At(kCenter, {360, 280}, {840, 100}));
  card->titleText = AddText(title, "", kTitleSize, kTextPrimary, true);
  SceneObject* body = panel->CreateChild("Body");
  // Five lines between the title and the button.
  PlaceByShape(body, Placement::At(kCenter, {0, -185}, {840, 310}),
               Placement::At(kCenter, {360, 40}, {820, 320}));
  card->bodyText = AddText(body, "", kBodySize, kTextPrimary);
  // Looks like the card's button; the tap lands on the layer underneath, wherever it is.
  SceneObject* ok = panel->CreateChild("GotIt");
  PlaceByShape(ok, Placement::At(kBottom, {0, 125}, {520, 150}),
               Placement::At(kBottom, {360, 110}, {520, 150}));
  card->accentImage = AddImage(ok, "button");
  MakeLabel(ok, "Label", Tr("button.gotIt"), kButtonSize, kBackground, true);

  card->card = layer;
  layer->SetActive(false);
}

Button* MakeHowToButton(SceneObject* bar, const std::shared_ptr<AudioClip>& click) {
  Button* help =
      MakeIconButton(bar, "Help", "help_mark", {1, 0.5f}, {-kEdge - 70 - 170, -10}, 140, kOutline);
  AddClickSound(help, click);
  return help;
}

std::shared_ptr<SceneObject> BuildPausedLayer(TimeController* timer) {
  auto canvas = MakeShapedCanvas("PausedCanvas", 70);
  // Takes every tap while the app is away, so nothing behind it moves.
  AddImage(MakeStretched(canvas.get(), "Dim"), "", kDim, true);
  SceneObject* panel = MakeRect(canvas.get(), "Panel", kCenter, {0, 0}, {860, 640});
  AddImage(panel, "panel");
  CentreUnderTheBar(panel);  // mostly shown over a game
  SceneObject* icon = MakeRect(panel, "Icon", kTop, {0, -60}, {200, 200});
  icon->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddImage(icon, "pause_mark");
  SceneObject* title = MakeRect(panel, "Title", kCenter, {0, 0}, {780, 100});
  AddText(title, Tr("paused.title"), kTitleSize, kTextPrimary, true);
  SceneObject* body = MakeRect(panel, "Body", kCenter, {0, -170}, {740, 160});
  AddText(body, Tr("paused.body"), kBodySize, kTextSecondary);
  timer->pausedLayer = canvas.get();
  canvas->SetActive(false);
  return canvas;
}

}  // namespace tb
