// Boolean: the deal, the target, and the press, drag and release of pieces over the slot tree.
#include "games/boolean/boolean_game.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "games/boolean/boolean_holder.h"
#include "games/boolean/boolean_placement.h"
#include "shell/audio_controller.h"
#include "shell/game_controller.h"

namespace tb {

namespace {

constexpr const char* kSlotTag = "Finish";
constexpr size_t kFilledMarker = 1;  // the slot's child shown while a piece lies in it

BooleanHolder* HolderOf(SceneObject* o) {
  return o ? o->GetComponent<BooleanHolder>() : nullptr;
}

bool IsUnder(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->Parent())
    if (o == root)
      return true;
  return false;
}

// Where a slot is on screen: through its rectangle, so the layout is fresh.
Vec3 SlotPosition(const SceneObject& slot) {
  if (const auto* rect = slot.GetComponent<RectTransform>()) {
    const Vec2 p = rect->WorldPosition();
    return {p.x, p.y, 0};
  }
  return slot.GetTransform().Position();
}

// The run has its result (won, or time ran out), or the game waits behind a card or for the app
// to come back: the pieces stop following the pointer.
bool TakesNoInput() {
  GameController* game = GameController::Instance();
  return game && (game->RunIsOver() || game->InputPaused());
}

}  // namespace

const BooleanItem* Boolean::Chosen() const {
  if (randomIndex < 0 || randomIndex >= static_cast<int>(boolItemsAsset.size()))
    return nullptr;
  return boolItemsAsset[static_cast<size_t>(randomIndex)].get();
}

void Boolean::Start() {
  if (boolItemsAsset.empty())
    return;  // content gives at least one variant
  randomIndex = GameController::LevelInTemplate(static_cast<int>(boolItemsAsset.size()));
  itemList = Items;
  const BooleanItem* variant = Chosen();
  const auto& rows = variant->boolItems;
  if (BooleanHolder* target = HolderOf(FinishItems.Get());
      target && rows.size() > BooleanItem::kTargetRow)
    target->Paint(rows[BooleanItem::kTargetRow].boolArray);
  // Rows 5 down to 0, each to a piece drawn at random from those left.
  int row = 5;
  while (!itemList.empty() && row >= 0) {
    const int k = Random::Global().Range(0, static_cast<int>(itemList.size()));
    if (BooleanHolder* piece = HolderOf(itemList[static_cast<size_t>(k)].Get())) {
      piece->index = row;
      if (static_cast<size_t>(row) < rows.size())
        piece->Paint(rows[static_cast<size_t>(row)].boolArray);
    }
    itemList.erase(itemList.begin() + k);
    --row;
  }
  if (Text* text = ruleText.Get())
    text->Say(Tr(boolean::RuleLineKey(variant->rule)));
  ShowJoins();
}

void Boolean::Update() {
  KeepPiecesInPlace();
  if (won_ || TakesNoInput()) {
    if (SceneObject* held = currentObject.Get()) {
      LetGo();
      SendHome(held);
    }
    currentObject = nullptr;
    return;
  }
  if (Input::GetPointerDown())
    Press();
  if (Input::GetPointer() && currentObject.Get())
    Drag();
  if (Input::GetPointerUp() && currentObject.Get())
    Release();
}

// What the pointer is over on this game's own layer, front-most first.
static std::vector<UiHit> OwnHits(const Component& game) {
  std::vector<UiHit> hits;
  Scene* scene = game.GetScene();
  if (!scene)
    return hits;
  for (const UiHit& hit : UiRaycastAll(*scene, Input::PointerPosition()))
    if (IsUnder(hit.object, game.GameObject()))
      hits.push_back(hit);
  return hits;
}

void Boolean::Press() {
  const std::vector<UiHit> hits = OwnHits(*this);
  SceneObject* held = nullptr;
  for (const UiHit& hit : hits) {
    SceneObject* o = hit.object;
    const bool isPiece = std::find(Items.begin(), Items.end(), Ref<SceneObject>(o)) != Items.end();
    if (isPiece && HolderOf(o)) {
      held = o;  // the last one wins: with pieces overlapping, the rear-most
    } else if (o->Tag() == kSlotTag) {
      if (SceneObject* marker = o->Child(kFilledMarker))
        marker->SetActive(false);
    }
    if (auto* slot = o->GetComponent<BooleanPlacement>())
      slot->CurrentObject = nullptr;
  }
  if (held)
    Hold(held);
  if (!hits.empty())
    PlayAudio(clickAudio);
  ShowJoins();  // a piece taken out opens its joins
}

void Boolean::Drag() {
  if (BooleanHolder* piece = HolderOf(currentObject.Get())) {
    const Vec2 p = Input::PointerPosition();
    piece->MoveTo({p.x, p.y, 0});
  }
}

