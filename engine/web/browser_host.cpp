// The browser's main loop, the back button and page visibility, wired to the app host.
#include "engine/web/browser_host.h"

#include <emscripten.h>

#include <string>

#include "engine/automation/scene_dump.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/app_host.h"
#include "engine/platform/vibration.h"

namespace tb {

namespace {

struct BrowserApp {
  AppHost* host = nullptr;
  std::shared_ptr<void> owner;
  // Presses of the browser's back button not yet answered: the page keeps its history entry
  // only once the app has gone back a screen with them.
  int backPresses = 0;
  std::string dump;    // the last scene dump handed to the page
  bool shown = false;  // the first picture has been presented
};

BrowserApp* app = nullptr;  // made by RunInBrowser, lives as long as the page

extern "C" void tb_web_keep_audio_glue();  // engine/web/audio_glue.js

// clang-format off
EM_JS(void, tb_page_stay, (), { Module.tinkerbox.stayOnPage(); });
EM_JS(void, tb_page_leave, (), { Module.tinkerbox.leavePage(); });
EM_JS(void, tb_page_first_frame, (int waiting), { Module.tinkerbox.firstFrame(waiting); });
EM_JS(void, tb_page_vibrate, (const int* pattern, int count), {
  Module.tinkerbox.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});
// clang-format on

void Pass(void*) {
  AppHost& host = *app->host;
  Scene& scene = host.GetScene();
  // Content left for after the first picture (the games' levels), a piece a frame from the
  // frame after it, which the browser has shown by then.
  if (app->shown)
    scene.RegisterNextWaiting();
  const int backs = app->backPresses;
  app->backPresses = 0;
  for (int i = 0; i < backs; ++i)
    scene.GetInput().QueueKeyDown("AC Back");
  host.LoopPass();
  // The menu answers the back key by ending the app: in a page that means leaving it, as the
  // player asked, when the key was the browser's back button; Escape just stays on the menu.
  const bool leave = scene.QuitRequested();
  scene.CancelQuit();
  if (backs > 0) {
    if (leave)
      tb_page_leave();
    else
      tb_page_stay();
  }
}

}  // namespace

void RunInBrowser(AppHost& host, std::shared_ptr<void> owner) {
  tb_web_keep_audio_glue();
  app = new BrowserApp;
  app->host = &host;
  app->owner = std::move(owner);
  // The page marks its first picture (the start-up time a visit measures) before the work that
  // waits for it.
  host.afterFirstPresent = [after = std::move(host.afterFirstPresent)] {
    app->shown = true;
    tb_page_first_frame(static_cast<int>(app->host->GetScene().RegistrationsWaiting()));
    if (after)
      after();
  };
  SetVibrationOutput([](const VibrationPattern& pattern) {
    tb_page_vibrate(pattern.data(), static_cast<int>(pattern.size()));
  });
  Log::Info("browser: the page drives the frames");
  // 0 frames per second: one pass per animation frame. No simulated infinite loop: main returns.
  emscripten_set_main_loop_arg(&Pass, nullptr, 0, false);
}

}  // namespace tb

// Called by the page (engine/web/page_setup.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void tb_web_back() {
  if (tb::app)
    ++tb::app->backPresses;
}

// Hidden pages get no animation frames: pause, save and silence now, as going to the background
// does, since the page may be closed without another word.
EMSCRIPTEN_KEEPALIVE void tb_web_visibility(int hidden) {
  if (tb::app)
    tb::app->host->SetBackground(hidden != 0);
}

// The scene as the automation dump describes it, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* tb_web_dump() {
  if (!tb::app)
    return "{}";
  tb::app->dump = tb::json_detail::Dump(tb::DumpScene(tb::app->host->GetScene()));
  return tb::app->dump.c_str();
}

}  // extern "C"
