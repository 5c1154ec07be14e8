// The real main scene as the shell services expect it: menu buttons they can unlock, the
// countdown's texts and time-up list, the mute toggle, and the screens that lead back to the menu.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/scene/main_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/automation/object_screen.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "shell/audio_controller.h"
#include "shell/back_key_handler.h"
#include "shell/catalogue.h"
#include "shell/game_controller.h"
#include "shell/progress.h"
#include "shell/relays.h"
#include "shell/save_controller.h"
#include "shell/tile_lock.h"
#include "shell/time_controller.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

class MainSceneWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    scene.SetPrefs(&prefs);
    scene.AddSystem(&ui);  // lays the screens out, so their rectangles can be compared
    scene.GetInput().SetScreenSize(1080, 1920);
    RegisterContent(scene);
    ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
    scene.Frame(0.016);
    gc = GameController::Instance();
    save = SaveController::Instance();
    timer = TimeController::Instance();
    audio = AudioController::Instance();
    ASSERT_TRUE(gc && save && timer && audio && Progress::Instance());
  }
  void TearDown() override {
    scene.SetPrefs(nullptr);
    ResetAllSingletonSlotsForTests();
  }
  Button* Find(const std::string& path) const {
    SceneObject* o = scene.Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }

  // Runs frames covering `seconds` of real time.
  void Pass(double seconds) {
    // Small steps let guards and reveals tick as they do in play. Pass(0.5) runs ten frames, or
    // eleven when the summed t lands just under 0.5, so at least the asked time goes by.
    for (double t = 0; t < seconds; t += 0.05)
      scene.Frame(0.05);
  }
  // A missing or inactive object fails the test under its name but does not stop it: the caller
  // goes on with a zeroed rectangle.
  ScreenRect RectOf(const std::string& name) {
    ScreenRect r{};
    SceneObject* o = scene.Find(name);
    EXPECT_TRUE(o && o->ActiveInHierarchy() && UiScreenRect(*o, r)) << name;
    return r;
  }

  // Declaration order matters: members are destroyed in reverse, so the scene goes before the UI
  // system and the store it points to, and the store goes before its folder.
  TempFolder folder;
  Prefs prefs{folder.Path()};
  UiSystem ui;
  Scene scene;
  GameController* gc = nullptr;
  SaveController* save = nullptr;
  TimeController* timer = nullptr;
  AudioController* audio = nullptr;
};

// In a browser the menu is shown before any level is read: a game counts as playable until its
// levels are read, and one whose every level turned out damaged then shows unavailable.
TEST(MainSceneLevelsLater, AGameFoundWithoutLevelsTurnsUnavailableOnceRead) {
  ResetAllSingletonSlotsForTests();
  TempFolder folder;
  Prefs prefs(folder.Path());
  Scene scene;
  scene.SetPrefs(&prefs);
  RegisterMainScene(scene);
  const CatalogueRecords& catalogue = SharedCatalogue();
  for (const auto& record : catalogue) {
    ASSERT_NE(record, nullptr);
    const bool damaged = record->type == GameType::Memory;
    const std::vector<std::string> names = record->name;
    scene.RegisterLater(names, [names, damaged](Scene& s) {
      for (const std::string& name : damaged ? std::vector<std::string>{} : names)
        s.RegisterTemplate(name, [name](Scene&) { return SceneObject::Create(name); });
    });
  }
  ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
  scene.Frame(0.016);
  SaveController* save = SaveController::Instance();
  ASSERT_NE(save, nullptr);
  const auto tileCaption = [&](GameType game) {
    SceneObject* tile = save->readyButtons.at(static_cast<size_t>(game)).Get();
    const TileLock* lock = tile ? tile->GetComponent<TileLock>() : nullptr;
    const Text* caption = lock ? lock->caption.Get() : nullptr;
    return caption ? caption->text : std::string("(no caption)");
  };
  const std::string unavailable = Str("menu.tile.unavailable");
  EXPECT_NE(tileCaption(GameType::Memory), unavailable);

  while (scene.RegisterNextWaiting()) {
  }
  scene.Frame(0.016);
  EXPECT_EQ(tileCaption(GameType::Memory), unavailable);
  EXPECT_NE(tileCaption(GameType::Wheel), unavailable);
  scene.SetPrefs(nullptr);
  ResetAllSingletonSlotsForTests();
}

