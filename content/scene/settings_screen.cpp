// Builds the settings screen in the house style for a portrait phone (1080 x 1920 reference).
#include "content/scene/settings_screen.h"

#include <string>

#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace tb {

using namespace kit;

namespace {

constexpr float kRowWidth = 960;
constexpr float kRowHeight = 160;
constexpr float kControlWidth = 340;
constexpr float kLabelWidth = kRowWidth - kControlWidth - 80;

// A row: a panel with its name at the left; the control goes at its right.
SceneObject* MakeRow(SceneObject* parent, const std::string& name, const char* labelKey, float y) {
  SceneObject* row = MakeRect(parent, name, kCenter, {0, y}, {kRowWidth, kRowHeight});
  AddImage(row, "panel");
  SceneObject* label =
      MakeRect(row, "Label", {0, 0.5f}, {40 + kLabelWidth / 2, 0}, {kLabelWidth, kRowHeight - 20});
  AddText(label, Tr(labelKey), kButtonSize, kTextPrimary, true, TextAlign::Left);
  return row;
}

// An on-off switch: "Off" on a dark pill, covered by a lit pill saying "On" while on.
Toggle* MakeSwitch(SceneObject* row) {
  SceneObject* sw =
      MakeRect(row, "Switch", {1, 0.5f}, {-30 - kControlWidth / 2, 0}, {kControlWidth, 120});
  AddImage(sw, "pill", kOutline, true);
  MakeLabel(sw, "Off", Tr("settings.off"), kButtonSize, kTextPrimary, true);
  SceneObject* on = MakeStretched(sw, "On");
  AddImage(on, "pill", kPositive);
  MakeLabel(on, "Label", Tr("settings.on"), kButtonSize, kBackground, true);
  auto* toggle = sw->AddComponent<Toggle>();
  toggle->graphic = on;
  return toggle;
}

}  // namespace

SettingsScreen BuildSettingsScreen(const std::shared_ptr<AudioClip>& click) {
  SettingsScreen screen;
  screen.canvas = MakeCanvas("SettingsCanvas", 20);
  SceneObject* root = screen.canvas.get();
  AddImage(MakeStretched(root, "Background"), "", kBackground, true);
  SceneObject* title = MakeRect(root, "Title", kTop, {0, -kEdge - 150}, {960, 120});
  AddText(title, Tr("settings.title"), kTitleSize, kTextPrimary, true);

  constexpr float kTop0 = 480, kStep = 200;
  screen.music = MakeSwitch(MakeRow(root, "Music", "settings.music", kTop0));
  screen.effects = MakeSwitch(MakeRow(root, "Effects", "settings.effects", kTop0 - kStep));
  SceneObject* language = MakeRow(root, "Language", "settings.language", kTop0 - 2 * kStep);
  screen.language = MakeButton(language, "Next", std::string(), {1, 0.5f},
                               {-30 - kControlWidth / 2, 0}, {kControlWidth, 120}, kOutline);
  screen.languageName =
      MakeLabel(screen.language->GameObject(), "Label", std::string(), 40, kTextPrimary, true);
  AddClickSound(screen.language, click);
  screen.reduceMotion =
      MakeSwitch(MakeRow(root, "ReduceMotion", "settings.reduceMotion", kTop0 - 3 * kStep));
  screen.reset = MakeButton(root, "ResetProgress", Tr("settings.reset"), kCenter,
                            {0, kTop0 - 4 * kStep - 20}, {kRowWidth, 150}, kWarning);
  AddClickSound(screen.reset, click);
  screen.back = MakeButton(root, "SettingsBack", Tr("button.back"), kBottom, {0, kEdge + 160},
                           {420, 150}, kPanel);
  AddClickSound(screen.back, click);

  // The confirmation: over everything on this screen, naming what a reset forgets.
  screen.confirm = MakeStretched(root, "ResetConfirm");
  const Dialog dialog =
      MakeDialog(screen.confirm, Tr("settings.reset.title"), Tr("settings.reset.body"), 720);
  screen.cancelReset = MakeButton(dialog.panel, "ResetCancel", Tr("button.cancel"), kBottom,
                                  {-215, 110}, {400, 150}, kPanel);
  screen.confirmReset = MakeButton(dialog.panel, "ResetConfirmed", Tr("settings.reset.confirm"),
                                   kBottom, {215, 110}, {400, 150}, kWarning);
  AddClickSound(screen.cancelReset, click);
  AddClickSound(screen.confirmReset, click);
  screen.confirm->SetActive(false);
  screen.canvas->SetActive(false);
  return screen;
}

}  // namespace tb
