// Builds and registers the decrypter game's template: hex pieces with arrows on a board, one
// layout per authored file, read from the layout data.
#include "content/decrypter/decrypter_content.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/decrypter/decrypter_layouts.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hint_line_place.h"
#include "games/decrypter/decrypter_controller.h"
#include "games/decrypter/decrypter_hint.h"
#include "games/decrypter/decrypter_item.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// One piece: the hexagon that turns, its item (tap area and arrows) at the centre, and the check
// shown once solved, which does not turn with it.
DecrypterItem* BuildPiece(SceneObject* layoutRoot, const DecrypterLayout& layout,
                          const DecrypterPieceData& data) {
  const Vec2 centre = DecrypterCellCentre(layout, data.column, data.row);
  SceneObject* piece =
      MakeRect(layoutRoot, data.id, kCenter, centre, {kDecrypterPieceSize, kDecrypterPieceSize});
  AddImage(piece, "piece_hex");
  // The starting turn is set on the hexagon, so the item and the arrows beneath it turn along with
  // it.
  piece->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(data.angle)});

  SceneObject* itemObject =
      MakeRect(piece, data.id + "Item", kCenter, {0, 0}, {kDecrypterHitSize, kDecrypterHitSize});
  // A clear image that catches the pointer: it gives the button its tap area without drawing over
  // the hexagon.
  AddImage(itemObject, "", Color::Clear(), true);
  auto* button = itemObject->AddComponent<Button>();
  button->disabledColor = Color::Clear();  // the tap area stays invisible in every state
  button->pressedColor = Color::Clear();
  auto* item = itemObject->AddComponent<DecrypterItem>();
  // The offset and the angle both come from the edge number and are relative to the unturned
  // piece; the hexagon's own angle is added through the parent. The name holds the position in the
  // list, not the edge: arrows {2, 5} make Arrow0 on edge 2 and Arrow1 on edge 5.
  for (size_t i = 0; i < data.arrows.size(); ++i) {
    const int edge = data.arrows[i];
    SceneObject* arrow =
        MakeRect(itemObject, "Arrow" + std::to_string(i), kCenter, DecrypterArrowOffset(edge),
                 {kDecrypterArrowSize, kDecrypterArrowSize});
    AddImage(arrow, "piece_arrow");
    arrow->GetTransform().SetLocalEulerAngles({0, 0, DecrypterEdgeDegrees(edge)});
  }
  // Returns the item, not the hexagon, because the caller uses it to fill in neighbours and the
  // check.
  return item;
}

// Each layout fills the board, framed for its own pieces and marks. On a landscape screen a
// layout taller than wide lies across, turned a quarter (its checks kept upright).
void FrameLayout(SceneObject* layoutRoot, const DecrypterLayout& layout) {
  float halfW = 0, halfH = 0;
  auto grow = [&](int column, int row) {
    const Vec2 c = DecrypterCellCentre(layout, column, row);
    halfW = std::max(halfW, std::abs(c.x));
    halfH = std::max(halfH, std::abs(c.y));
  };
  for (const DecrypterPieceData& p : layout.pieces)
    grow(p.column, p.row);
  for (const DecrypterMarkData& m : layout.marks)
    grow(m.column, m.row);
  const Vec2 size{2 * halfW + kDecrypterPieceSize, 2 * halfH + kDecrypterPieceSize};
  FitToParent* fit = FitIntoParent(layoutRoot, size);
  fit->maxScale = kDecrypterMaxFrameScale;
  fit->landscape = {{0, 0}, size, 0, 0, 0, 0, size.y > size.x ? -1 : 0};
  fit->landscapeDiffers = true;
  fit->Fit();
}

std::shared_ptr<SceneObject> BuildDecrypter(const std::string& name,
                                            const std::vector<DecrypterLayout>& layouts) {
  const Color accent = AccentFor(static_cast<int>(GameType::Decrypter));
  auto root = MakeShapedCanvas(name, 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);

  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -(kTopBar + 24)}, {984, 110});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.Decrypter.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 128)}, 110);

  auto* controller = root->AddComponent<DecrypterController>();
  controller->rotateAudio = AudioClip::Load("turn");
  controller->winAudio = AudioClip::Load("win");
  auto* hints = root->AddComponent<DecrypterHint>();
  hints->controller = controller;

  SceneObject* board =
      MakeRect(root.get(), "Board", kCenter, {0, kDecrypterBoardCentreY}, kDecrypterBoardSize);
  for (const DecrypterLayout& layout : layouts) {
    SceneObject* layoutRoot = MakeStretched(board, layout.name);
    FrameLayout(layoutRoot, layout);
    std::map<std::string, SceneObject*> targets;
    std::vector<DecrypterItem*> items;
    for (const DecrypterMarkData& m : layout.marks) {
      SceneObject* mark =
          MakeRect(layoutRoot, m.id, kCenter, DecrypterCellCentre(layout, m.column, m.row),
                   {kDecrypterMarkSize, kDecrypterMarkSize});
      AddImage(mark, "piece_dot", accent);
      targets[m.id] = mark;
    }
    for (const DecrypterPieceData& p : layout.pieces) {
      DecrypterItem* item = BuildPiece(layoutRoot, layout, p);
      targets[p.id] = item->GameObject();
      items.push_back(item);
    }
    // Checks after every piece, so a turning neighbour never covers one.
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
      const DecrypterPieceData& p = layout.pieces[i];
      SceneObject* check = MakeRect(layoutRoot, p.id + "Check", kCenter,
                                    DecrypterCellCentre(layout, p.column, p.row),
                                    {kDecrypterCheckSize, kDecrypterCheckSize});
      AddImage(check, "check");
      check->AddComponent<StaysUpright>();
      check->SetActive(false);
      items[i]->solvedMark = check;
      for (const std::string& n : p.neighbours)
        items[i]->neightbours.emplace_back(targets.at(n));
    }
    layoutRoot->SetActive(false);
    controller->gameVersions.emplace_back(layoutRoot);
    hints->boards.push_back(DecrypterModel(layout));
    hints->pieces.emplace_back(items.begin(), items.end());
  }

  SceneObject* hint = MakeRect(root.get(), "Instruction", kBottom, {0, kEdge + 20}, {984, 110});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(hint, Tr("decrypter.hint"), kBodySize, kTextSecondary);
  PlaceGameTitle(title, 110);
  PlaceGameHint(hint, 260, 130 + kLevelCaptionHeight);
  // The board takes the height between the level caption and the hint (in landscape the whole
  // area beside the side column).
  PlaceByShape(board,
               Placement::Stretched(kEdge, kEdge + 20 + 110 + 12, kEdge, kTopBar + 128 + 110 + 8),
               Placement::Stretched(kSideColumnRight, kEdge, kEdge, kUnderBar));
  return root;
}

}  // namespace

// Builds the game from the given layouts directly, without a scene or the layout files.
std::shared_ptr<SceneObject> BuildDecrypterTemplate(const std::string& name,
                                                    const std::vector<DecrypterLayout>& layouts) {
  return BuildDecrypter(name, layouts);
}

void RegisterDecrypterTemplates(Scene& scene) {
  kit::RegisterLevelTemplates(scene, GameType::Decrypter,
                              ReadDecrypterLayouts(DecrypterLayoutsFolder()),
                              [](const std::string&, const auto& levels, size_t) {
                                // Every level's template builds the game under one name.
                                return BuildDecrypter(kDecrypterTemplate, levels);
                              });
}

}  // namespace tb
