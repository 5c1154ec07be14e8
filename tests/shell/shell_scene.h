// ShellScene: a small main scene with the five shell services, the seven layers, a menu of game
// buttons and the mute toggle, over a preferences folder that outlives it (for restarts).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"
#include "shell/progress.h"
#include "shell/save_controller.h"
#include "shell/singleton_base.h"
#include "shell/tile_lock.h"
#include "shell/time_controller.h"

namespace tb {

// Marks the root of an instantiated game template.
class GameMarker : public Component {
 public:
  std::string templateName;
};

inline constexpr Color kUnlit{0.3f, 0.3f, 0.3f, 1};

// A clip made in memory: silent runs treat it as playing for `seconds` after Play.
inline std::shared_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
  return std::make_shared<AudioClip>(name, seconds, static_cast<void*>(nullptr));
}

struct ShellScene {
  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<Scene> scene;
  std::vector<std::shared_ptr<GameData>> records;

  GameController* gc = nullptr;
  SaveController* save = nullptr;
  Progress* progress = nullptr;
  TimeController* timer = nullptr;
  AudioController* audio = nullptr;

  SceneObject* mainCanvas = nullptr;
  SceneObject* difficultyCanvas = nullptr;
  SceneObject* gameCanvas = nullptr;
  SceneObject* winCanvas = nullptr;
  SceneObject* failCanvas = nullptr;
  SceneObject* lockedCanvas = nullptr;
  Canvas* storyEndCanvas = nullptr;
  Canvas* startStoryCanvas = nullptr;
  Canvas* endStoryCanvas = nullptr;
  SceneObject* oldObject = nullptr;
  SceneObject* newObject = nullptr;
  Text* playCountText = nullptr;
  Text* progressText = nullptr;
  Button* progressButton = nullptr;
  std::vector<SceneObject*> buttons;
  Text* minutesText = nullptr;
  Text* secondsText = nullptr;
  Image* timerPanel = nullptr;
  Toggle* muteToggle = nullptr;
  AudioSource* music = nullptr;
  AudioSource* sfx = nullptr;
  std::shared_ptr<AudioClip> menuClip = MakeClip("menu", 30.0);

  // How many effect sources are playing this clip now.
  int PlayingSfx(const std::shared_ptr<AudioClip>& clip) const {
    int n = 0;
    for (auto& s : audio->sfxSourceList)
      if (s && s->IsPlaying() && s->clip == clip)
        ++n;
    return n;
  }

  // One record per game: index i has playLimit limits[i] (1 when not given), template names
  // "G<i>a" and "G<i>b", countdown lengths 0 / 120 / 60; the list's uncounted game is the extra
  // one.
  static std::vector<std::shared_ptr<GameData>> MakeRecords(const std::vector<int>& limits) {
    std::vector<std::shared_ptr<GameData>> out;
    for (int i = 0; i < GameData::kGameTypeCount; ++i) {
      auto d = std::make_shared<GameData>();
      d->type = static_cast<GameType>(i);
      d->name = {"G" + std::to_string(i) + "a", "G" + std::to_string(i) + "b"};
      d->relaxDuration = 0;
      d->hardDuration = 120;
      d->impossibleDuration = 60;
      d->playLimit = i < static_cast<int>(limits.size()) ? limits[static_cast<size_t>(i)] : 1;
      d->IsDemo = !kGames[i].counted;
      out.push_back(std::move(d));
    }
    return out;
  }

  // A fresh run: new store over `folder`, new scene, records loaded from the store as it is
  // added (the save controller's Awake).
  ShellScene(const std::filesystem::path& folder, std::vector<int> limits = {}) {
    ResetAllSingletonSlotsForTests();
    prefs = std::make_unique<Prefs>(folder);
    scene = std::make_unique<Scene>();
    scene->SetPrefs(prefs.get());
    records = MakeRecords(limits);
    for (const auto& r : records)
      for (const auto& n : r->name)
        scene->RegisterTemplate(n, [n](Scene&) {
          auto o = SceneObject::Create(n);
          o->AddComponent<GameMarker>()->templateName = n;
          return o;
        });
    Build();
  }

  ~ShellScene() {
    scene.reset();
    prefs->Flush();
    ResetAllSingletonSlotsForTests();
  }

  // Runs the first frame (every Start).
  void FirstFrame() { scene->Frame(0.016); }

  SceneObject* Layer(SceneObject* root, const char* name, bool active) {
    SceneObject* o = root->CreateChild(name);
    o->SetActive(active);
    return o;
  }
  Canvas* CanvasLayer(SceneObject* root, const char* name, bool rendering) {
    auto* c = root->CreateChild(name)->AddComponent<Canvas>();
    c->SetEnabled(rendering);
    return c;
  }

