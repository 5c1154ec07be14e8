// SliderController: shows one of the authored layouts and turns the pointer into drags: a press
// takes the block under it, holding moves that block after the finger a cell at a time, a
// release lets it go. Keeps where every block stands on the shown board; reports the win once,
// when the main block reaches the exit.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "games/slider/slider_board.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class Camera;
class SceneObject;

class SliderController : public SingletonBase<SliderController> {
 public:
  // Authored.
  Ref<SceneObject> Block1;  // two reference points one cell apart: their distance is the cell
  Ref<SceneObject> Block2;
  std::vector<Ref<SceneObject>> games;  // layout roots, all inactive in the template
  std::vector<SliderBoard> boards;      // by layout: its cells, walls and blocks at the start
  bool Testing = false;                 // always show games[testingIndex]
  int testingIndex = 0;
  std::shared_ptr<AudioClip> tapAudio;  // every one-cell move

  // Run time.
  Ref<SceneObject> currentObject;  // the block being dragged
  Camera* mainCam = nullptr;
  int chosenIndex = -1;       // the layout shown
  SliderPositions positions;  // every block's bottom-left cell on the shown board
  bool won = false;           // the win has been reported

  // The cell size: the distance between the two reference points, read at every use.
  float Distance() const;
  // The shown layout's board; null before the choice or when the builder gave none.
  const SliderBoard* ShownBoard() const;
  // The main block has arrived: logs "Win" and reports the win, once.
  void Win();
  void MoveAudio();

  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "SliderController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  // The run has ended (won here, or decided by the game flow, e.g. time ran out), or the game
  // waits behind a card or for the app to come back.
  bool InputClosed() const;
};

}  // namespace tb
