// AppRig: the whole app in this process, headless at 1080 x 1920 like a phone, with a returning
// player's preferences (every game open) in a temporary folder. Each frame's three phases are
// timed apart: the scene's frame (logic), building the draw lists, and software presentation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"

namespace tb::bench {

struct FrameTimes {
  double logic = 0;    // Scene::Frame, seconds
  double lists = 0;    // EmitWorld + EmitUi
  double present = 0;  // painting the list into the headless surface (when it was painted)
  bool presented = false;
  // The frame's working set: bytes of the sprite and text textures it drew.
  size_t spriteBytes = 0, textBytes = 0;
};

class AppRig {
 public:
  // The folder must exist and be the rig's own (it is written to every frame something changes).
  explicit AppRig(const std::filesystem::path& prefsFolder);
  ~AppRig();
  AppRig(const AppRig&) = delete;
  AppRig& operator=(const AppRig&) = delete;

  // Builds the main scene and runs its first frame. False, with the reason, when it cannot.
  bool Start(std::string& error);

  // One frame of 1/60 s with whatever input was queued. Its list is painted every
  // `presentEvery` frames: software painting at this size costs far more than the rest, and
  // the logic does not depend on it.
  FrameTimes Frame();
  void SetPresentEvery(int frames) { presentEvery_ = frames > 0 ? frames : 1; }

  // A tap at the centre of the named active object: press, a frame, release, a frame.
  bool TapOn(const std::string& name, std::string& error);
  void PressEscape();

  Scene& GetScene() { return scene_; }
  HeadlessPlatform& Platform() { return platform_; }
  int Width() const { return platform_.PixelWidth(); }
  int Height() const { return platform_.PixelHeight(); }

 private:
  Prefs prefs_;
  HeadlessPlatform platform_;
  Scene scene_;
  UiSystem ui_;
  DrawList list_;
  int presentEvery_ = 1;
  long frameNumber_ = 0;
};

}  // namespace tb::bench
