// The memory pairs game: the deal, attempts through real taps, locking, the win and the decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/memory/memory_content.h"
#include "content/memory/memory_decks.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/ui/ui_system.h"
#include "games/memory/memory_game.h"
#include "games/memory/memory_item.h"
#include "games/memory/memory_rules.h"
#include "shell/catalogue.h"
#include "tests/engine/temp_folder.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

constexpr double kFrame = 1.0 / 60;

MemoryDeck Deck(int columns, int rows, std::vector<std::string> pictures) {
  MemoryDeck d;
  d.name = "MemoryFixture";
  d.columns = columns;
  d.rows = rows;
  d.back = "card_back";
  d.pictures = std::move(pictures);
  return d;
}

// On the win layer: when the win screen appears, what the game and the effect pool look like.
class WinProbe : public Component {
 public:
  std::shared_ptr<AudioClip> winClip;
  AudioController* audio = nullptr;
  int shown = 0;
  int clickCountAtWin = -1;
  int winSoundsAtWin = -1;
  void OnEnable() override {
    ++shown;
    clickCountAtWin = MemoryGame::Instance()->currentClickCount;
    winSoundsAtWin = PlayingCount(*audio, winClip);
  }
  static int PlayingCount(AudioController& audio, const std::shared_ptr<AudioClip>& clip) {
    int n = 0;
    for (auto& s : audio.sfxSourceList)
      if (s->IsPlaying() && s->clip == clip)
        ++n;
    return n;
  }
};

// The whole shell with the memory game started from the menu's flow, played through UI taps.
class MemoryTest : public ShellGameTest {
 protected:
  void Begin(const MemoryDeck& deck) {
    Scene& scene = OpenShell(GameType::Memory, deck.name);
    scene.RegisterTemplate(deck.name, [deck](Scene&) { return BuildMemoryTemplate(deck); });
    probe = shell->winCanvas->AddComponent<WinProbe>();
    probe->winClip = win;
    probe->audio = shell->audio;
    StartGame();
    game = MemoryGame::Instance();
    ASSERT_NE(game, nullptr);
    // Long clips: every effect keeps its source busy, so the pool shows each sound played.
    game->winAudio = win;
    game->failAudio = fail;
    game->clickAudio = click;
    Frame();  // the deal and the cards' set-up
  }

  double Now() const { return shell->scene->GetClock().GameTime(); }
  using ShellGameTest::Tap;
  void Tap(MemoryItem* card) { Tap(test::CentreOf(card->GameObject())); }
  MemoryItem* Card(size_t pair, int which) const {
    const auto& p = game->Pictures[pair];
    return (which == 0 ? p.id1 : p.id2)->GetComponent<MemoryItem>();
  }
  static Image* ImageOf(MemoryItem* c) { return c->GameObject()->GetComponent<Image>(); }
  static Button* ButtonOf(MemoryItem* c) { return c->GameObject()->GetComponent<Button>(); }
  int Playing(const std::shared_ptr<AudioClip>& clip) const {
    return WinProbe::PlayingCount(*shell->audio, clip);
  }

  MemoryGame* game = nullptr;
  WinProbe* probe = nullptr;
  std::shared_ptr<AudioClip> win = MakeClip("match", 60);
  std::shared_ptr<AudioClip> fail = MakeClip("mismatch", 60);
  std::shared_ptr<AudioClip> click = MakeClip("flip", 60);
};

TEST(MemoryRules, DealGivesEveryCardOnePictureAndVariesWithTheSeed) {
  std::set<std::vector<size_t>> deals;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random rng(seed);
    const auto deal = DealPairs(12, 6, rng);
    ASSERT_EQ(deal.size(), 6u);
    std::vector<size_t> flat;
    for (const auto& pair : deal)
      flat.insert(flat.end(), pair.begin(), pair.end());
    std::vector<size_t> sorted = flat;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < 12; ++i)
      ASSERT_EQ(sorted[i], i) << "seed " << seed;
    deals.insert(flat);

    Random again(seed);
    EXPECT_EQ(DealPairs(12, 6, again), deal);  // one seed, one deal
  }
  EXPECT_GT(deals.size(), 35u);
  // Too few cards for the pictures: the pairs left over get no card instead of a stray index.
  Random rng(3);
  const auto shortDeal = DealPairs(3, 2, rng);
  EXPECT_NE(shortDeal[1][0], kNoCard);
  EXPECT_EQ(shortDeal[1][1], kNoCard);
}

