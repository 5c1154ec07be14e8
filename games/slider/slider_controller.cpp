// SliderController: the layout choice, the pointer's press, hold and release, and the one win.
#include "games/slider/slider_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/world/camera.h"
#include "games/slider/slider_item.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"
#include "shell/utils.h"

namespace tb {

// Shows one layout and turns the pointer into block drags. Start sets the camera, the chosen index
// and the positions that later calls read. Update then takes the SliderItem under a press, passes
// it the pointer's world point and the cell size while it is held, and drops it on release. Once
// input is closed, the held block is dropped before the pointer is looked at.
float SliderController::Distance() const {
  // Without both points the size is 0, for which SliderWantedCell leaves a block at the cell where
  // it was taken.
  if (!Block1 || !Block2)
    return 0;
  return (Block1->GetTransform().Position() - Block2->GetTransform().Position()).Length();
}

const SliderBoard* SliderController::ShownBoard() const {
  // Checked against the boards, not the layouts, as there may be fewer boards: index 2 with two
  // boards gives null.
  if (chosenIndex < 0 || chosenIndex >= static_cast<int>(boards.size()))
    return nullptr;
  return &boards[static_cast<size_t>(chosenIndex)];
}

void SliderController::Start() {
  mainCam = GetScene() ? Camera::Main(*GetScene()) : nullptr;
  if (games.empty())
    return;  // content gives at least one layout
  const int count = static_cast<int>(games.size());
  int index = Testing ? testingIndex : GameController::LevelInTemplate(count);
  // A bad index falls back to the first layout, so `games` is always indexed within range below.
  if (index < 0 || index >= count) {
    Log::Error("SliderController: testingIndex " + std::to_string(index) + " is outside 0.." +
               std::to_string(count - 1) + "; showing the first layout");
    index = 0;
  }
  chosenIndex = index;
  const SliderBoard* board = ShownBoard();
  if (!board)
    Log::Error("SliderController: layout " + std::to_string(index) +
               " has no board; its blocks will not move");
  // One cell for each block in board order; without a board the list is empty and SliderDragStep
  // finds no step.
  positions = board ? StartPositions(*board) : SliderPositions{};
  if (SceneObject* layout = games[static_cast<size_t>(index)].Get())
    layout->SetActive(true);
}

bool SliderController::InputClosed() const {
  // Without a GameController only the win closes the input.
  if (won)
    return true;
  const GameController* game = GameController::Instance();
  return game && (game->RunIsOver() || game->InputPaused());
}

void SliderController::Update() {
  // The pointer still reaches the world under a win or fail screen: once the run has its
  // result, no block is taken or moved any more.
  if (InputClosed()) {
    currentObject = nullptr;
    return;
  }
  if (Input::GetPointerDown()) {
    // Cleared before the ray is cast, so a press on empty space or on something that is no
    // SliderItem leaves nothing held.
    currentObject = nullptr;
    SceneObject* hit = Utils::RaycastSprites();
    SliderItem* item = hit ? hit->GetComponent<SliderItem>() : nullptr;
    // Without a camera the press has no world point to give to Grab, so the block is not taken.
    if (item && mainCam) {
      currentObject = hit;
      const Vec2 screen = Input::PointerPosition();
      item->Grab(mainCam->ScreenToWorldPoint({screen.x, screen.y, 0}));
    }
  }
  if (Input::GetPointer() && currentObject && mainCam) {
    if (SliderItem* item = currentObject->GetComponent<SliderItem>()) {
      const Vec2 screen = Input::PointerPosition();
      item->ChangePos(mainCam->ScreenToWorldPoint({screen.x, screen.y, 0}), Distance());
    }
  }
  // Comes last, so the hold step above still sees the block in the update that releases it.
  if (Input::GetPointerUp())
    currentObject = nullptr;
}

void SliderController::Win() {
  // A block dragged on after the win (or moved off and back) must not count a second one.
  if (won)
    return;
  // Set before OnWin is called, so a call that comes back into Win during it returns at once.
  won = true;
  currentObject = nullptr;
  Log::Info("Win");
  if (GameController* game = GameController::Instance())
    game->OnWin();
}

void SliderController::MoveAudio() {
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(tapAudio, 1, false);
}

void SliderController::DescribeState(nlohmann::ordered_json& out) const {
  out["chosenIndex"] = chosenIndex;
  const SceneObject* layout = chosenIndex >= 0 && chosenIndex < static_cast<int>(games.size())
                                  ? games[static_cast<size_t>(chosenIndex)].Get()
                                  : nullptr;
  out["layout"] = layout ? layout->Name() : std::string();
  out["cellSize"] = Distance();
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const SliderCell& c : positions)
    cells.push_back({c.x, c.y});
  out["positions"] = std::move(cells);
  const SceneObject* held = currentObject.Get();
  // An object that is no longer alive is written as an empty name.
  out["held"] = held && currentObject.IsAlive() ? held->Name() : std::string();
  out["won"] = won;
}

}  // namespace tb
