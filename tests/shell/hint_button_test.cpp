// The hint button in the real main scene, with hints worked out in slices across frames as the
// browser build does: a move made while the answer is worked out drops it (nothing shown, nothing
// counted), and the answer asked for again is the one the search gives in one go.
#include "games/common/hint_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/platform/sliced_task.h"
#include "engine/ui/button.h"
#include "games/slider/slider_controller.h"
#include "games/slider/slider_hint.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

class HintButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    // Each frame gives the work only a step (a few hundred of the slider's arrangements).
    WorkInSlicesEverywhere() = true;
    WorkSliceLength() = std::chrono::microseconds(1);
    scene.SetPrefs(&prefs);
    RegisterContent(scene);
    ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
    scene.Frame(kFrame);
    gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
  }
  void TearDown() override {
    WorkInSlicesEverywhere() = false;
    WorkSliceLength() = std::chrono::microseconds(6000);
    scene.SetPrefs(nullptr);
    ResetAllSingletonSlotsForTests();
  }
  void Click(const std::string& path) {
    SceneObject* o = scene.Find(path, true);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->onClick.Invoke();
    scene.Frame(kFrame);
  }

  static constexpr double kFrame = 1.0 / 60;
  TempFolder folder;
  Prefs prefs{folder.Path()};
  Scene scene;
  GameController* gc = nullptr;
};

TEST_F(HintButtonTest, AMoveWhileTheHintIsWorkedOutDropsItAndTheNextAnswerIsTheSearchs) {
  prefs.SetInt(HowToCard::SeenKey(GameType::Slider), 1);
  gc->SetType(GameType::Slider);
  gc->SetDif(DifficultyType::Relax);
  scene.Frame(kFrame);
  auto* slider = scene.FindFirstActive<SliderController>();
  auto* hints = scene.FindFirstActive<HintController>();
  ASSERT_TRUE(slider && hints);
  ASSERT_GE(slider->chosenIndex, 0);
  const SliderBoard& board = slider->boards[static_cast<size_t>(slider->chosenIndex)];
  const SliderPositions start = StartPositions(board);
  ASSERT_GT(SolveSlider(board, start).arrangements, 500u) << "a search of a few frames at least";
  const HintAnswer expected = slider::NextMove(board, start);
  ASSERT_EQ(expected.kind, HintAnswer::Kind::Step);

  Click("GameCanvas/Bar/Hint");
  EXPECT_TRUE(hints->Thinking());
  scene.Frame(kFrame);
  EXPECT_TRUE(hints->Thinking());
  EXPECT_FALSE(hints->Showing());
  // A block stands a cell over, as after the player's slide.
  SceneObject* layout = slider->games[static_cast<size_t>(slider->chosenIndex)].Get();
  SceneObject* block = layout->FindChild(board.blocks[0].id);
  ASSERT_NE(block, nullptr);
  const Vec3 was = block->GetTransform().Position();
  block->GetTransform().SetPosition(was + Vec3{1, 0, 0});
  scene.Frame(kFrame);
  EXPECT_FALSE(hints->Thinking()) << "the stale search goes on";
  EXPECT_FALSE(hints->Showing());
  EXPECT_EQ(gc->hintsUsed, 0);

  block->GetTransform().SetPosition(was);
  Click("GameCanvas/Bar/Hint");
  int frames = 1;
  while (hints->Thinking()) {
    scene.Frame(kFrame);
    ASSERT_LT(++frames, 20000);
  }
  ASSERT_TRUE(hints->Showing());
  EXPECT_GT(hints->SlicesOfLastHint(), 2);
  EXPECT_EQ(hints->Shown().what, expected.what);
  EXPECT_EQ(gc->hintsUsed, 1);
}

}  // namespace
}  // namespace tb