  void Build() {
    auto root = SceneObject::Create("Main");
    SceneObject* services = root->CreateChild("Services");

    mainCanvas = Layer(root.get(), "MainCanvas", true);
    difficultyCanvas = Layer(root.get(), "DifficultyCanvas", false);
    gameCanvas = Layer(root.get(), "GameCanvas", false);
    winCanvas = Layer(root.get(), "WinCanvas", false);
    failCanvas = Layer(root.get(), "FailCanvas", false);
    lockedCanvas = Layer(root.get(), "LockedCanvas", false);
    storyEndCanvas = CanvasLayer(root.get(), "StoryEndCanvas", false);
    startStoryCanvas = CanvasLayer(root.get(), "StartStoryCanvas", false);
    endStoryCanvas = CanvasLayer(root.get(), "EndStoryCanvas", false);

    // Menu: one button per record with lock overlay, remaining-wins text and three lights.
    for (size_t i = 0; i < records.size(); ++i) {
      SceneObject* b = mainCanvas->CreateChild("Game" + std::to_string(i));
      auto* button = b->AddComponent<Button>();
      button->interactable = false;
      SceneObject* lock = b->CreateChild("Lock");
      auto* parts = b->AddComponent<TileLock>();
      parts->overlay = lock;
      parts->remaining = lock->CreateChild("Remaining")->AddComponent<Text>();
      auto* lights = b->AddComponent<DiffHolder>();
      auto light = [&](const char* n) {
        auto* img = b->CreateChild(n)->AddComponent<Image>();
        img->color = kUnlit;
        return img;
      };
      lights->relaxImage = light("Relax");
      lights->hardImage = light("Hard");
      lights->impossibleImage = light("Impossible");
      buttons.push_back(b);
    }
    playCountText = mainCanvas->CreateChild("PlayCount")->AddComponent<Text>();
    oldObject = mainCanvas->CreateChild("Old");
    newObject = mainCanvas->CreateChild("New");
    newObject->SetActive(false);

    SceneObject* progressObject = mainCanvas->CreateChild("Progress");
    progressButton = progressObject->AddComponent<Button>();
    progress = progressObject->AddComponent<Progress>();
    progressText = progressObject->CreateChild("Text")->AddComponent<Text>();
    for (const auto& r : records)
      if (!r->IsDemo)  // the extra game does not count
        progress->games.push_back(r);
    progress->uiText = progressText;
    progress->Old = {oldObject};
    progress->New = {newObject};
    progress->startStoryCanvas = startStoryCanvas;
    progress->endStoryCanvas = endStoryCanvas;
    progress->DemoObject = buttons[static_cast<size_t>(GameType::Demo)];

    // Countdown panel on the game layer.
    SceneObject* panel = gameCanvas->CreateChild("Timer");
    timerPanel = panel->AddComponent<Image>();
    minutesText = panel->CreateChild("Minutes")->AddComponent<Text>();
    secondsText = panel->CreateChild("Seconds")->AddComponent<Text>();

    // Audio: one music and one effect source, a mute toggle bound to SetMute.
    SceneObject* musicRoot = services->CreateChild("Music");
    SceneObject* sfxRoot = services->CreateChild("Sfx");
    music = musicRoot->CreateChild("MusicSource")->AddComponent<AudioSource>();
    sfx = sfxRoot->CreateChild("SfxSource")->AddComponent<AudioSource>();
    muteToggle = mainCanvas->CreateChild("Mute")->AddComponent<Toggle>();

    audio = services->CreateChild("AudioController")->AddComponent<AudioController>();
    audio->musicSourceList = {music};
    audio->sfxSourceList = {sfx};
    audio->MusicParentTransform = musicRoot;
    audio->SfxParentTransform = sfxRoot;
    audio->toggleButton = muteToggle;
    AudioController* a = audio;
    Toggle* t = muteToggle;
    muteToggle->onValueChanged.AddAuthored([a, t](bool) { a->SetMute(t); });

    gc = services->CreateChild("GameController")->AddComponent<GameController>();
    gc->GameDataArray = records;
    gc->MainCanvas = mainCanvas;
    gc->DifficultyCanvas = difficultyCanvas;
    gc->GameCanvas = gameCanvas;
    gc->WinCanvas = winCanvas;
    gc->FailCanvas = failCanvas;
    gc->LockedCanvas = lockedCanvas;
    gc->StoryEndCanvas = storyEndCanvas;
    gc->MenuClip = menuClip;

    save = services->CreateChild("SaveController")->AddComponent<SaveController>();
    save->PrefsName = "playCount";
    save->PlayCountText = playCountText;
    save->progressUI = progress;
    for (SceneObject* b : buttons)
      save->readyButtons.emplace_back(b);

    timer = services->CreateChild("TimeController")->AddComponent<TimeController>();
    timer->minutesText = minutesText;
    timer->secondsText = secondsText;
    timer->baseImage = timerPanel;

    scene->Add(std::move(root));
  }

  // The remaining-wins text of button i.
  std::string Remaining(size_t i) const {
    return buttons[i]->Child(0)->Child(0)->GetComponent<Text>()->text;
  }
  bool Unlocked(size_t i) const {
    auto* b = buttons[i]->GetComponent<Button>();
    return b->interactable && b->Enabled() && !buttons[i]->Child(0)->ActiveSelf();
  }
  bool Unlocked(GameType type) const { return Unlocked(static_cast<size_t>(type)); }
  std::string Remaining(GameType type) const { return Remaining(static_cast<size_t>(type)); }
  // Plays one game at a difficulty to a win and returns through `leave`.
  void Win(GameType type, DifficultyType dif) {
    gc->SetType(type);
    gc->SetDif(dif);
    gc->OnWin();
  }
  SceneObject* CurrentGame() const { return gc->currentGame.Get(); }
};

}  // namespace tb
