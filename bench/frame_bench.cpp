// One headless frame of the demo scene: the frame loop, the UI and world draw lists and the
// software presentation.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/demo/demo_scene.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/app_host.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

struct DemoRig {
  tb::UiSystem ui;
  tb::Scene scene;
  std::unique_ptr<tb::Platform> platform = tb::MakePlatform(true);
  tb::DrawList list;

  bool Start() {
    tb::Log::Quiet(true);
    tb::PlatformOptions options;
    options.headless = true;
    if (!platform->Init(options))
      return false;
    scene.AddSystem(&ui);
    tb::BuildDemoScene(scene);
    Frame();
    return true;
  }
  void Frame() {
    platform->PumpEvents(scene.GetInput());
    scene.Frame(1.0 / 60.0);
    list.Clear();
    list.screenWidth = platform->PixelWidth();
    list.screenHeight = platform->PixelHeight();
    tb::EmitWorld(scene, list);
    tb::EmitUi(scene, list);
    platform->Present(list);
  }
};

void BM_DemoFrameIdle(benchmark::State& state) {
  DemoRig rig;
  if (!rig.Start()) {
    state.SkipWithError("headless platform did not start");
    return;
  }
  for (auto _ : state)
    rig.Frame();
  state.counters["commands"] = static_cast<double>(rig.list.commands.size());
}
BENCHMARK(BM_DemoFrameIdle)->Unit(benchmark::kMicrosecond);

// Every other frame a press or a release on the button, so clicks and the label's new text
// (a fresh string to lay out) are part of the cost.
void BM_DemoFrameTapping(benchmark::State& state) {
  DemoRig rig;
  if (!rig.Start()) {
    state.SkipWithError("headless platform did not start");
    return;
  }
  tb::Vec2 c[4];
  rig.scene.Find("DemoButton")->GetComponent<tb::RectTransform>()->ScreenCorners(c);
  const tb::Vec2 centre = (c[0] + c[2]) * 0.5f;
  bool down = false;
  for (auto _ : state) {
    down = !down;
    if (down)
      rig.scene.GetInput().QueuePointerDown(centre);
    else
      rig.scene.GetInput().QueuePointerUp(centre);
    rig.Frame();
  }
}
BENCHMARK(BM_DemoFrameTapping)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
