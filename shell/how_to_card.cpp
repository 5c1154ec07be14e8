// HowToCard: showing, putting away and remembering the how-to-play cards.
#include "shell/how_to_card.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/board_shape.h"
#include "shell/game_controller.h"
#include "shell/shell_prefs.h"
#include "shell/time_controller.h"

namespace tb {

std::string HowToCard::SeenKey(GameType type) {
  return std::string(kKeyPrefix) + GameData::SavedKey(type);
}

namespace {
// The game the player chose, or false when there is none to explain.
bool ChosenGame(GameType* type) {
  const GameController* game = GameController::Instance();
  if (!game || game->currGameTypeIndex < 0 || game->currGameTypeIndex >= GameData::kGameTypeCount)
    return false;
  *type = static_cast<GameType>(game->currGameTypeIndex);
  return true;
}
}  // namespace

void HowToCard::OnGameShown() {
  GameType type;
  if (!ChosenGame(&type))
    return;
  const Prefs* store = ShellPrefs();
  if (store && store->HasKey(SeenKey(type)))
    return;
  Show(type);
}

void HowToCard::ShowForCurrentGame() {
  GameType type;
  if (ChosenGame(&type))
    Show(type);
}

bool HowToCard::Show(GameType type) {
  const size_t index = static_cast<size_t>(type);
  SceneObject* layer = card.Get();
  if (index >= pages.size() || pages[index].text.empty() || !layer || !layer->IsAlive())
    return false;
  const HowToPage& page = pages[index];
  if (Text* t = titleText.Get()) {
    t->Say(Tr(page.title));
    t->color = page.accent;
  }
  if (Image* i = accentImage.Get())
    i->color = page.accent;
  if (Text* t = bodyText.Get())
    t->Say(Tr(page.text));
  layer->SetActive(true);
  shown_ = type;
  ShowPicture();
  SetPaused(true);
  return true;
}

void HowToCard::ShowPicture() {
  Image* image = picture.Get();
  Scene* scene = GetScene();
  const size_t index = static_cast<size_t>(shown_);
  if (!image || !scene || index >= pages.size())
    return;
  const HowToPage& page = pages[index];
  const InputState& screen = scene->GetInput();
  const bool landscape =
      ShapeOf(screen.ScreenWidth(), screen.ScreenHeight()) == ScreenShape::Landscape;
  image->sprite =
      landscape && !page.landscapePicture.empty() ? page.landscapePicture : page.picture;
}

void HowToCard::Dismiss() {
  // Put away by the player: never shown by itself again. A card that only left with its game
  // (a game that could not start) is not marked.
  if (Prefs* store = ShellPrefs(); store && IsOpen())
    store->SetInt(SeenKey(shown_), 1);
  Close();
}

void HowToCard::Close() {
  if (SceneObject* layer = card.Get(); layer && layer->IsAlive())
    layer->SetActive(false);
  SetPaused(false);
}

bool HowToCard::IsOpen() const {
  const SceneObject* layer = card.Get();
  return layer && layer->IsAlive() && layer->ActiveInHierarchy();
}

void HowToCard::Update() {
  // The card leaves with the game layer (the game ended under it): the pause goes with it.
  if (pausing_ && !IsOpen())
    Close();
  // The picture shows the board as it is laid out now: a phone turned under the card turns it.
  if (IsOpen())
    ShowPicture();
}

void HowToCard::OnDisable() {
  if (pausing_)
    SetPaused(false);
}

void HowToCard::SetPaused(bool on) {
  pausing_ = on;
  if (TimeController* timer = TimeController::Instance())
    timer->HoldForOverlay(TimeController::Overlay::HowToCard, on);
}

void HowToCard::DescribeState(nlohmann::ordered_json& out) const {
  out["open"] = IsOpen();
  out["pages"] = pages.size();
}

}  // namespace tb