// The registration reads the scene's files ahead for the first build; each build still gets
// records of its own, since they count the player's wins.
TEST(MainSceneFilesTest, EveryBuildHasItsOwnRecords) {
  ResetAllSingletonSlotsForTests();
  TempFolder folder;
  Prefs prefs(folder.Path());
  Scene scene;
  scene.SetPrefs(&prefs);
  RegisterContent(scene);
  SceneObject* first = scene.Instantiate("MainScene");
  // Both builds are alive together, so differing record addresses below prove separate objects and
  // not reused memory.
  SceneObject* second = scene.Instantiate("MainScene");
  ASSERT_TRUE(first && second);
  auto* a = first->GetComponentInChildren<GameController>();
  auto* b = second->GetComponentInChildren<GameController>();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->GameDataArray.size(), b->GameDataArray.size());
  // With empty arrays the loop below would pass without comparing anything.
  ASSERT_FALSE(a->GameDataArray.empty());
  for (size_t i = 0; i < a->GameDataArray.size(); ++i) {
    EXPECT_NE(a->GameDataArray[i], b->GameDataArray[i]) << i;
    EXPECT_EQ(a->GameDataArray[i]->Key(), b->GameDataArray[i]->Key());
  }
  scene.SetPrefs(nullptr);
  ResetAllSingletonSlotsForTests();
}

TEST_F(MainSceneWiringTest, MenuButtonsHaveWhatUnlockingNeeds) {
  ASSERT_EQ(save->readyButtons.size(), gc->GameDataArray.size());
  for (size_t i = 0; i < save->readyButtons.size(); ++i) {
    SceneObject* b = save->readyButtons[i].Get();
    ASSERT_NE(b, nullptr) << i;
    const GameData& record = *gc->GameDataArray[i];
    auto* starter = b->GetComponent<GameStarter>();
    ASSERT_NE(starter, nullptr) << i;
    EXPECT_EQ(static_cast<size_t>(starter->GameToStart), i);
    auto* lights = b->GetComponent<DiffHolder>();
    ASSERT_TRUE(lights && lights->relaxImage && lights->hardImage && lights->impossibleImage);
    auto* button = b->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << i;
    SceneObject* lock = b->Child(0);
    ASSERT_NE(lock, nullptr) << i;
    ASSERT_NE(lock->Child(0), nullptr) << i;
    Text* remaining = lock->Child(0)->GetComponent<Text>();
    ASSERT_NE(remaining, nullptr) << i;
    // The menu's refresh reaches the same parts by reference.
    auto* parts = b->GetComponent<TileLock>();
    ASSERT_NE(parts, nullptr) << i;
    EXPECT_EQ(parts->overlay.Get(), lock) << i;
    EXPECT_EQ(parts->remaining.Get(), remaining) << i;
    EXPECT_EQ(parts->caption.Get(), lock->Child(1)->GetComponent<Text>()) << i;
    const bool unlocked = !record.IsDemo && record.playLimit <= 0;
    EXPECT_EQ(button->Enabled() && button->interactable, unlocked) << record.Key();
    EXPECT_EQ(lock->ActiveSelf(), !unlocked) << record.Key();
    if (!unlocked && !record.IsDemo) {
      EXPECT_EQ(remaining->text, std::to_string(record.playLimit)) << record.Key();
    }
  }
  EXPECT_EQ(Progress::Instance()->DemoObject.Get(),
            save->readyButtons[static_cast<size_t>(GameType::Demo)].Get());
  EXPECT_NE(Progress::Instance()->GetComponent<Button>(), nullptr);
  EXPECT_EQ(timer->minutesText->GameObject()->Name(), "Minutes");
  EXPECT_EQ(timer->secondsText->GameObject()->Name(), "Seconds");
}

TEST_F(MainSceneWiringTest, AGameCountsDownToTheFailScreenAndBackToTheMenu) {
  save->readyButtons[1]->GetComponent<Button>()->onClick.Invoke();  // Memory: open from the start
  EXPECT_TRUE(gc->DifficultyCanvas->ActiveSelf());
  Find("DifficultyCanvas/Choices/Hard")->onClick.Invoke();
  ASSERT_TRUE(gc->currentGame.IsAlive());
  ASSERT_TRUE(timer->shouldCount);  // shown game layer starts the countdown
  EXPECT_FLOAT_EQ(timer->currentTime, gc->GameDataArray[1]->hardDuration);
  EXPECT_TRUE(timer->baseImage->GameObject()->ActiveInHierarchy());
  Find("GameCanvas/HowToCard")->onClick.Invoke();  // a first game opens with its card

  timer->currentTime = 0.01f;
  scene.Frame(0.05);
  EXPECT_TRUE(gc->FailCanvas->ActiveSelf());
  EXPECT_FALSE(gc->GameCanvas->ActiveSelf());
  Find("FailContinue")->onClick.Invoke();
  EXPECT_TRUE(gc->LockedCanvas->ActiveSelf());  // the first return
  Find("LockedOk")->onClick.Invoke();
  EXPECT_TRUE(gc->MainCanvas->ActiveSelf());
}

