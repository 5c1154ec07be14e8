// The audio service: pool reuse and growth, mute of every source (also clones), StopMusic, the
// saved mute state, and the logged failure path.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/toggle.h"
#include "shell/audio_controller.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"
#include "tests/shell/shell_scene.h"

namespace tb {
namespace {

class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonSlotsForTests();
    scene.SetPrefs(&prefs);
  }
  void TearDown() override { ResetAllSingletonSlotsForTests(); }

  // Builds the service with one source per pool and a toggle bound to SetMute.
  void Build(bool toggleOn = false) {
    auto root = SceneObject::Create("Audio");
    musicParent = root->CreateChild("Music");
    sfxParent = root->CreateChild("Sfx");
    music = musicParent->CreateChild("M")->AddComponent<AudioSource>();
    sfx = sfxParent->CreateChild("S")->AddComponent<AudioSource>();
    toggle = root->CreateChild("Mute")->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(toggleOn);
    audio = root->AddComponent<AudioController>();
    audio->musicSourceList = {music};
    audio->sfxSourceList = {sfx};
    audio->MusicParentTransform = musicParent;
    audio->SfxParentTransform = sfxParent;
    audio->toggleButton = toggle;
    toggle->onValueChanged.AddAuthored([this](bool) {
      ++notified;
      audio->SetMute(toggle);
    });
    scene.Add(root);
  }

  TempFolder folder;
  Prefs prefs{folder.Path()};
  Scene scene;
  SceneObject* musicParent = nullptr;
  SceneObject* sfxParent = nullptr;
  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
  Toggle* toggle = nullptr;
  AudioController* audio = nullptr;
  int notified = 0;
  std::shared_ptr<AudioClip> loop = MakeClip("loop", 20);
  std::shared_ptr<AudioClip> click = MakeClip("click", 0.2);
};

TEST_F(AudioControllerTest, BusyPoolGrowsByClonesUnderItsParent) {
  Build();
  audio->TriggerMusic(loop, 1, true);
  audio->TriggerMusic(click, 0.5f, false);  // the first keeps playing; a clone takes this one
  ASSERT_EQ(audio->musicSourceList.size(), 2u);
  EXPECT_EQ(music->clip, loop);
  EXPECT_TRUE(music->IsPlaying());
  AudioSource* clone = audio->musicSourceList[1].Get();
  EXPECT_EQ(clone->clip, click);
  EXPECT_FLOAT_EQ(clone->volume, 0.5f);
  EXPECT_FALSE(clone->loop);
  EXPECT_EQ(clone->GameObject()->Parent(), musicParent);

  for (int i = 0; i < 3; ++i)
    audio->TriggerSfx(click, 1, false);  // same frame
  EXPECT_EQ(audio->sfxSourceList.size(), 3u);
  EXPECT_EQ(sfxParent->ChildCount(), 3u);

  // Once the effects are over their sources are reused: no further growth.
  for (int i = 0; i < 5; ++i)
    scene.Frame(0.1);
  for (int i = 0; i < 3; ++i)
    audio->TriggerSfx(click, 1, false);
  EXPECT_EQ(audio->sfxSourceList.size(), 3u);
}

TEST_F(AudioControllerTest, MuteReachesEverySourceAndClonesStartMuted) {
  Build();
  audio->TriggerSfx(click, 1, false);
  audio->TriggerSfx(click, 1, false);
  toggle->SetIsOn(true);
  for (const auto& s : audio->sfxSourceList)
    EXPECT_TRUE(s->mute);
  EXPECT_TRUE(music->mute);
  EXPECT_EQ(prefs.GetInt("audioPrefs", -1), 1);

  audio->TriggerSfx(click, 1, false);  // pool grows while muted
  ASSERT_EQ(audio->sfxSourceList.size(), 3u);
  EXPECT_TRUE(audio->sfxSourceList[2]->mute);
  EXPECT_TRUE(audio->sfxSourceList[2]->IsPlaying());  // muted sounds still run

  toggle->SetIsOn(false);
  for (const auto& s : audio->sfxSourceList)
    EXPECT_FALSE(s->mute);
  EXPECT_EQ(prefs.GetInt("audioPrefs", -1), 0);
}

TEST_F(AudioControllerTest, StoredMuteIsRestoredAtCreation) {
  struct Case {
    int stored;  // -1: nothing stored
    bool authoredOn;
    bool expectOn;
    int expectNotified;
  };
  const Case cases[] = {
      {1, false, true, 1},   // turned on: the binding mutes the pools
      {0, false, false, 0},  // no change, no notification
      {0, true, false, 1},
      {-1, true, true, 0},  // nothing stored: as authored
  };
  for (const Case& c : cases) {
    ResetAllSingletonSlotsForTests();
    prefs.DeleteAll();
    if (c.stored >= 0)
      prefs.SetInt("audioPrefs", c.stored);
    notified = 0;
    Build(c.authoredOn);
    EXPECT_EQ(toggle->IsOn(), c.expectOn) << c.stored << c.authoredOn;
    EXPECT_EQ(notified, c.expectNotified) << c.stored << c.authoredOn;
    EXPECT_EQ(music->mute, c.expectNotified ? c.expectOn : false) << c.stored << c.authoredOn;
    scene.Destroy(audio->GameObject());
    scene.Frame(0);
  }
}

TEST_F(AudioControllerTest, StopMusicStopsOnlyTheFirstSourceHoldingTheClip) {
  Build();
  audio->TriggerMusic(loop, 1, true);
  audio->TriggerMusic(loop, 1, true);
  ASSERT_EQ(audio->musicSourceList.size(), 2u);
  audio->StopMusic(click);  // held by no source
  EXPECT_TRUE(audio->musicSourceList[0]->IsPlaying());
  EXPECT_TRUE(audio->musicSourceList[1]->IsPlaying());
  audio->StopMusic(loop);
  EXPECT_FALSE(audio->musicSourceList[0]->IsPlaying());
  EXPECT_TRUE(audio->musicSourceList[1]->IsPlaying());
  audio->StopMusic(nullptr);  // a source without a clip never matches
  EXPECT_TRUE(audio->musicSourceList[1]->IsPlaying());
}

TEST_F(AudioControllerTest, PoolWithoutSourcesLogsTheErrorLineAndCarriesOn) {
  Build();
  audio->sfxSourceList.clear();
  LogCapture log;
  audio->TriggerSfx(click, 1, false);
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"--> AudioController source missing Catched !!!"});

  // A destroyed source is passed over; with every entry gone the same line is logged.
  log.Clear();
  scene.Destroy(music->GameObject());
  scene.Frame(0);
  audio->TriggerMusic(loop, 1, true);
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"--> AudioController source missing Catched !!!"});
}

TEST_F(AudioControllerTest, AudioTriggerPlaysAnEffect) {
  Build();
  auto* trigger = scene.CreateObject("T")->AddComponent<AudioTrigger>();
  trigger->TriggerSFX(click);
  EXPECT_EQ(sfx->clip, click);
  EXPECT_TRUE(sfx->IsPlaying());
  EXPECT_FLOAT_EQ(sfx->volume, 1);
  EXPECT_FALSE(sfx->loop);
}

}  // namespace
}  // namespace tb