TEST_F(MemoryTest, DealTakesEveryCardAndGivesEachPictureToTwo) {
  Begin(Deck(3, 2, {"card_pic_0", "card_pic_1", "card_pic_2"}));
  EXPECT_TRUE(game->Buttons.empty());
  std::set<SceneObject*> cards;
  for (size_t i = 0; i < game->Pictures.size(); ++i) {
    for (int w = 0; w < 2; ++w) {
      MemoryItem* c = Card(i, w);
      cards.insert(c->GameObject());
      EXPECT_EQ(c->targetSprite, game->Pictures[i].memorySprite);
      EXPECT_EQ(c->questionSprite, "card_back");
      EXPECT_EQ(ImageOf(c)->sprite, "card_back");
    }
  }
  EXPECT_EQ(cards.size(), 6u);
}

TEST_F(MemoryTest, SameCardTwiceIsAMismatchAndTheCardTurnsBack) {
  Begin(Deck(3, 2, {"card_pic_0", "card_pic_1", "card_pic_2"}));
  MemoryItem* a = Card(0, 0);
  Tap(a);
  EXPECT_TRUE(a->activeObject);
  EXPECT_EQ(game->currentClickCount, 1);
  EXPECT_TRUE(ButtonOf(a)->Enabled());  // the first tap leaves the card tappable
  Tap(a);
  EXPECT_EQ(game->currentClickCount, 0);
  EXPECT_FALSE(a->activeObject);
  EXPECT_FALSE(a->ItemFinished());
  EXPECT_EQ(game->FinishedItemsCount(), 0);
  EXPECT_EQ(Playing(fail), 1);
  EXPECT_EQ(Playing(win), 0);
  EXPECT_EQ(Playing(click), 2);
  Frames(1.0);
  EXPECT_EQ(ImageOf(a)->sprite, "card_back");
  EXPECT_EQ(ImageOf(a)->color, Color::White());
  EXPECT_TRUE(ButtonOf(a)->Enabled());
}

TEST_F(MemoryTest, MismatchLocksEveryCardForSixTenthsOfASecondThenTurnsBothBack) {
  Begin(Deck(3, 2, {"card_pic_0", "card_pic_1", "card_pic_2"}));
  MemoryItem* a = Card(0, 0);
  MemoryItem* b = Card(1, 0);
  MemoryItem* c = Card(2, 0);
  Tap(a);
  Frames(0.3);  // let the flip finish: the picture shows
  EXPECT_EQ(ImageOf(a)->sprite, "card_pic_0");
  Tap(b);
  const double decided = Now();
  EXPECT_EQ(Playing(fail), 1);
  for (int pair = 0; pair < 3; ++pair)
    for (int w = 0; w < 2; ++w)
      EXPECT_FALSE(ButtonOf(Card(pair, w))->Enabled());

  // Real frames through the lock: taps on any card, the two turned ones included, do nothing.
  bool sawRed = false;
  while (Now() - decided < 0.55) {
    Tap(c);
    EXPECT_FALSE(c->activeObject) << "at " << Now() - decided << " s";
    Tap(a);
    EXPECT_FALSE(a->activeObject) << "at " << Now() - decided << " s";
    EXPECT_EQ(game->currentClickCount, 0);
    // The second picture shows for 0.2 s before both go red, and they stay red until 0.6 s.
    const double since = Now() - decided;
    const bool red = ImageOf(a)->color == Color::Red();
    if (since < 0.19) {
      EXPECT_FALSE(red) << "at " << since << " s";
    }
    if (since > 0.21 && since < 0.59) {
      EXPECT_TRUE(red) << "at " << since << " s";
    }
    if (red) {
      sawRed = true;
      EXPECT_EQ(ImageOf(b)->color, Color::Red());
      EXPECT_TRUE(a->wrongMark->ActiveSelf());  // red comes with the cross
    }
  }
  EXPECT_TRUE(sawRed);
  EXPECT_FALSE(ImageOf(c)->color == Color::Red());
  Frames(0.1);  // past 0.6 s: white again and unlocked
  EXPECT_EQ(ImageOf(a)->color, Color::White());
  EXPECT_FALSE(a->wrongMark->ActiveSelf());
  Tap(c);
  EXPECT_TRUE(c->activeObject);
  EXPECT_EQ(game->currentClickCount, 1);
  Frames(0.3);
  EXPECT_EQ(ImageOf(a)->sprite, "card_back");
  EXPECT_EQ(ImageOf(b)->sprite, "card_back");
  EXPECT_TRUE(ButtonOf(a)->Enabled());
  EXPECT_TRUE(ButtonOf(b)->Enabled());
}