TEST_F(MainSceneWiringTest, MuteToggleMutesBothPoolsAndIsSaved) {
  Toggle* toggle = audio->toggleButton.Get();
  ASSERT_NE(toggle, nullptr);
  toggle->OnClick();
  EXPECT_TRUE(audio->musicSourceList[0]->mute);
  EXPECT_TRUE(audio->sfxSourceList[0]->mute);
  // The default of -1 tells a value that was never saved from a saved one; muted is stored as 1.
  EXPECT_EQ(prefs.GetInt("audioPrefs", -1), 1);
}

// Every record but the extra game's holds a win at Relax.
void WinEveryCountedGameOnce(GameController& gc) {
  for (const auto& record : gc.GameDataArray)
    if (!record->IsDemo)
      record->difficultyCounts.relaxCount = 1;
}

// After the last counted win, Continue on the win screen opens the story end with the menu hidden.
void ReachStoryEnd(GameController* gc, Prefs& prefs) {
  Scene::Current()->Find("StoryIntroStart")->GetComponent<Button>()->onClick.Invoke();
  prefs.SetInt("fistStartPrefs", 1);
  gc->firstStart = false;
  WinEveryCountedGameOnce(*gc);
  gc->SetType(GameType::Memory);
  gc->SetDif(DifficultyType::Relax);
  gc->OnWin();
  Scene::Current()->Find("WinContinue")->GetComponent<Button>()->onClick.Invoke();
  ASSERT_TRUE(gc->StoryEndCanvas->RenderingEnabled());
  EXPECT_FALSE(gc->MainCanvas->ActiveSelf());
}

TEST_F(MainSceneWiringTest, ClosingTheStoryEndAfterTheLastCountedWinShowsTheMenu) {
  ReachStoryEnd(gc, prefs);
  Find("StoryEndClose")->onClick.Invoke();
  EXPECT_FALSE(gc->StoryEndCanvas->RenderingEnabled());
  EXPECT_TRUE(gc->MainCanvas->ActiveSelf());
}

