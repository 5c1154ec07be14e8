// Builds and registers the visit-once game's template: every layout's lines and nodes on one
// board, read from the layout data, with the marker, the controls and the stuck hint.
#include "content/visit_once/visit_once_content.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/visit_once/visit_once_layouts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/hint_line_place.h"
#include "games/visit_once/visit_once_controller.h"
#include "games/visit_once/visit_once_hint.h"
#include "games/visit_once/visit_once_item.h"
#include "shell/audio_controller.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

const Color kLineColour = Color::Hex("#46527A");
constexpr float kRuleTop = 212;  // under the bar, below the title and the level caption
constexpr float kRuleHeight = 110;

// A straight bar from a to b (board units), drawn under the nodes.
SceneObject* MakeLine(SceneObject* parent, const std::string& name, Vec2 a, Vec2 b, float width,
                      Color colour) {
  // A line from (0, 0) to (200, -200) becomes a bar at (100, -100), about 283 long and turned by
  // -45 degrees.
  const LinePlacement p = PlaceLine(a, b);
  SceneObject* line = MakeRect(parent, name, kCenter, p.middle, {p.length, width});
  AddImage(line, "", colour);
  line->GetTransform().SetLocalEulerAngles({0, 0, p.degrees});
  return line;
}

void AddClick(Button* button, const std::shared_ptr<AudioClip>& clip) {
  button->onClick.AddAuthored([clip] {
    if (AudioController* audio = AudioController::Instance())
      audio->TriggerSfx(clip, 1, false);
  });
}

// Each layout fills the board, framed for its own nodes (a small one grows up to one and a half
// times). On a landscape screen a layout taller than wide lies across, turned a quarter, its
// nodes and the marker kept upright.
void FrameLayout(SceneObject* layoutRoot, const VisitOnceLayout& layout) {
  float halfW = 0, halfH = 0;
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    const Vec2 c = VisitOnceNodeCentre(layout, i);
    halfW = std::max(halfW, std::abs(c.x));
    halfH = std::max(halfH, std::abs(c.y));
  }
  // The nodes' tap areas and the marker stay inside the frame.
  const float pad = std::max(kVisitOnceHitSize, kVisitOnceMarkerSize);
  const Vec2 size{2 * halfW + pad, 2 * halfH + pad};
  FitToParent* fit = FitIntoParent(layoutRoot, size);
  fit->maxScale = 1.5f;
  fit->landscape = {{0, 0}, size, 0, 0, 0, 0, size.y > size.x ? -1 : 0};
  fit->landscapeDiffers = true;
  fit->Fit();
}

// One layout: its lines (a dim one always shown, a lit one per move), then its nodes on top.
SceneObject* BuildLayout(SceneObject* board, const VisitOnceLayout& layout, Color accent,
                         VisitOnceController::VersionData& data) {
  SceneObject* root = MakeStretched(board, layout.name);
  FrameLayout(root, layout);
  SceneObject* lines = MakeStretched(root, "Lines");
  SceneObject* lit = MakeStretched(root, "LitLines");
  std::map<std::string, SceneObject*> nodes;
  std::vector<VisitOnceItem*> items;
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    const VisitOnceNodeData& n = layout.nodes[i];
    SceneObject* node = MakeRect(root, n.id, kCenter, VisitOnceNodeCentre(layout, i),
                                 {kVisitOnceHitSize, kVisitOnceHitSize});
    AddImage(node, "", Color::Clear(), true);
    auto* button = node->AddComponent<Button>();
    button->pressedColor = Color::Clear();
    button->disabledColor = Color::Clear();
    SceneObject* off =
        MakeRect(node, "Off", kCenter, {0, 0}, {kVisitOnceNodeSize, kVisitOnceNodeSize});
    AddImage(off, "visit_node_off");
    // The start stays visited all the run; its own picture (a start sign where the others have a
    // check) keeps it told apart once the marker has left it.
    const bool start = n.id == layout.start;
    SceneObject* on =
        MakeRect(node, "On", kCenter, {0, 0}, {kVisitOnceNodeSize, kVisitOnceNodeSize});
    AddImage(on, start ? "visit_node_start" : "visit_node_on", accent);
    auto* item = node->AddComponent<VisitOnceItem>();
    item->IsStart = start;
    item->IsClicked = item->IsStart;
    item->On = on;
    item->Off = off;
    item->SetActivity(item->IsStart);
    node->AddComponent<StaysUpright>();
    nodes[n.id] = node;
    items.push_back(item);
  }
  for (size_t i = 0; i < layout.nodes.size(); ++i)
    for (const std::string& id : layout.nodes[i].neighbours)
      items[i]->Neightbours.emplace_back(nodes.at(id));

  for (const auto& [a, b] : layout.lines) {
    const Vec2 pa = VisitOnceNodeCentre(layout, static_cast<size_t>(layout.IndexOf(a)));
    const Vec2 pb = VisitOnceNodeCentre(layout, static_cast<size_t>(layout.IndexOf(b)));
    MakeLine(lines, a + "-" + b, pa, pb, kVisitOnceLineWidth, kLineColour);
    SceneObject* shown = MakeLine(lit, a + "-" + b, pa, pb, kVisitOnceLitLineWidth, accent);
    shown->SetActive(false);
    VisitOnceController::LineData line;
    line.index1 = nodes.at(a);
    line.index2 = nodes.at(b);
    line.linesObjects = {shown};
    data.lineArray.push_back(std::move(line));
  }
  data.counter = layout.counter;
  data.lastItem = nodes.at(layout.start);
  root->SetActive(false);
  return root;
}

