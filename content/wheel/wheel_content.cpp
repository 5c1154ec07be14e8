// Builds and registers the wheel puzzle's templates from the layout data.
#include "content/wheel/wheel_content.h"

#include <algorithm>

#include "content/kit/game_area_camera.h"
#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/wheel/wheel_framing.h"
#include "content/wheel/wheel_layouts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"
#include "games/common/hint_line_place.h"
#include "games/wheel/wheel.h"
#include "games/wheel/wheel_controller.h"
#include "games/wheel/wheel_hint.h"
#include "shell/board_shape.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// Drawing order, back to front.
constexpr int kBoardOrder = 0;
constexpr int kPegOrder = 1;
constexpr int kFixedOrder = 3;  // its hub mark one above
constexpr int kPlacedOrder = 5;
constexpr int kLooseOrder = 7;  // over the placed ones: a gear let go beside a peg stays in sight
constexpr int kHeldOrder = 9;

constexpr float kTitleHeight = 96;
constexpr float kHintHeight = 100;
constexpr float kKeepInsideMargin = 0.6f;  // a small gear's reach: all of it stays in view
const Color kFinishTint = Color::Hex("#FCE3B4");

SpriteRenderer* AddSprite(SceneObject* o, const std::string& sprite, Vec2 size, int order,
                          Color color = Color::White()) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

SceneObject* Place(SceneObject* parent, const std::string& name, Vec2 at) {
  SceneObject* o = parent->CreateChild(name);
  o->GetTransform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

SceneObject* BuildWheel(SceneObject* parent, const WheelData& data, Color accent) {
  const WheelSizeInfo& size = SizeInfo(data.size);
  SceneObject* o = Place(parent, data.id, data.at);
  Color tint = Color::White();
  if (data.driving)
    tint = accent;
  else if (data.finish)
    tint = kFinishTint;
  const Vec2 box{2 * size.radius, 2 * size.radius};
  AddSprite(o, size.sprite, box, data.fixed ? kFixedOrder : kLooseOrder, tint);
  // A shape on the hub tells the wheels apart beside their colour; it turns with the wheel.
  if (data.driving || data.finish) {
    SceneObject* mark = o->CreateChild(data.driving ? "DriveMark" : "FinishMark");
    const float side = 1.0f;
    AddSprite(mark, data.driving ? "wheel_mark_drive" : "wheel_mark_finish", {side, side},
              kFixedOrder + 1);
  }
  auto* collider = o->AddComponent<CircleCollider2D>();
  collider->radius = size.radius;
  collider->isTrigger = true;
  auto* wheel = o->AddComponent<Wheel>();
  wheel->FixPosition = data.fixed;
  wheel->FinishPoint = data.finish;
  wheel->ShouldRotate = data.driving;
  wheel->RotationSpeed = data.fixed && data.clockwise ? -size.speed : size.speed;
  return o;
}

}  // namespace

