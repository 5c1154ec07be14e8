// Entry point: reads the command line, builds the scene and runs it in a window, headless, or
// under automation commands.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/options.h"
#include "content/content.h"
#include "content/demo/demo_scene.h"
#include "engine/audio/audio_device.h"
#include "engine/automation/automation.h"
#include "engine/automation/process_clock.h"
#include "engine/automation/startup_steps.h"
#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "engine/core/heap_tuning.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/i18n/locale_match.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_host.h"
#include "engine/platform/side_task.h"
#include "engine/platform/sliced_task.h"
#include "engine/ui/ui_system.h"
#include "shell/settings.h"
#include "shell/turn_phone.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/browser_host.h"
#endif

namespace {

constexpr int kDefaultHeadlessFrames = 10;
constexpr int kContentErrorExit = 3;

// Everything that lives as long as the app runs. Members end in reverse order: the host, the
// scene and the UI system first, then the mixer (after every source is gone), then the
// preferences.
struct Session {
  explicit Session(const std::filesystem::path& prefsFolder) : prefs(prefsFolder) {}
  struct AudioGuard {
    bool open = false;
    ~AudioGuard() {
      if (open)
        tb::AudioDevice::Close();
    }
  };
  tb::Prefs prefs;
  AudioGuard audio;
  // The UI system outlives the scene: tearing the scene down still asks its systems (a collider
  // being disabled looks for the physics world among them).
  tb::UiSystem ui;
  tb::Scene scene;
  tb::AppHost host{scene};
};

// After RegisterContent: the first scene from its templates.
void BuildScene(tb::Scene& scene, bool demo) {
  if (!demo && scene.HasTemplate("MainScene")) {
    tb::Log::Info("building the main scene");
    scene.Instantiate("MainScene");
  } else {
    tb::Log::Info("building the demo scene");
    tb::BuildDemoScene(scene);
  }
}

int Run(const tb::AppOptions& options, const char* argv0) {
  tb::MarkStartupStep("main");
  tb::SetExecutableFolder(tb::ExecutableFolder(argv0));

  if (options.seed) {
    tb::Random::SeedGlobal(*options.seed);
    tb::Log::Info("random seed " + std::to_string(*options.seed));
  }
  const std::filesystem::path prefsFolder = tb::Prefs::ResolveFolder(options.prefsDir);
  tb::Log::Info("preferences in " + prefsFolder.string());
  tb::Log::Info("data from " + tb::DataRoot().string());
  // On the heap: in a browser the session outlives Run, which returns once the page drives the
  // frames.
  auto session = std::make_shared<Session>(prefsFolder);
  tb::Prefs& prefs = session->prefs;
  tb::Scene& scene = session->scene;
  tb::AppHost& host = session->host;
  scene.SetPrefs(&prefs);
  scene.AddSystem(&session->ui);
  tb::PhysicsWorld::Of(scene);

  tb::WorkInSlicesEverywhere() = options.workInSlices;
  tb::PlatformOptions platformOptions;
  platformOptions.headless = options.headless;
  platformOptions.windowWidth = options.width;
  platformOptions.windowHeight = options.height;
  if (options.sizeGiven) {  // another screen shape for the headless pictures
    platformOptions.headlessWidth = options.width;
    platformOptions.headlessHeight = options.height;
  }
  // The content's files are read and checked on a worker while the window opens: SDL's start
  // touches none of it, and the templates it registers are only the worker's until Wait.
  std::string contentError;
  bool contentRead = false;
  tb::SideTask readContent;
#ifdef __EMSCRIPTEN__
  // No worker in a page: the menu comes first, and the games' levels are read after its first
  // picture, one game a frame (or at once for a game asked for sooner).
  const tb::GameLevels games = tb::GameLevels::WhenAsked;
#else
  const tb::GameLevels games = tb::GameLevels::Now;
#endif
  readContent.Start([&] {
    contentRead = tb::TryLoad([&] { tb::RegisterContent(scene, games); }, &contentError);
  });
  // The window first, so the scene is built for its size; the renderer, which takes longest on
  // some machines, after the scene, so the first screen is rasterised while it starts.
  const char* noBackend = options.headless
                              ? "the headless backend could not start"
                              : "could not open a window (no display?); try --headless";
  if (!host.Open(platformOptions)) {
    tb::Log::Error(noBackend);
    return 1;
  }
  const tb::Platform* platform = host.GetPlatform();
  tb::Log::Info(std::string(options.headless ? "headless" : "window") + " backend, " +
                std::to_string(options.width) + "x" + std::to_string(options.height) +
                " logical, " + std::to_string(platform->PixelWidth()) + "x" +
                std::to_string(platform->PixelHeight()) + " pixels");
  // The audio device opens once the first frame is on screen: opening it takes milliseconds
  // (more where no device answers) that the first picture does not need. What the scene asks
  // to play before then (the menu's music) starts from its beginning as soon as it is open.
  // No capture of Run's locals: in a browser the first frame comes after Run has returned.
  if (!options.headless)
    tb::AudioDevice::OpenLater();
  host.afterFirstPresent = [audio = &session->audio, headless = options.headless,
                            report = options.timeToFirstFrame] {
    if (report) {
      std::printf("time_to_first_frame_ms=%.3f\n", tb::SecondsSinceProcessStart() * 1000.0);
      std::fflush(stdout);
    }
    audio->open = !headless && tb::AudioDevice::Open();
    tb::MarkStartupStep("audio");
  };
  // Recorded even when silent, so a headless run can tell the music would be paused.
  host.onPause = [](bool paused) { tb::AudioDevice::PauseAll(paused); };

  // Damaged packaged content stops the start with the loader's message (file and field).
  readContent.Wait();
  tb::MarkStartupStep("content");
  // The player's language before the first screen is built: the saved choice, else the
  // system's (the browser's in the web build), else English.
  if (contentRead)
    tb::ChooseStartLanguage(&prefs, tb::SystemPreferredLocales());
  if (!contentRead || !tb::TryLoad([&] { BuildScene(scene, options.demo); }, &contentError)) {
    tb::Log::Error("cannot start, the app's content is damaged: " + contentError);
    return kContentErrorExit;
  }
  if (tb::TurnPhone* turn = tb::TurnPhone::Instance(); turn && options.boardNeeds)
    tb::ParseShapeName(options.boardNeeds->c_str(), turn->defaultNeed);
  tb::MarkStartupStep("scene");
  if (!host.StartDrawing()) {
    tb::Log::Error(noBackend);
    return 1;
  }

  int rc = 0;
  if (options.timeToFirstFrame) {
    host.StepFrame();  // prints the time once the frame is presented (afterFirstPresent)
  } else if (options.script || options.automation) {
    tb::Automation automation(scene, host);
    // The first frame lays the scene out and presents it, so a script starts from what a
    // player would see.
    host.StepFrame(tb::Automation::kFrameSeconds);
    if (options.script) {
      tb::Log::Info("running the script " + *options.script);
      rc = automation.RunScript(*options.script, std::cout, std::cerr);
      tb::Log::Info(rc == 0 ? "script passed" : "script failed");
    } else {
      tb::Log::Info("automation: reading commands on stdin");
      rc = automation.RunStream(std::cin, std::cout);
    }
  } else if (options.headless || options.frames) {
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    tb::Log::Info("running " + std::to_string(frames) + " frames");
    for (int i = 0; i < frames && !scene.QuitRequested() && !host.CloseRequested(); ++i)
      host.StepFrame(options.headless ? tb::Automation::kFrameSeconds : -1);
  } else {
#ifdef __EMSCRIPTEN__
    tb::RunInBrowser(host, std::move(session));
    return 0;
#else
    host.Run();
#endif
  }

  if (options.screenshot && rc == 0 && !options.timeToFirstFrame) {
    if (host.Screenshot(*options.screenshot)) {
      tb::Log::Info("wrote the screenshot " + *options.screenshot);
    } else {
      rc = 1;  // the reason is logged
    }
  }
  if (!prefs.FlushNow())
    tb::Log::Error("could not save the preferences");
  // The start's steps, on request (the startup benchmark reads only the time to the first frame).
  if (tb::StartupStepsWanted())
    std::fputs(tb::StartupStepsReport().c_str(), stdout);
  tb::Log::Info("exiting with code " + std::to_string(rc));
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  tb::KeepTheHeapSmall();
  tb::AppOptions options;
  std::string error;
  if (!tb::ParseAppOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "tinkerbox: %s\n%s", error.c_str(), tb::AppUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(tb::AppUsage(), stdout);
    return 0;
  }
  try {
    return Run(options, argv[0]);
  } catch (const tb::ContentError& e) {
    // Content read after the start (a game's own files) is caught where it is loaded; this is the
    // last line, so nothing damaged ends in an abort.
    std::fprintf(stderr, "[error] the app's content is damaged: %s\n", e.what());
    return kContentErrorExit;
  }
}