TEST_F(MemoryTest, LastPairReportsTheWinInsideItsTapBeforeTheWinSound) {
  Begin(Deck(3, 2, {"card_pic_0", "card_pic_1", "card_pic_2"}));
  for (size_t pair = 0; pair < 3; ++pair) {
    Tap(Card(pair, 0));
    Tap(Card(pair, 1));
    EXPECT_EQ(game->FinishedItemsCount(), static_cast<int>(pair) + 1);
    if (pair < 2) {
      EXPECT_EQ(probe->shown, 0);
    }
    Frames(0.3);
  }
  ASSERT_EQ(probe->shown, 1);
  EXPECT_EQ(probe->clickCountAtWin, 2);  // still inside the deciding tap
  EXPECT_EQ(probe->winSoundsAtWin, 2);   // the earlier pairs' sounds only
  EXPECT_EQ(Playing(win), 3);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_FALSE(shell->gameCanvas->ActiveSelf());
  EXPECT_EQ(shell->records[1]->difficultyCounts, (GameData::DifCounts{1, 0, 0}));
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

TEST_F(MemoryTest, OnePictureOnTwoCardsWinsAtTheFirstAttempt) {
  Begin(Deck(2, 1, {"card_pic_3"}));
  Tap(Card(0, 1));
  EXPECT_EQ(probe->shown, 0);
  Tap(Card(0, 0));
  EXPECT_EQ(probe->shown, 1);
  EXPECT_EQ(game->FinishedItemsCount(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

TEST_F(MemoryTest, FoundCardStaysGreenAndLockedThroughLaterAttempts) {
  Begin(Deck(4, 2, {"card_pic_0", "card_pic_1", "card_pic_2", "card_pic_3"}));
  MemoryItem* found[2] = {Card(0, 0), Card(0, 1)};
  Tap(found[0]);
  Tap(found[1]);
  auto expectFound = [&](const char* when) {
    for (MemoryItem* f : found) {
      EXPECT_TRUE(f->activeObject) << when;
      EXPECT_TRUE(f->ItemFinished()) << when;
      EXPECT_EQ(ImageOf(f)->color, Color::Green()) << when;
      EXPECT_TRUE(f->foundMark->ActiveSelf()) << when;
      EXPECT_FALSE(ButtonOf(f)->Enabled()) << when;
    }
  };
  Frames(0.3);
  expectFound("after its match");
  EXPECT_TRUE(ButtonOf(Card(1, 0))->Enabled());  // the rest unlocked by the next frame

  // A tap on a found card is not a tap.
  Tap(found[0]);
  EXPECT_EQ(game->currentClickCount, 0);

  Tap(Card(1, 0));  // a mismatch
  Tap(Card(2, 0));
  Frames(1.0);
  expectFound("after a mismatch");
  Tap(Card(1, 0));  // a later match runs every card's ItemReady again
  Tap(Card(1, 1));
  expectFound("inside a later match");
  Frames(0.3);
  expectFound("after a later match");
  EXPECT_EQ(ImageOf(found[0])->sprite, "card_pic_0");
  EXPECT_EQ(game->FinishedItemsCount(), 2);
}

TEST_F(MemoryTest, ClosingTheGameTakesEveryCardOffTheClassLists) {
  Begin(Deck(3, 2, {"card_pic_0", "card_pic_1", "card_pic_2"}));
  EXPECT_EQ(MemoryGame::resetItems.ListenerCount(), 6u);
  EXPECT_EQ(MemoryGame::readyItems.ListenerCount(), 6u);
  shell->gc->CloseGame();
  Frame();  // destruction is deferred to the end of the frame
  EXPECT_EQ(MemoryGame::resetItems.ListenerCount(), 0u);
  EXPECT_EQ(MemoryGame::readyItems.ListenerCount(), 0u);

  // The next run deals afresh and only its own cards listen.
  shell->gc->SetType(GameType::Memory);
  shell->gc->SetDif(DifficultyType::Hard);
  game = MemoryGame::Instance();
  ASSERT_NE(game, nullptr);
  Frame();
  EXPECT_EQ(MemoryGame::readyItems.ListenerCount(), 6u);
  Tap(Card(0, 0));
  Tap(Card(0, 1));
  EXPECT_EQ(game->FinishedItemsCount(), 1);
}

TEST(MemoryDecks, BadDeckFilesNameTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"name":"M","columns":3,"rows":3,"back":"card_back","pictures":["a","b","c","d"]})",
       "pictures"},
      {R"({"name":"M","columns":2,"rows":2,"back":"card_back","pictures":["a","a"]})",
       "pictures[1]"},
      {R"({"name":"M","columns":2,"rows":1,"back":"card_back","pictures":["card_back"]})",
       "pictures[0]"},
      {R"({"name":"M","columns":0,"rows":2,"back":"card_back","pictures":["a"]})", "columns"},
      {R"({"name":"M","columns":2,"rows":1,"back":"card_back","pictures":["a"],"pairs":1})",
       "pairs"},
      {R"({"name":"","columns":2,"rows":1,"back":"card_back","pictures":["a"]})", "name"},
      // An odd number of cards always leaves one without its pair.
      {R"({"name":"M","columns":3,"rows":3,"back":"card_back","pictures":["a","b","c","d","e"]})",
       "pictures"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(
        TryLoad([&] { ParseMemoryDeck(AssetReader::FromText(c.json, "deck.json")); }, &error))
        << c.json;
    EXPECT_NE(error.find("deck.json"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("\"") + c.field + "\""), std::string::npos) << error;
  }
  const MemoryDeck ok = ParseMemoryDeck(AssetReader::FromText(
      R"({"name":"M","columns":2,"rows":1,"back":"card_back","pictures":["a"]})", "deck.json"));
  EXPECT_EQ(ok.pictures, std::vector<std::string>{"a"});
  // A folder with no deck leaves the game's templates nothing to deal.
  TempFolder empty;
  std::string error;
  EXPECT_FALSE(TryLoad([&] { LoadMemoryDecks(empty.Path()); }, &error));
  EXPECT_NE(error.find("holds no deck"), std::string::npos) << error;
}

TEST(MemoryDecks, ProblemsCatchDecksTheCheckerMustReject) {
  EXPECT_TRUE(DeckProblems(Deck(3, 4,
                                {"card_pic_0", "card_pic_1", "card_pic_2", "card_pic_3",
                                 "card_pic_4", "card_pic_5"}))
                  .empty());
  // Five pairs, one of them without a sprite.
  const auto problems =
      DeckProblems(Deck(5, 2, {"card_pic_0", "card_pic_1", "card_pic_2", "card_pic_3", "nope"}));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("fewer than 6"), std::string::npos);
  EXPECT_NE(problems[1].find("\"nope\""), std::string::npos);
  // Too many cards for the board: they would shrink below a touch target.
  std::vector<std::string> many;
  for (int i = 0; i < 32; ++i)
    many.push_back("card_pic_" + std::to_string(i % 8));
  EXPECT_FALSE(DeckProblems(Deck(8, 8, many)).empty());
}

