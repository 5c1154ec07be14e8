// Builds the difficulty choice in the house style.
#include "content/scene/difficulty_screen.h"

#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/scene/screen_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/game_data.h"
#include "shell/relays.h"

namespace tb {

using namespace kit;

DifficultyScreen BuildDifficultyScreen(const std::shared_ptr<AudioClip>& click) {
  DifficultyScreen screen;
  screen.canvas = MakeShapedCanvas("DifficultyCanvas", 5);
  SceneObject* dif = screen.canvas.get();
  AddImage(MakeStretched(dif, "Background"), "", kBackground, true);
  // Portrait: the three choices in a column; landscape: side by side under the title.
  SceneObject* difTitle = MakeRect(dif, "Title", kTop, {0, -kEdge - 200}, {900, 120});
  PlaceByShape(difTitle, Placement::At(kTop, {0, -kEdge - 200}, {900, 120}),
               Placement::At(kTop, {0, -kEdge - 60}, {900, 120}));
  AddText(difTitle, Tr("difficulty.title"), kTitleSize, kTextPrimary, true);
  struct DifEntry {
    DifficultyType d;
    const char* label;  // key of what the player reads; the button is named DifficultyName(d)
    const char* hint;   // key
    const char* color;
  };
  const DifEntry difs[] = {
      {DifficultyType::Relax, "difficulty.relax", "difficulty.relax.hint", "#6AB04C"},
      {DifficultyType::Hard, "difficulty.hard", "difficulty.hard.hint", "#F0932B"},
      {DifficultyType::Impossible, "difficulty.impossible", "difficulty.impossible.hint",
       "#EF5C5A"},
  };
  // Portrait: a column in the room between the title and Back, its buttons and the gaps between
  // them growing on a taller phone; landscape: a row a little above the middle.
  SceneObject* choices = MakeStretched(dif, "Choices");
  PlaceByShape(choices, Placement::Stretched(0, kEdge + 160 + 150 + 40, 0, kEdge + 200 + 120 + 40),
               Placement::Stretched(0, 60, 0, 0));
  auto* column = choices->AddComponent<GridReflow>();
  column->cell = {760, 220};
  column->gap = {40, 60};
  column->maxColumns = 1;
  column->maxCellHeight = 330;
  column->maxRowGap = 140;
  column->landscapeCell = {560, 260};
  column->landscapeMaxColumns = 3;
  for (int i = 0; i < 3; ++i) {
    const DifEntry& d = difs[i];
    Button* b = MakeButton(choices, DifficultyName(d.d), "", kCenter, {0, 0}, {760, 220},
                           Color::Hex(d.color));
    // The label sits high in the button to leave a line for the hint.
    Text* label = MakeLabel(b->GameObject(), "Label", Tr(d.label), kButtonSize,
                            TextOn(Color::Hex(d.color)), true);
    label->GameObject()->GetComponent<RectTransform>()->Stretch(0, 70, 0, 0);
    SceneObject* hint = MakeRect(b->GameObject(), "Hint", kBottom, {0, 44}, {700, 56});
    hint->GetComponent<RectTransform>()->anchorMin = {0, 0};
    hint->GetComponent<RectTransform>()->anchorMax = {1, 0};
    hint->GetComponent<RectTransform>()->sizeDelta = {-40, 56};
    AddText(hint, Tr(d.hint), kBodySize, TextOn(Color::Hex(d.color)));
    auto* sel = b->GameObject()->AddComponent<DifficultySelector>();
    sel->Difficulty = d.d;
    AddClickSound(b, click);
    b->onClick.AddAuthored(sel, &DifficultySelector::OnClick);
  }
  column->Reflow(true);
  screen.back = MakeButton(dif, "DifficultyBack", Tr("button.back"), kBottom, {0, kEdge + 160},
                           {420, 150}, kPanel);
  PlaceByShape(screen.back->GameObject(), Placement::At(kBottom, {0, kEdge + 160}, {420, 150}),
               Placement::At(kBottom, {0, kEdge + 40}, {420, 150}));
  AddClickSound(screen.back, click);
  dif->SetActive(false);
  return screen;
}

}  // namespace tb
