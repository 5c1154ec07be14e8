// Entry point: for now the headless main loop running a tiny demo scene.
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

class DemoSpinner : public tb::Component {
 public:
  void Start() override { tb::Log::Info("demo: spinner started"); }
  void Update() override { GetTransform().Rotate({0, 0, 90 * tb::Time::DeltaTime()}); }
};

tb::Routine Announce(tb::Component* self) {
  co_await tb::WaitSeconds{0.5};
  tb::Log::Info("demo: half a second of game time has passed, angle " +
                std::to_string(self->GetTransform().LocalEulerAngles().z));
  co_await tb::WaitSeconds{0.5};
  tb::Log::Info("demo: one second, quitting");
  self->GetScene()->Quit();
}

}  // namespace

int main() {
  tb::Scene scene;
  tb::SceneObject* spinner = scene.CreateObject("Spinner");
  auto* c = spinner->AddComponent<DemoSpinner>();
  c->StartRoutine(Announce(c));
  int frames = 0;
  while (!scene.QuitRequested() && frames < 600) {
    scene.Frame(1.0 / 60.0);
    ++frames;
  }
  std::printf("demo: ran %d frames\n", frames);
  return 0;
}