// Every variant the catalogue names is registered and lays its cards out on the screen, below the
// in-game bar and clear of the edges, without overlaps; the catalogue hands them out in turn, never
// one with fewer pairs than the one before, from the first deck's six up to a deck of at least ten.
TEST(MemoryDecks, ShippedVariantsAreRegisteredFitTheScreenAndGrowInCatalogueOrder) {
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const auto& names = catalogue[static_cast<size_t>(GameType::Memory)]->name;
  ASSERT_GE(names.size(), 3u);
  size_t previousPairs = 0;
  for (const std::string& name : names) {
    test::UiScene ui;
    RegisterMemoryTemplates(ui.scene);
    ASSERT_TRUE(ui.scene.HasTemplate(name)) << name;
    SceneObject* root = ui.scene.Instantiate(name);
    ui.scene.Frame(kFrame);
    MemoryGame* game = root->GetComponent<MemoryGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->Pictures.size(), 6u);
    EXPECT_GE(game->Pictures.size(), previousPairs) << name;
    previousPairs = game->Pictures.size();
    std::vector<MemoryItem*> cards;
    root->GetComponentsInChildren(cards);
    ASSERT_EQ(cards.size(), 2 * game->Pictures.size()) << name;
    std::vector<std::pair<Vec2, Vec2>> boxes;  // min, max
    for (MemoryItem* c : cards) {
      Vec2 q[4];
      c->GameObject()->GetComponent<RectTransform>()->ScreenCorners(q);
      const Vec2 lo = q[0], hi = q[2];
      EXPECT_GE(lo.x, 48 - 0.5f) << name;
      EXPECT_LE(hi.x, 1080 - 48 + 0.5f) << name;
      EXPECT_GE(lo.y, 48 - 0.5f) << name;
      EXPECT_LE(hi.y, 1920 - 200 + 0.5f) << name;
      EXPECT_GE(hi.x - lo.x, 120) << name;
      for (const auto& [l, h] : boxes)
        EXPECT_TRUE(hi.x <= l.x || lo.x >= h.x || hi.y <= l.y || lo.y >= h.y) << name;
      boxes.push_back({lo, hi});
    }
    ui.scene.Destroy(root);
    ui.scene.Frame(kFrame);
  }
  EXPECT_GE(previousPairs, 10u);
  EXPECT_EQ(MemoryGame::readyItems.ListenerCount(), 0u);
  ResetAllSingletonSlotsForTests();
}

}  // namespace
}  // namespace tb
