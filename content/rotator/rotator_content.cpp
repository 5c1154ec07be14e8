// Builds and registers the rotator's templates: a wheel set-up per difficulty (the wheel with its
// lamps, the pinger above it with its landing animation, a row of turn buttons), laid out for a
// portrait phone, read from the wheels data.
#include "content/rotator/rotator_content.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/rotator/rotator_wheels.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/common/hint_line_place.h"
#include "games/rotator/rotator_controller.h"
#include "games/rotator/rotator_hint.h"
#include "games/rotator/rotator_item.h"
#include "games/rotator/rotator_status.h"
#include "games/rotator/rotator_turn_button.h"
#include "shell/relays.h"

namespace tb {

using namespace kit;

namespace {

// Geometry from the screen centre, in reference pixels. The wheel sprite is 760 across; lamps sit
// in its groove.
constexpr float kWheelY = -20;
constexpr float kWheelSize = 760;
constexpr float kLampRadius = 290;
constexpr float kLampSize = 130;
constexpr float kHubRadius = 96;
constexpr float kSpokeWidth = 28;
constexpr Vec2 kPingerSize{120, 150};
constexpr float kPingerY = kWheelY + 460;  // its tip just over the rim, above the top lamp
constexpr float kPingerDip = 30;           // how far it strikes down when a turn lands
constexpr float kFlashSize = 180;
constexpr float kStatusY = 575;
constexpr float kButtonsY = -680;
constexpr float kButtonHeight = 170;
constexpr float kButtonMaxWidth = 220;
constexpr float kButtonGap = 28;
constexpr float kRowWidth = 984;
// In landscape the buttons stand in a column at the wheel's right.
constexpr float kColumnGap = 60;
constexpr float kColumnX = kWheelSize / 2 + kColumnGap + kButtonMaxWidth / 2;
// The wheel with its pinger and the button column, framed as a whole in landscape.
constexpr float kLandscapeLeft = -kWheelSize / 2;
constexpr float kLandscapeRight = kColumnX + kButtonMaxWidth / 2;
constexpr float kLandscapeBottom = kWheelY - kWheelSize / 2;
constexpr float kLandscapeTop = kPingerY + kPingerSize.y / 2;

// The pinger's strike: down to the lamp and back, a ring flashing out where the turn landed. The
// strike's lowest point is where the lamp switches.
constexpr float kStrikeSeconds = 0.1f;
constexpr float kPingSeconds = 0.36f;

const Color kSpokeColour = Color::Hex("#34405E");
const Color kButtonColour = Color::Hex("#34405E");

Vec2 LampPosition(int index, float degree) {
  // Item 0 faces the pinger at the top; a turn of +1 brings the previous item round, so the
  // items follow one another a step apart in the turning sense of the step angle.
  const float a = (90 + degree * static_cast<float>(index)) * std::numbers::pi_v<float> / 180;
  return {kLampRadius * std::cos(a), kLampRadius * std::sin(a)};
}

RotatorItem* BuildLamp(SceneObject* wheel, int index, float degree, bool on) {
  const Vec2 at = LampPosition(index, degree);
  const float angle = 90 + degree * static_cast<float>(index);
  // A spoke from the hub to the lamp's socket, under the lamp.
  const float inner = kHubRadius - 10, outer = kLampRadius - kLampSize / 2 + 10;
  const float mid = (inner + outer) / 2;
  SceneObject* spoke =
      MakeRect(wheel, "Spoke" + std::to_string(index), kCenter,
               {at.x / kLampRadius * mid, at.y / kLampRadius * mid}, {kSpokeWidth, outer - inner});
  AddImage(spoke, "rotator_spoke", kSpokeColour);
  spoke->GetTransform().SetLocalEulerAngles({0, 0, angle - 90});

  SceneObject* lamp =
      MakeRect(wheel, "Lamp" + std::to_string(index), kCenter, at, {kLampSize, kLampSize});
  AddImage(lamp, "rotator_item_off");
  SceneObject* lit = MakeStretched(lamp, "On");
  AddImage(lit, "rotator_item_on");
  lit->SetActive(on);
  auto* item = lamp->AddComponent<RotatorItem>();
  item->isOn = on;
  item->visibleImage = lit;
  return item;
}

// The pinger with its animator: Idle until "Trigger", then the strike, whose lowest point calls
// the controller through an animation event relay.
Animator* BuildPinger(SceneObject* parent, RotatorController* controller, Color accent) {
  SceneObject* flash = MakeRect(parent, "LandingFlash", kCenter, {0, kWheelY + kLampRadius},
                                {kFlashSize, kFlashSize});
  Image* flashImage = AddImage(flash, "progress_ring", Color::Clear());
  SceneObject* pinger = MakeRect(parent, "Pinger", kCenter, {0, kPingerY}, kPingerSize);
  AddImage(pinger, "rotator_pinger", accent);
  auto* relay = pinger->AddComponent<AnimEvent>();
  relay->OnAnimationEvent.AddAuthored(controller, &RotatorController::OnRotateFinished);

  Ref<RectTransform> pingerRect(pinger->GetComponent<RectTransform>());
  Ref<Image> ring(flashImage);
  auto ping = AnimationClip::Make("Ping", kPingSeconds);
  ping->AddTrack(Vec2Track({{0, {0, kPingerY}},
                            {kStrikeSeconds, {0, kPingerY - kPingerDip}},
                            {kPingSeconds, {0, kPingerY}}},
                           [pingerRect](Vec2 p) {
                             if (RectTransform* r = pingerRect.Get())
                               r->SetAnchoredPosition(p);
                           }));
  ping->AddTrack(ScaleTrack(
      *flash,
      {{0, {0.6f, 0.6f, 1}}, {kStrikeSeconds, {0.8f, 0.8f, 1}}, {kPingSeconds, {1.5f, 1.5f, 1}}}));
  Color bright = accent, clear = accent;
  clear.a = 0;
  ping->AddTrack(
      ColorTrack({{0, clear}, {kStrikeSeconds, bright}, {kPingSeconds, clear}}, [ring](Color c) {
        if (Image* i = ring.Get())
          i->color = c;
      }));
  ping->AddEvent(kStrikeSeconds, relay, &AnimEvent::CallAnimationEvent);

  auto* animator = pinger->AddComponent<Animator>();
  animator->AddState("Idle").AddState("Ping", ping, "Idle");
  animator->AddTransition("Idle", RotatorController::kPingTrigger, "Ping");
  return animator;
}

void BuildButtons(SceneObject* parent, RotatorController* controller, const RotatorSetupData& setup,
                  Color accent) {
  SceneObject* row =
      MakeRect(parent, "Buttons", kCenter, {0, kButtonsY}, {kRowWidth, kButtonHeight});
  const int count = static_cast<int>(setup.buttons.size());
  const float width =
      std::min(kButtonMaxWidth, (kRowWidth - kButtonGap * static_cast<float>(count - 1)) /
                                    static_cast<float>(count));
  const float first = -(width + kButtonGap) * static_cast<float>(count - 1) / 2;
  const float columnHeight =
      kButtonHeight * static_cast<float>(count) + kButtonGap * static_cast<float>(count - 1);
  PlaceByShape(row, Placement::Of(*row->GetComponent<RectTransform>()),
               Placement::At(kCenter, {kColumnX, kWheelY}, {width, columnHeight}));
  for (int i = 0; i < count; ++i) {
    const int steps = setup.buttons[static_cast<size_t>(i)];
    const std::string name =
        std::string("Turn") + (steps >= 0 ? "+" : "-") + std::to_string(std::abs(steps));
    Button* b = MakeButton(row, name, "", kCenter,
                           {first + (width + kButtonGap) * static_cast<float>(i), 0},
                           {width, kButtonHeight}, kButtonColour);
    // The column reads top to bottom as the row reads left to right.
    const float columnY =
        columnHeight / 2 - kButtonHeight / 2 - (kButtonHeight + kButtonGap) * static_cast<float>(i);
    PlaceByShape(b->GameObject(), Placement::Of(*b->GameObject()->GetComponent<RectTransform>()),
                 Placement::At(kCenter, {0, columnY}, {width, kButtonHeight}));
    // Darker while a turn runs: they take no taps until it has landed.
    b->disabledColor = Color{0.7f, 0.7f, 0.7f, 0.55f};
    // The arrow shows which way the wheel goes on screen, the number how many steps.
    const bool counterClockwise = setup.degree * static_cast<float>(steps) > 0;
    SceneObject* icon = MakeRect(b->GameObject(), "Arrow", kCenter, {-width / 2 + 62, 6}, {84, 84});
    Image* arrow = AddImage(icon, counterClockwise ? "turn_ccw" : "turn_cw", accent);
    SceneObject* label =
        MakeRect(b->GameObject(), "Steps", kCenter, {width / 2 - 58, 4}, {80, 100});
    Text* number =
        AddText(label, std::to_string(std::abs(steps)), kButtonSize + 8, kTextPrimary, true);
    auto* relay = b->GameObject()->AddComponent<RotatorTurnButton>();
    relay->steps = steps;
    relay->controller = controller;
    relay->button = b;
    relay->arrow = arrow;
    relay->label = number;
    b->onClick.AddAuthored(relay, &RotatorTurnButton::OnClick);
    controller->Buttons.emplace_back(b);
  }
}

void BuildSetup(SceneObject* root, RotatorController* controller, const RotatorSetupData& setup,
                Color accent) {
  SceneObject* parent = MakeStretched(root, setup.name);
  RotatorController::RotatorData data;
  data.diffType = setup.difficulty;
  data.Parent = parent;
  data.degree = setup.degree;

  SceneObject* wheel = MakeRect(parent, "Wheel", kCenter, {0, kWheelY}, {kWheelSize, kWheelSize});
  AddImage(wheel, "rotator_wheel");
  data.wheelObject = wheel;
  for (int i = 0; i < setup.ItemCount(); ++i)
    data.items.emplace_back(BuildLamp(wheel, i, setup.degree, setup.start[static_cast<size_t>(i)]));
  data.pingerAnimator = BuildPinger(parent, controller, accent);
  BuildButtons(parent, controller, setup, accent);
  parent->SetActive(false);
  controller->dataArray.push_back(std::move(data));
}

}  // namespace

std::shared_ptr<SceneObject> BuildRotatorTemplate(const RotatorWheelsData& wheels) {
  const Color accent = AccentFor(static_cast<int>(GameType::PatternWheel));
  auto root = MakeShapedCanvas(wheels.templateName, 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);
  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -(kTopBar + 8)}, {984, 110});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.PatternWheel.title"), kTitleSize, accent, true);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 104)}, 110);

  auto* controller = root->AddComponent<RotatorController>();
  root->AddComponent<RotatorHint>()->controller = controller;
  controller->rotateSpeed = wheels.rotateSpeed;
  controller->clickAudio = AudioClip::Load("turn");
  controller->onAudio = AudioClip::Load("match");
  controller->offAudio = AudioClip::Load("mismatch");
  for (const RotatorSetupData& setup : wheels.setups)
    BuildSetup(root.get(), controller, setup, accent);

  SceneObject* status = MakeRect(root.get(), "Status", kCenter, {0, kStatusY}, {984, 70});
  auto* cue = status->AddComponent<RotatorStatus>();
  cue->controller = controller;
  cue->message = AddText(status, "", kBodySize + 4, kTextPrimary);
  cue->playingColor = kTextPrimary;
  cue->wonColor = kPositive;

  SceneObject* hint = MakeRect(root.get(), "Instruction", kBottom, {0, kEdge + 20}, {984, 110});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(hint, Tr("rotator.hint"), kBodySize, kTextSecondary);
  PlaceGameTitle(title, 110);
  PlaceInSideColumn(status, 130 + kLevelCaptionHeight, 70);
  PlaceGameHint(hint, 260, 230 + kLevelCaptionHeight);
  GroupBoard(root.get(), {"Background", "Title", "LevelCaption", "Status", "Instruction"},
             {(kLandscapeLeft + kLandscapeRight) / 2, (kLandscapeBottom + kLandscapeTop) / 2},
             {kLandscapeRight - kLandscapeLeft, kLandscapeTop - kLandscapeBottom});
  return root;
}

void RegisterRotatorTemplates(Scene& scene) {
  // One level a template: a template plays the first level of its band.
  kit::RegisterLevelTemplates(
      scene, GameType::PatternWheel, ReadRotatorWheelsFolder(RotatorWheelsFolder()),
      [](const std::string&, const auto& levels, size_t) {
        return BuildRotatorTemplate(levels.front());
      },
      kit::BandPlay::FirstLevel);
}

}  // namespace tb