TEST_F(MainSceneWiringTest, BackKeyOnTheStoryEndAfterTheLastCountedWinShowsTheMenu) {
  ReachStoryEnd(gc, prefs);
  auto* back = scene.FindFirstActive<BackKeyHandler>();
  ASSERT_NE(back, nullptr);
  Pass(0.5);  // past the screen's guard
  back->GoBack();
  EXPECT_FALSE(gc->StoryEndCanvas->RenderingEnabled());
  EXPECT_TRUE(gc->MainCanvas->ActiveSelf());
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: for spans 0 to
// 10 and 10 to 20, 10 < 10 is false.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
         a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

TEST_F(MainSceneWiringTest, LockedTilesShowTheNameAndTheWinsStillNeededApart) {
  int locked = 0;
  for (const auto& ref : save->readyButtons) {
    SceneObject* b = ref.Get();
    if (!b->FindChild("Lock")->ActiveInHierarchy())
      continue;
    ++locked;
    const std::string key = b->Name();
    const ScreenRect tile = RectOf(key);
    const ScreenRect name = RectOf(key + "/Lock/Name");
    const ScreenRect remaining = RectOf(key + "/Lock/Remaining");
    const ScreenRect caption = RectOf(key + "/Lock/Caption");
    EXPECT_FALSE(Overlap(name, remaining)) << key;
    EXPECT_FALSE(Overlap(name, caption)) << key;
    // A lock without a count (the bonus game's) gives its caption the count's place.
    if (!scene.Find(key + "/Lock/Remaining")->GetComponent<Text>()->text.empty())
      EXPECT_FALSE(Overlap(remaining, caption)) << key;
    for (const ScreenRect& r : {name, remaining, caption}) {
      EXPECT_GE(r.min.x, tile.min.x) << key;
      EXPECT_LE(r.min.x + r.size.x, tile.min.x + tile.size.x) << key;
      EXPECT_GE(r.min.y, tile.min.y) << key;
      EXPECT_LE(r.min.y + r.size.y, tile.min.y + tile.size.y) << key;
    }
    // The name over the lock is the face's own title, where the title is.
    const ScreenRect title = RectOf(key + "Face/Title");
    EXPECT_EQ(scene.Find(key + "/Lock/Name")->GetComponent<Text>()->text,
              scene.Find(key + "Face/Title")->GetComponent<Text>()->text);
    EXPECT_FLOAT_EQ(name.min.y, title.min.y) << key;
  }
  EXPECT_GT(locked, 0);
}

TEST_F(MainSceneWiringTest, OneTimeScreensGuardTheirButtonAndKeepItAwayFromContinue) {
  Find("StoryIntroStart")->onClick.Invoke();
  auto* back = scene.FindFirstActive<BackKeyHandler>();
  ASSERT_NE(back, nullptr);

  // Where the win and fail screens' buttons are, the ones that open the one-time screens.
  gc->SetType(GameType::Memory);
  gc->SetDif(DifficultyType::Relax);
  gc->OnFail();
  scene.Frame(0.05);
  const ScreenRect failContinue = RectOf("FailContinue");
  gc->CloseGame();
  gc->SetType(GameType::Memory);
  gc->SetDif(DifficultyType::Relax);
  gc->OnWin();
  Pass(1.1);  // the reveal
  const ScreenRect winContinue = RectOf("WinContinue");
  EXPECT_EQ(back->GoBack(), "back to main") << "after the reveal the back key leaves the win";
  ASSERT_TRUE(gc->LockedCanvas->ActiveSelf());
  gc->LockedCanvas->SetActive(false);
  gc->MainCanvas->SetActive(true);

  // The win reveal holds the back key as it holds Continue.
  gc->SetType(GameType::Memory);
  gc->SetDif(DifficultyType::Relax);
  gc->OnWin();
  scene.Frame(0.05);
  EXPECT_EQ(back->GoBack(), "");
  EXPECT_TRUE(gc->WinCanvas->ActiveSelf());
  Pass(1.1);

  // The locked notice, seen the first time a game is left: guarded, then closable.
  prefs.DeleteKey("fistStartPrefs");
  gc->firstStart = true;
  Find("WinContinue")->onClick.Invoke();
  ASSERT_TRUE(gc->LockedCanvas->ActiveSelf());
  scene.Frame(0.05);
  Button* lockedOk = Find("LockedOk");
  EXPECT_FALSE(lockedOk->interactable);
  EXPECT_EQ(back->GoBack(), "");
  EXPECT_TRUE(gc->LockedCanvas->ActiveSelf());
  const ScreenRect lockedRect = RectOf("LockedOk");
  Pass(0.5);
  EXPECT_TRUE(lockedOk->interactable);
  EXPECT_EQ(back->GoBack(), "menu");

  // The story end after the last counted win: the same.
  WinEveryCountedGameOnce(*gc);
  gc->SetType(GameType::Memory);
  gc->SetDif(DifficultyType::Relax);
  gc->OnWin();
  Pass(1.1);
  Find("WinContinue")->onClick.Invoke();
  ASSERT_TRUE(gc->StoryEndCanvas->RenderingEnabled());
  scene.Frame(0.05);
  Button* storyEndClose = Find("StoryEndClose");
  EXPECT_FALSE(storyEndClose->interactable);
  EXPECT_EQ(back->GoBack(), "");
  EXPECT_TRUE(gc->StoryEndCanvas->RenderingEnabled());
  const ScreenRect storyRect = RectOf("StoryEndClose");
  Pass(0.5);
  EXPECT_TRUE(storyEndClose->interactable);
  EXPECT_NE(back->GoBack(), "");
  EXPECT_FALSE(gc->StoryEndCanvas->RenderingEnabled());
  EXPECT_TRUE(gc->MainCanvas->ActiveSelf());

  for (const ScreenRect& opener : {failContinue, winContinue}) {
    EXPECT_FALSE(Overlap(opener, lockedRect));
    EXPECT_FALSE(Overlap(opener, storyRect));
  }
  EXPECT_GT(winContinue.size.x, 0);
}

}  // namespace
}  // namespace tb