void Boolean::Release() {
  SceneObject* held = currentObject.Get();
  PlayAudio(clickAudio);
  // The slot under the pointer and how many pieces lie over it, the held one included.
  SceneObject* slotObject = nullptr;
  int pieces = 0;
  for (const UiHit& hit : OwnHits(*this)) {
    if (hit.object->Tag() == kSlotTag) {
      slotObject = hit.object;
      break;
    }
    if (HolderOf(hit.object))
      ++pieces;
  }
  LetGo();
  BooleanPlacement* slot = slotObject ? slotObject->GetComponent<BooleanPlacement>() : nullptr;
  SceneObject* previous = slot ? slot->CurrentObject.Get() : nullptr;
  if (slot && (pieces == 1 || pieces == 2)) {
    if (pieces == 1)
      if (SceneObject* marker = slotObject->Child(kFilledMarker))
        marker->SetActive(true);
    if (BooleanHolder* piece = HolderOf(held))
      piece->MoveTo(SlotPosition(*slotObject));
    slot->CurrentObject = held;
    // A slot holds one piece: whoever lay there goes home.
    if (previous && previous != held)
      SendHome(previous);
  } else {
    SendHome(held);
  }
  currentObject = nullptr;
  ShowJoins();
  CheckFinish();
}

void Boolean::CheckFinish() {
  if (won_)
    return;
  for (const Ref<BooleanPlacement>& p : Placements)
    if (!p.Get() || !p->IsDone())
      return;
  won_ = true;
  if (GameController* game = GameController::Instance())
    game->OnWin();
  Log::Info("Win");
}

void Boolean::PlayAudio(const std::shared_ptr<AudioClip>& clip) {
  if (AudioController* audio = AudioController::Instance())
    audio->TriggerSfx(clip, 1, false);
}

void Boolean::Hold(SceneObject* piece) {
  currentObject = piece;
  homeLayer_ = piece->Parent();
  if (SceneObject* layer = dragLayer.Get())
    piece->SetParent(layer, true);
}

void Boolean::LetGo() {
  SceneObject* piece = currentObject.Get();
  SceneObject* home = homeLayer_.Get();
  if (piece && home && piece->Parent() != home)
    piece->SetParent(home, true);  // dropped pieces draw in the order they were dropped
}

void Boolean::SendHome(SceneObject* piece) {
  if (BooleanHolder* holder = HolderOf(piece))
    holder->MoveTo(holder->HomePosition());
}

// The board is laid out again when the screen turns or is resized: a piece not held follows
// its slot, or its home in the tray, when that place moves (and from the first frame, and from
// its release, where it may have been built or dropped for the other shape).
void Boolean::KeepPiecesInPlace() {
  anchorSeen_.resize(Items.size());
  for (size_t i = 0; i < Items.size(); ++i) {
    SceneObject* piece = Items[i].Get();
    BooleanHolder* holder = HolderOf(piece);
    if (!holder || piece == currentObject.Get()) {
      anchorSeen_[i].reset();
      continue;
    }
    std::optional<Vec3> anchor = holder->HomePosition();
    for (const BooleanJoin& join : joins)
      for (const Ref<BooleanPlacement>& ref : {join.left, join.right})
        if (const BooleanPlacement* slot = ref.Get(); slot && slot->CurrentObject.Get() == piece)
          anchor = SlotPosition(*slot->GameObject());
    const std::optional<Vec3> seen = anchorSeen_[i];
    if (!seen || (seen->XY() - anchor->XY()).Length() > 0.01f)
      holder->MoveTo(*anchor);
    anchorSeen_[i] = anchor;
  }
}

boolean::JoinState Boolean::JoinStateOf(const BooleanJoin& join) const {
  const BooleanItem* variant = Chosen();
  if (!variant)
    return boolean::JoinState::Open;
  const auto& rows = variant->boolItems;
  auto rowPattern = [&](int row) -> std::optional<boolean::Pattern> {
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
      return std::nullopt;
    return boolean::PatternOf(rows[static_cast<size_t>(row)].boolArray);
  };
  auto inSlot = [&](const Ref<BooleanPlacement>& slot) -> std::optional<boolean::Pattern> {
    const BooleanPlacement* s = slot.Get();
    const BooleanHolder* piece = s ? HolderOf(s->CurrentObject.Get()) : nullptr;
    return piece ? rowPattern(piece->index) : std::nullopt;
  };
  const std::optional<boolean::Pattern> above =
      join.above ? inSlot(join.above) : rowPattern(BooleanItem::kTargetRow);
  return boolean::JudgeJoin(variant->rule, above, inSlot(join.left), inSlot(join.right));
}

void Boolean::ShowJoins() {
  for (const BooleanJoin& join : joins) {
    const boolean::JoinState state = JoinStateOf(join);
    if (SceneObject* mark = join.makes.Get())
      mark->SetActive(state == boolean::JoinState::Makes);
    if (SceneObject* mark = join.breaks.Get())
      mark->SetActive(state == boolean::JoinState::Breaks);
  }
}

void Boolean::DescribeState(nlohmann::ordered_json& out) const {
  out["randomIndex"] = randomIndex;
  const BooleanItem* variant = Chosen();
  out["variant"] = variant ? variant->name : std::string();
  out["rule"] = variant ? boolean::RuleName(variant->rule) : "";
  out["currentObject"] = currentObject.Get() ? currentObject->Name() : std::string();
  out["won"] = won_;
  nlohmann::ordered_json joinStates = nlohmann::ordered_json::array();
  for (const BooleanJoin& join : joins) {
    const boolean::JoinState state = JoinStateOf(join);
    joinStates.push_back(state == boolean::JoinState::Open    ? "open"
                         : state == boolean::JoinState::Makes ? "makes"
                                                              : "breaks");
  }
  out["joins"] = std::move(joinStates);
}

}  // namespace tb
