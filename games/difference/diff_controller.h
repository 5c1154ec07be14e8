// DiffController: the difference conveyor. A reference picture sits in its frame while the rows
// carry copies of it past the player; exactly one copy on all rows shows the picture with a
// difference. Tapping it loads the next pair and swaps the reference with a short spin; the
// third correct tap wins, and a tap on any other copy loses the run at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "shell/singleton_base.h"

namespace tb {

class AudioClip;
class DiffItem;
class Image;

class DiffController : public SingletonBase<DiffController> {
 public:
  // One picture pair: as the reference shows it, and the same picture with the difference.
  struct DiffData {
    std::string normalSprite;
    std::string wrongSprite;
    std::string name;    // what the picture is ("boat"), for the fail screen
    std::string change;  // what the odd one lacks, in words, for the fail screen
  };

  static constexpr float kSwapHalfSeconds = 0.1f;
  static constexpr float kSwapScale = 0.4f;       // the frame's size at the middle of a swap
  static constexpr float kSwapBorderTurn = 45;    // degrees the frame turns in each half
  static constexpr float kSwapPictureTurn = -90;  // the picture's turn at the middle

  // Authored.
  Ref<Image> baseImage;   // the reference picture, a filled image inside the frame
  Ref<Image> baseBorder;  // the frame around the reference; the swap scales and turns it
  std::vector<Ref<DiffItem>> itemList;  // the rows, at least one
  std::vector<DiffData> dataArray;      // the pairs, at least one
  std::shared_ptr<AudioClip> tapAudio;  // played on every answered tap

  // Run time.
  int counter = 0;    // taps answered
  int dataIndex = 0;  // the current pair

  // Answers a tap on a copy; `value` is whether that copy carries the difference.
  void Next(bool value);

  int DifferenceRow() const { return differenceRow_; }
  int Found() const { return found_; }          // correct answers so far
  bool RunDecided() const { return decided_; }  // won or lost: later taps are not answered
  int SwapsRunning() const { return swapsRunning_; }

  void Start() override;  // the first pair and where its difference hides
  const char* TypeName() const override { return "DiffController"; }
  void DescribeState(nlohmann::ordered_json& out) const override;

 private:
  // The next pair on every row, its difference on a new random row, then the swap.
  void NextImage();
  void DressRows();
  Routine SwapRoutine();

  int differenceRow_ = -1;
  int found_ = 0;
  bool decided_ = false;
  int swapsRunning_ = 0;
  // Where the frame comes to rest once every swap started so far has ended.
  Vec3 borderRest_{};
};

}  // namespace tb
