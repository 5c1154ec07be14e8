// A tap on a locked menu tile in the real main scene: the game does not start, the tile shakes
// (unless the player asked for less motion) and its caption flashes, then all stands as before;
// an open game's tile and a tile under a screen drawn over the menu do not answer that way.
#include "shell/locked_tile_nudge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/motion/reduced_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "shell/game_controller.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

class LockedTileNudgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    // A returning player with nothing won: the story's start seen, every counted game but the
    // open ones locked.
    prefs.SetInt("Story", 1);
    prefs.SetInt("fistStartPrefs", 1);
    scene.SetPrefs(&prefs);
    scene.AddSystem(&ui);  // lays the menu out and turns taps into clicks
    scene.GetInput().SetScreenSize(360, 640);
    RegisterContent(scene);
    ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
    scene.Frame(kFrame);
    scene.Frame(kFrame);
  }
  void TearDown() override {
    SetReducedMotion(false);
    scene.SetPrefs(nullptr);
    ResetAllSingletonSlotsForTests();
  }
  SceneObject* Tile(const char* game) {
    return scene.Find(std::string("Tiles/") + game + "Tile/" + game, true);
  }
  void TapOn(SceneObject* o) {
    Vec2 c[4];
    o->GetComponent<RectTransform>()->ScreenCorners(c);
    const Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    scene.GetInput().QueuePointerDown(centre);
    scene.Frame(kFrame);
    scene.GetInput().QueuePointerUp(centre);
    scene.Frame(kFrame);
  }
  // Over the nudge's frames: the farthest the tile strayed and whether its caption changed colour.
  struct Seen {
    float strayed = 0;
    bool flashed = false;
  };
  Seen Watch(SceneObject* tile, Text* caption, Color rest) {
    Seen seen;
    for (int i = 0; i < 60; ++i) {
      seen.strayed = std::max(seen.strayed,
                              std::fabs(tile->GetComponent<RectTransform>()->AnchoredPosition().x));
      seen.flashed = seen.flashed || !(caption->color == rest);
      scene.Frame(kFrame);
    }
    return seen;
  }

  static constexpr double kFrame = 1.0 / 60;
  TempFolder folder;
  Prefs prefs{folder.Path()};
  UiSystem ui;  // outlives the scene that calls it
  Scene scene;
};

TEST_F(LockedTileNudgeTest, ALockedTileShakesAndFlashesItsCaptionAndStartsNothing) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    SetReducedMotion(reduced);
    SceneObject* tile = Tile("Wheel");
    ASSERT_NE(tile, nullptr);
    auto* nudge = tile->GetComponent<LockedTileNudge>();
    Text* caption = tile->FindChild("Lock")->FindChild("Caption")->GetComponent<Text>();
    const Color rest = caption->color;
    const int before = nudge->Nudges();
    TapOn(tile);
    EXPECT_EQ(nudge->Nudges(), before + 1);
    const Seen seen = Watch(tile, caption, rest);
    EXPECT_TRUE(seen.flashed);
    if (reduced) {
      EXPECT_EQ(seen.strayed, 0.0f);
    } else {
      EXPECT_GT(seen.strayed, 4.0f);
    }
    // One second later it stands where it stood, in its own colours.
    EXPECT_FALSE(nudge->Nudging());
    EXPECT_EQ(tile->GetComponent<RectTransform>()->AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(caption->color == rest);
    EXPECT_TRUE(scene.Find("MainCanvas", true)) << "the menu stays";
    EXPECT_FALSE(scene.Find("DifficultyCanvas", true)) << "a locked game does not start";
  }
}

TEST_F(LockedTileNudgeTest, OnlyALockedTileTheTapReachesAnswers) {
  auto* wheel = Tile("Wheel")->GetComponent<LockedTileNudge>();
  // A screen over the menu takes the tap: the settings, with the tile under them.
  scene.Find("SettingsCanvas")->SetActive(true);
  scene.Frame(kFrame);
  TapOn(Tile("Wheel"));
  EXPECT_EQ(wheel->Nudges(), 0);
  scene.Find("SettingsCanvas")->SetActive(false);
  scene.Frame(kFrame);
  // An open game starts and does not shake.
  SceneObject* memory = Tile("Memory");
  ASSERT_NE(memory, nullptr);
  TapOn(memory);
  EXPECT_EQ(memory->GetComponent<LockedTileNudge>()->Nudges(), 0);
  EXPECT_TRUE(scene.Find("DifficultyCanvas", true)) << "Pairs is open from the start";
}

}  // namespace
}  // namespace tb
