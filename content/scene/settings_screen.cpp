// Builds the settings screen in the house style: a column of rows on a portrait phone, two
// columns of rows under the title on a landscape one.
#include "content/scene/settings_screen.h"

#include <string>

#include "content/kit/shape_layout.h"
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
constexpr float kControlHeight = 140;  // 46 px and more on a 640 x 360 phone
constexpr float kLabelWidth = kRowWidth - kControlWidth - 80;
// Landscape (1920 x 1080 reference): rows in two columns, then reset progress, then Back.
constexpr float kWideRowWidth = 840;
constexpr float kWideColumnX = kWideRowWidth / 2 + 20;
constexpr float kWideLabelWidth = kWideRowWidth - kControlWidth - 80;
constexpr float kWideTop = 200, kWideStep = 190;  // the rows' centres, from the screen's centre

// A row: a panel with its name at the left; the control goes at its right. `index` counts rows
// from the top of the portrait column (two a line in landscape).
SceneObject* MakeRow(SceneObject* parent, const std::string& name, const char* labelKey,
                     int index) {
  constexpr float kTop0 = 480, kStep = 200;
  const Vec2 at{0, kTop0 - index * kStep};
  SceneObject* row = MakeRect(parent, name, kCenter, at, {kRowWidth, kRowHeight});
  PlaceByShape(row, Placement::At(kCenter, at, {kRowWidth, kRowHeight}),
               Placement::At(kCenter,
                             {(index % 2 == 0 ? -1.0f : 1.0f) * kWideColumnX,
                              kWideTop - static_cast<float>(index / 2) * kWideStep},
                             {kWideRowWidth, kRowHeight}));
  AddImage(row, "panel");
  SceneObject* label =
      MakeRect(row, "Label", {0, 0.5f}, {40 + kLabelWidth / 2, 0}, {kLabelWidth, kRowHeight - 20});
  PlaceByShape(label, Placement::At({0, 0.5f}, {40, 0}, {kLabelWidth, kRowHeight - 20}, {0, 0.5f}),
               Placement::At({0, 0.5f}, {40, 0}, {kWideLabelWidth, kRowHeight - 20}, {0, 0.5f}));
  AddText(label, Tr(labelKey), kButtonSize, kTextPrimary, true, TextAlign::Left);
  return row;
}

// An on-off switch: "Off" on a dark pill, covered by a lit pill saying "On" while on.
Toggle* MakeSwitch(SceneObject* row) {
  SceneObject* sw = MakeRect(row, "Switch", {1, 0.5f}, {-30 - kControlWidth / 2, 0},
                             {kControlWidth, kControlHeight});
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
  screen.canvas = MakeShapedCanvas("SettingsCanvas", 20);
  SceneObject* root = screen.canvas.get();
  AddImage(MakeStretched(root, "Background"), "", kBackground, true);
  SceneObject* title = MakeRect(root, "Title", kTop, {0, -kEdge - 150}, {960, 120});
  PlaceByShape(title, Placement::At(kTop, {0, -kEdge - 150}, {960, 120}),
               Placement::At(kTop, {0, -kEdge - 60}, {960, 120}));
  AddText(title, Tr("settings.title"), kTitleSize, kTextPrimary, true);

  screen.music = MakeSwitch(MakeRow(root, "Music", "settings.music", 0));
  screen.effects = MakeSwitch(MakeRow(root, "Effects", "settings.effects", 1));
  SceneObject* language = MakeRow(root, "Language", "settings.language", 2);
  screen.language =
      MakeButton(language, "Next", std::string(), {1, 0.5f}, {-30 - kControlWidth / 2, 0},
                 {kControlWidth, kControlHeight}, kOutline);
  screen.languageName =
      MakeLabel(screen.language->GameObject(), "Label", std::string(), 40, kTextPrimary, true);
  AddClickSound(screen.language, click);
  screen.reduceMotion = MakeSwitch(MakeRow(root, "ReduceMotion", "settings.reduceMotion", 3));
  constexpr Vec2 kResetAt{0, 480 - 4 * 200 - 20};
  screen.reset = MakeButton(root, "ResetProgress", Tr("settings.reset"), kCenter, kResetAt,
                            {kRowWidth, 150}, kWarning);
  PlaceByShape(screen.reset->GameObject(), Placement::At(kCenter, kResetAt, {kRowWidth, 150}),
               Placement::At(kCenter, {0, kWideTop - 2 * kWideStep}, {kRowWidth, 150}));
  AddClickSound(screen.reset, click);
  screen.back = MakeButton(root, "SettingsBack", Tr("button.back"), kBottom, {0, kEdge + 160},
                           {420, 150}, kPanel);
  PlaceByShape(screen.back->GameObject(), Placement::At(kBottom, {0, kEdge + 160}, {420, 150}),
               Placement::At(kBottom, {0, kEdge + 40}, {420, 150}));
  AddClickSound(screen.back, click);

  // The confirmation: over everything on this screen, naming what a reset forgets.
  screen.confirm = MakeStretched(root, "ResetConfirm");
  const Dialog dialog =
      MakeDialog(screen.confirm, Tr("settings.reset.title"), Tr("settings.reset.body"), 720);
  // The question hides the screen behind it: through a see-through dim the orange button it was
  // asked from would peek out from under the panel as a strip of its own.
  if (SceneObject* dim = screen.confirm->FindChild("Dim"))
    if (Image* image = dim->GetComponent<Image>())
      image->color = kBackground;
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
