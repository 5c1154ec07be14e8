// The in-process app the game benchmark drives.
#include "bench/games/app_rig.h"

#include <chrono>

#include "content/content.h"
#include "engine/automation/object_screen.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sdl_painter.h"
#include "shell/catalogue.h"
#include "shell/game_data.h"
#include "shell/how_to_card.h"

namespace tb::bench {

namespace {

// Runs the app without a window and times its frames for the benchmark. Start prepares the
// platform, the preferences and the main scene, and has to succeed before frames or taps are asked
// for. Frame is the one place where the scene advances; TapOn and PressEscape queue input and then
// call it. The fixed step keeps game time the same however long a frame takes to compute.
constexpr double kFrameSeconds = 1.0 / 60.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A player who has won every counted game once and seen the story and every how-to-play card:
// nothing is locked, and no story screen or card stands between the menu and a game (a card
// would hold the game's input and time through the scripted play).
void WriteReturningPlayer(Prefs& prefs) {
  int wins = 0;
  for (const auto& record : SharedCatalogue()) {
    if (!record)
      continue;
    // Set before the demo check, so the demos' cards count as seen too.
    prefs.SetInt(HowToCard::SeenKey(record->type), 1);
    if (record->IsDemo)
      continue;
    prefs.SetString(GameData::GameTypeName(record->type),
                    R"({"relaxCount":1,"hardCount":0,"impossibleCount":0})");
    ++wins;
  }
  prefs.SetInt("playCount", wins + 4);
  prefs.SetInt("fistStartPrefs", 1);
  prefs.SetInt("Story", 1);
  prefs.SetInt("storyEnd", 1);
}

}  // namespace

AppRig::AppRig(const std::filesystem::path& prefsFolder) : prefs_(prefsFolder) {}

AppRig::~AppRig() = default;

bool AppRig::Start(std::string& error) {
  PlatformOptions options;
  options.headless = true;
  if (!platform_.Init(options)) {
    error = "the headless platform did not start";
    return false;
  }
  // The preferences go in before the scene is built, so objects that read them as they start find
  // the returning player.
  WriteReturningPlayer(prefs_);
  scene_.SetPrefs(&prefs_);
  scene_.AddSystem(&ui_);
  PhysicsWorld::Of(scene_);
  RegisterContent(scene_);
  if (!scene_.HasTemplate("MainScene") || !scene_.Instantiate("MainScene")) {
    error = "no main scene";
    return false;
  }
  Frame();
  return true;
}

FrameTimes AppRig::Frame() {
  FrameTimes t;
  platform_.PumpEvents(scene_.GetInput());
  // Started after the input is pumped, so logic covers Scene::Frame alone.
  auto start = std::chrono::steady_clock::now();
  scene_.Frame(kFrameSeconds);
  t.logic = SecondsSince(start);

  start = std::chrono::steady_clock::now();
  list_.commands.clear();
  list_.screenWidth = platform_.PixelWidth();
  list_.screenHeight = platform_.PixelHeight();
  EmitWorld(scene_, list_);
  EmitUi(scene_, list_);
  t.lists = SecondsSince(start);

  // The counter moves on at each call, painted or not. With presentEvery_ at 3, frames 0, 3 and 6
  // are painted; those between return with present at 0 and presented false.
  if (frameNumber_++ % presentEvery_ != 0)
    return t;
  start = std::chrono::steady_clock::now();
  platform_.Present(list_);
  t.present = SecondsSince(start);
  t.presented = true;
  // Without a painter both sizes stay 0.
  if (SdlPainter* painter = platform_.Painter()) {
    t.spriteBytes = painter->Sprites().Textures().FrameBytes();
    t.textBytes = painter->Texts().Textures().FrameBytes();
  }
  return t;
}

bool AppRig::TapOn(const std::string& name, std::string& error) {
  SceneObject* object = scene_.Find(name, true);
  Vec2 at;
  std::string why;
  // With no object found, why stays empty and the message says "(not shown)". On failure nothing
  // is queued and no frame runs.
  if (!object || !ObjectScreenPoint(*object, at, &why)) {
    error = "cannot tap " + name + (why.empty() ? " (not shown)" : " (" + why + ")");
    return false;
  }
  // The timings of these two frames are dropped, but both still count towards presentEvery_.
  scene_.GetInput().QueuePointerDown(at);
  Frame();
  scene_.GetInput().QueuePointerUp(at);
  Frame();
  return true;
}

void AppRig::PressEscape() {
  scene_.GetInput().QueueKeyDown("Escape");
  Frame();
}

}  // namespace tb::bench
