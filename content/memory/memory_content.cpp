// Builds and registers the memory game's templates.
#include "content/memory/memory_content.h"

#include <string>

#include "content/kit/level_caption.h"
#include "content/kit/level_templates.h"
#include "content/kit/shape_layout.h"
#include "content/kit/ui_kit.h"
#include "content/memory/memory_decks.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hint_line_place.h"
#include "games/memory/memory_game.h"
#include "games/memory/memory_hint.h"
#include "games/memory/memory_item.h"
#include "shell/game_data.h"

namespace tb {

using namespace kit;

namespace {

// A corner badge on a card, sized for the card in either shape: hidden until its state comes.
SceneObject* MakeMark(SceneObject* card, const char* name, const char* sprite, Vec2 cardSize,
                      Vec2 landscapeCardSize) {
  auto corner = [](Vec2 card) {
    const float size = card.x * 0.4f;
    return Placement::At({1, 1}, {-size * 0.5f - 8, -size * 0.5f - 8}, {size, size});
  };
  SceneObject* mark = MakeRect(card, name, {1, 1}, {}, {});
  PlaceByShape(mark, corner(cardSize), corner(landscapeCardSize));
  AddImage(mark, sprite);
  mark->SetActive(false);
  return mark;
}

}  // namespace

std::shared_ptr<SceneObject> BuildMemoryTemplate(const MemoryDeck& deck) {
  const Color accent = AccentFor(static_cast<int>(GameType::Memory));
  auto root = MakeShapedCanvas(deck.name, 10);
  AddImage(MakeStretched(root.get(), "Background"), "", kBackground, true);

  SceneObject* title = MakeRect(root.get(), "Title", kTop, {0, -kTopBar}, {984, 110});
  title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  AddText(title, Tr("game.Memory.title"), kTitleSize, accent, true);
  PlaceGameTitle(title, 110);
  MakeLevelCaption(root.get(), kTop, {0, -(kTopBar + 94)}, 110);

  auto* game = root->AddComponent<MemoryGame>();
  root->AddComponent<MemoryHint>()->game = game;
  game->winAudio = AudioClip::Load("match");
  game->failAudio = AudioClip::Load("mismatch");
  game->clickAudio = AudioClip::Load("flip");
  for (const std::string& picture : deck.pictures)
    game->Pictures.push_back({picture, {}, {}});

  // The cards are placed from the screen's centre; in landscape they lie in a wider grid (long
  // side across) filling the area beside the side column.
  static_assert(
      kMemoryLandscapeBoardSize.x == Canvas::kReferenceHeight - kSideColumnRight - kEdge &&
          kMemoryLandscapeBoardSize.y == Canvas::kReferenceWidth - kUnderBar - kEdge,
      "the landscape board is the area beside the side column");
  SceneObject* board = MakeBoardGroup(root.get(), {0, 0}, kMemoryLandscapeBoardSize);
  const Vec2 boardAt{0, kMemoryBoardCentreY};
  const CardGrid grid = LayoutCards(deck);
  const CardGrid across = LayoutCardsLandscape(deck);
  const int cards = deck.columns * deck.rows;
  for (int i = 0; i < cards; ++i) {
    SceneObject* card = MakeRect(board, "Card" + std::to_string(i), kCenter,
                                 boardAt + grid.CardCentre(i), grid.cardSize);
    PlaceByShape(card, Placement::At(kCenter, boardAt + grid.CardCentre(i), grid.cardSize),
                 Placement::At(kCenter, across.CardCentre(i), across.cardSize));
    AddImage(card, deck.back, Color::White(), true);
    auto* button = card->AddComponent<Button>();
    // Locked cards keep their look: the tint and the check mark tell the states apart.
    button->disabledColor = Color::White();
    auto* item = card->AddComponent<MemoryItem>();
    item->foundMark = MakeMark(card, "Found", "check", grid.cardSize, across.cardSize);
    item->wrongMark = MakeMark(card, "Wrong", "cross", grid.cardSize, across.cardSize);
    game->Buttons.emplace_back(card);
  }

  SceneObject* hint = MakeRect(root.get(), "Instruction", kBottom, {0, kEdge + 20}, {984, 110});
  hint->AddComponent<HintLinePlace>();
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  AddText(hint, Tr("memory.hint"), kBodySize, kTextSecondary);
  PlaceGameHint(hint, 160, 130 + kLevelCaptionHeight);
  return root;
}

void RegisterMemoryTemplates(Scene& scene) {
  // One level a template: a template plays the first level of its band.
  kit::RegisterLevelTemplates(
      scene, GameType::Memory, ReadMemoryDecks(MemoryDecksFolder()),
      [](const std::string&, const auto& levels, size_t) {
        return BuildMemoryTemplate(levels.front());
      },
      kit::BandPlay::FirstLevel);
}

}  // namespace tb