std::shared_ptr<SceneObject> BuildVisitOnce(const std::string& name,
                                            const std::vector<VisitOnceLayout>& layouts) {
  const Color accent = AccentFor(static_cast<int>(GameType::VisitOnce));
  auto root = MakeShapedCanvas(name, 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);

  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -(kTopBar + 8)}, {984, 96});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.VisitOnce.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 104)}, 100);
  // Under the level caption, two lines.
  SceneObject* rule =
      MakeRect(root.get(), "Instruction", kTop, {0, -(kTopBar + kRuleTop)}, {984, kRuleHeight});
  rule->AddComponent<HintLinePlace>();
  rule->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(rule, Tr("visitOnce.rule"), kBodySize, kTextSecondary);

  auto* controller = root->AddComponent<VisitOnceController>();
  controller->clickAudio = AudioClip::Load("pop");

  SceneObject* board =
      MakeRect(root.get(), "Board", kCenter, {0, kVisitOnceBoardCentreY}, kVisitOnceBoardSize);
  auto* hints = root->AddComponent<VisitOnceHint>();
  hints->controller = controller;
  for (const VisitOnceLayout& layout : layouts) {
    VisitOnceController::VersionData data;
    controller->versions.emplace_back(BuildLayout(board, layout, accent, data));
    controller->versionArray.push_back(std::move(data));
    hints->graphs.push_back(VisitOnceGraph(layout));
    std::vector<std::string> names;
    for (const VisitOnceNodeData& n : layout.nodes)
      names.push_back(n.id);
    hints->nodeNames.push_back(std::move(names));
  }
  // Re-parented onto the chosen layout before the first frame, where it draws over the nodes.
  SceneObject* marker =
      MakeRect(board, "Marker", kCenter, {0, 0}, {kVisitOnceMarkerSize, kVisitOnceMarkerSize});
  AddImage(marker, "visit_marker");
  marker->AddComponent<StaysUpright>();
  controller->ToviObject = marker;

  // Controls, always on screen: undo the last move, or start the path over.
  const std::shared_ptr<AudioClip> click = AudioClip::Load("click");
  Button* undo = MakeButton(root.get(), "Undo", Tr("button.undo"), kBottom, {-240, kEdge},
                            {420, 140}, kOutline);
  Button* reset = MakeButton(root.get(), "Reset", Tr("button.reset"), kBottom, {240, kEdge},
                             {420, 140}, accent);
  hints->undo = undo->GameObject();
  for (Button* b : {undo, reset}) {
    b->GameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    AddClick(b, click);
  }

  // The stuck hint points down at Undo, the one step back out of it.
  SceneObject* hint = MakeRect(root.get(), "NoMovesHint", kBottom, {0, kEdge + 160}, {984, 110});
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  Image* hintPanel = AddImage(hint, "panel_light", accent);
  hintPanel->sliced = true;
  SceneObject* hintText = MakeRect(hint, "Text", kCenter, {50, 0}, {860, 100});
  AddText(hintText, Tr("visitOnce.stuck"), kBodySize, Color::White(), true);
  SceneObject* arrow = MakeRect(hint, "Arrow", kCenter, {-400, -6}, {80, 80});
  AddImage(arrow, "visit_hint_arrow");
  hint->SetActive(false);

  VisitOnceController* c = controller;
  controller->OnNoMoreMovesEvent.AddAuthored([hint] { hint->SetActive(true); });
  reset->onClick.AddAuthored(c, &VisitOnceController::OnReset);
  reset->onClick.AddAuthored([hint] { hint->SetActive(false); });
  undo->onClick.AddAuthored([c, hint] {
    if (!c->graphList.empty())
      c->Remove(c->graphList.back().Get());
    hint->SetActive(false);
  });
  PlaceGameTitle(title, 100);
  PlaceGameHint(rule, 160, 130 + kLevelCaptionHeight);
  PlaceByShape(root->FindChild("Undo"),
               Placement::At(kBottom, {-240, kEdge}, {420, 140}, {0.5f, 0}),
               Placement::At(kTopLeft, {kEdge, -kUnderBar - 360}, {280, 140}, {0, 1}));
  PlaceByShape(root->FindChild("Reset"),
               Placement::At(kBottom, {240, kEdge}, {420, 140}, {0.5f, 0}),
               Placement::At(kTopLeft, {kEdge + 320, -kUnderBar - 360}, {280, 140}, {0, 1}));
  // In landscape the buttons stand under the rule's three lines, the note when stuck under them.
  PlaceInSideColumn(hint, 530 + kLevelCaptionHeight, 160);
  PlaceByShape(hint->FindChild("Text"), Placement::At(kCenter, {50, 0}, {860, 100}),
               Placement::Stretched(100, 0, 10, 0));
  // The board takes the height between the instruction and the buttons (in landscape the whole
  // area beside the side column).
  PlaceByShape(
      board,
      Placement::Stretched(kEdge, kEdge + 140 + 36, kEdge, kTopBar + kRuleTop + kRuleHeight + 16),
      Placement::Stretched(kSideColumnRight, kEdge, kEdge, kUnderBar));
  return root;
}

}  // namespace

std::shared_ptr<SceneObject> BuildVisitOnceTemplate(const std::string& name,
                                                    const std::vector<VisitOnceLayout>& layouts) {
  return BuildVisitOnce(name, layouts);
}

void RegisterVisitOnceTemplates(Scene& scene) {
  kit::RegisterLevelTemplates(scene, GameType::VisitOnce,
                              ReadVisitOnceLayouts(VisitOnceLayoutsFolder()),
                              [](const std::string& name, const auto& levels, size_t) {
                                return BuildVisitOnce(name, levels);
                              });
}

}  // namespace tb