std::shared_ptr<SceneObject> BuildWheelTemplate(const WheelLayout& layout) {
  const Color accent = AccentFor(static_cast<int>(GameType::Wheel));
  auto root = SceneObject::Create(layout.templateName);

  // Each level is framed to its own plate and tray, so a small one is seen large.
  const WheelLayout::Shown& portrait = layout.portrait;
  GameAreaCamera* framing = AddGameAreaCamera(root.get(), portrait.frameCentre, portrait.frameSize,
                                              kEdge + kHintHeight + 12);
  framing->topReserved += kTitleHeight + kLevelCaptionHeight + 24;
  // The plate's own margin keeps its gears off the screen's sides, so a narrow strip leaves
  // them a larger board, a quarter of the usual edge.
  framing->sideReserved = kEdge / 4;

  // Drawn first: the machine's plate and the tray the loose wheels wait in.
  SceneObject* board = Place(root.get(), "Board", portrait.plateCentre);
  SpriteRenderer* plate = AddSprite(board, "wheel_board", portrait.plateSize, kBoardOrder);
  SceneObject* tray = Place(root.get(), "Tray", portrait.trayCentre);
  SpriteRenderer* trayDrawn = AddSprite(tray, "wheel_tray", portrait.traySize, kBoardOrder);

  auto* controller = root->AddComponent<WheelController>();
  controller->clickAudio = AudioClip::Load("click");
  controller->layoutName = layout.name;
  controller->placedOrder = kPlacedOrder;
  controller->looseOrder = kLooseOrder;
  controller->heldOrder = kHeldOrder;
  // A gear let go off the plate and the tray comes back to their edge, in sight and in reach.
  controller->keepInsideCentre = portrait.frameCentre;
  const Vec2 frame = portrait.frameSize;
  controller->keepInsideSize = {frame.x - 2 * kKeepInsideMargin, frame.y - 2 * kKeepInsideMargin};

  // Places come before the wheels: where a place and a placed wheel overlap under the pointer,
  // the drop test finds the place.
  SceneObject* places = root->CreateChild("Places");
  for (size_t i = 0; i < layout.places.size(); ++i) {
    SceneObject* p = Place(places, "Place" + std::to_string(i), portrait.places[i]);
    p->SetTag(WheelController::WheelPlaceTag);
    AddSprite(p, "wheel_peg", {2 * kWheelDropRadius, 2 * kWheelDropRadius}, kPegOrder);
    auto* drop = p->AddComponent<CircleCollider2D>();
    drop->radius = kWheelDropRadius;
    drop->isTrigger = true;
    drop->SetEnabled(false);  // on only during a drop test
    controller->PlaceColliders.emplace_back(drop);
  }
  SceneObject* wheels = root->CreateChild("Wheels");
  auto* hinted = root->AddComponent<WheelHint>();
  hinted->controller = controller;
  hinted->board = WheelBoard(layout);
  for (size_t i = 0; i < layout.wheels.size(); ++i) {
    WheelData shown = layout.wheels[i];
    shown.at = portrait.at[i];
    hinted->wheels.emplace_back(BuildWheel(wheels, shown, accent));
  }

  // The board for the screen's shape: the tray under the plate, or at its right.
  auto* shaped = root->AddComponent<WheelFraming>();
  shaped->framing = framing;
  shaped->plate = plate;
  shaped->tray = trayDrawn;
  shaped->controller = controller;
  shaped->keepInsideMargin = kKeepInsideMargin;
  shaped->portrait = portrait;
  shaped->landscape = layout.landscape;
  shaped->landscapeLong = layout.landscapeLong;
  shaped->shape = root->AddComponent<BoardShape>();
  shaped->smallestGear = 2 * SizeInfo(WheelSize::Large).radius;
  for (const WheelData& w : layout.wheels)
    shaped->smallestGear = std::min(shaped->smallestGear, 2 * SizeInfo(w.size).radius);
  for (size_t i = 0; i < layout.wheels.size(); ++i) {
    shaped->wheels.push_back(hinted->wheels[i]);
    shaped->loose.push_back(!layout.wheels[i].fixed);
  }

  auto hud = MakeShapedCanvas("WheelHud", 10);
  SceneObject* title =
      MakeRect(hud.get(), "Title", kTop, {0, -(kTopBar + 12)}, {984, kTitleHeight});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.Wheel.title"), kTitleSize, accent, true);
  MakeLevelCaption(hud.get(), kTop, {0, -(kTopBar + 108)}, kTitleHeight);
  SceneObject* hint = MakeRect(hud.get(), "Instruction", kBottom, {0, kEdge}, {984, kHintHeight});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(hint, Tr("wheel.hint"), kBodySize, kTextSecondary);
  PlaceGameTitle(title, kTitleHeight);
  PlaceGameHint(hint, 200, 130 + kLevelCaptionHeight);
  root->AddChild(std::move(hud));
  return root;
}

void RegisterWheelTemplates(Scene& scene) {
  // One level a template: a template plays the first level of its band.
  kit::RegisterLevelTemplates(
      scene, GameType::Wheel, ReadWheelLayouts(WheelLayoutsFolder()),
      [](const std::string&, const auto& levels, size_t) {
        return BuildWheelTemplate(levels.front());
      },
      kit::BandPlay::FirstLevel);
}

}  // namespace tb
