// RoadRepairController: builds the road repair board from a layout chosen at random, traces the
// road from the start marker after every turn and reports the win when it reaches the end marker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "games/road_repair/road_matrix.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class RoadRepairItem;
class SceneObject;

class RoadRepairController : public SingletonBase<RoadRepairController> {
 public:
  // Authored.
  std::string lineSprite;                    // a straight piece
  std::string curveSprite;                   // a curve piece
  std::shared_ptr<AudioClip> RotationAudio;  // every tile tap
  Ref<SceneObject> startObj;                 // start marker, moved to its layout position at setup
  Ref<SceneObject> endObj;                   // end marker; its image turns green on the win
  Ref<SceneObject> endSolvedMark;        // a check beside the green, for players who cannot tell it
  std::vector<RoadMatrix> matrixAssets;  // at least one
  std::vector<Ref<SceneObject>> buttonsArray;  // the 40 tiles, in board order

  // Run time.
  int currentIndex = 0;  // the layout in play
  int startRow = -1;     // board index of the start tile
  int endRow = -1;       // board index of the end tile
  bool roadWon = false;  // the win has been reported for this board

  // Builds the board before the first frame.
  void Start() override;
  // Clears every tile, then traces the road from the start tile.
  void CheckRoad();
  // Run by the trace when the road leaves the board: wins when it left through the end tile's top.
  void CheckWin();

  // The tile at board index k, or null.
  RoadRepairItem* Tile(int k) const;

  const char* TypeName() const override { return "RoadRepairController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  bool built_ = false;
};

}  // namespace tb
