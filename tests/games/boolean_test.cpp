// Boolean stacking: the belonging rule and the picture rule, the deal, the press walk, the three
// kinds of drop, the done test, one win per run, and the variants' loader.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/boolean/boolean_content.h"
#include "content/boolean/boolean_variants.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "games/boolean/boolean_game.h"
#include "games/boolean/boolean_holder.h"
#include "games/boolean/boolean_placement.h"
#include "games/boolean/boolean_rules.h"
#include "tests/engine/log_capture.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using boolean::BoolRule;
using boolean::Pattern;

constexpr const char* kFixture = "BooleanFixture";

BooleanVariant Variant(const std::string& json) {
  return ParseBooleanVariant(AssetReader::FromText(json, "fixture.json"));
}

TEST(BooleanRules, PiecesBelongByRowAndPicturesCombineCellByCell) {
  const std::map<int, int> belongs = {{0, 4},  {1, 4},   {2, 5},  {3, 5},   {4, -1},
                                      {5, -1}, {-1, -1}, {6, -1}, {100, -1}};
  for (const auto& [id, under] : belongs)
    EXPECT_EQ(Boolean::Possible(id), under) << id;
  EXPECT_EQ(boolean::Combine(BoolRule::Either, 0b1100, 0b1010), 0b1110u);
  EXPECT_EQ(boolean::Combine(BoolRule::Both, 0b1100, 0b1010), 0b1000u);
  EXPECT_EQ(boolean::Combine(BoolRule::JustOne, 0b1100, 0b1010), 0b0110u);
  // The win by rows: 4 and 5 above, their own two below each, either way round.
  EXPECT_TRUE(boolean::IndexWin({4, 5, 0, 1, 2, 3}));
  EXPECT_TRUE(boolean::IndexWin({5, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(boolean::IndexWin({4, 5, 0, 2, 1, 3}));
  EXPECT_FALSE(boolean::IndexWin({0, 5, 4, 1, 2, 3}));
}

TEST(BooleanRules, TheProofCatchesPicturesThatMislead) {
  // Good: each row its own cells; parents and the target the unions.
  const std::array<Pattern, 6> good = {0b0001, 0b0010, 0b0100, 0b1000, 0b0011, 0b1100};
  const boolean::VariantProof ok = boolean::ProveVariant(good, 0b1111, BoolRule::Either);
  EXPECT_TRUE(ok.Sound());
  EXPECT_EQ(ok.pictureWins, 8);
  EXPECT_EQ(ok.indexWins, 8);
  const auto plan = boolean::SolveFromPictures(good, 0b1111, BoolRule::Either);
  ASSERT_TRUE(plan.has_value());
  EXPECT_TRUE(boolean::IndexWin(*plan));

  // Row 0 a copy of row 4's picture: under "either" 4 = 0 | 1 still holds with the two swapped,
  // so the pictures agree with an arrangement the game does not count.
  const std::array<Pattern, 6> copy = {0b0011, 0b0010, 0b0100, 0b1000, 0b0011, 0b1100};
  const boolean::VariantProof bad = boolean::ProveVariant(copy, 0b1111, BoolRule::Either);
  EXPECT_FALSE(bad.Sound());
  ASSERT_TRUE(bad.disagreement.has_value());
  EXPECT_NE(boolean::IndexWin(*bad.disagreement),
            boolean::ShowsRule(*bad.disagreement, copy, 0b1111, BoolRule::Either));
  // A target no pair makes: nothing follows the rule.
  EXPECT_EQ(boolean::ProveVariant(good, 0b10000, BoolRule::Either).pictureWins, 0);
  EXPECT_FALSE(boolean::ProveVariant(good, 0b10000, BoolRule::Either).Sound());
}

// Rows 0..3 one corner each, 4 = 0 | 1 (top), 5 = 2 | 3 (bottom), target all four.
const char* kCorners = R"({"name": "Corners", "rule": "either", "boolItems": [
  "#.../..../..../....", "...#/..../..../....", "..../..../..../#...",
  "..../..../..../...#", "#..#/..../..../....", "..../..../..../#..#",
  "#..#/..../..../#..#"]})";

class BooleanTest : public ShellGameTest {
 protected:
  void Begin(std::vector<BooleanVariant> variants, uint64_t seed = 5) {
    Random::SeedGlobal(seed);
    Scene& scene = OpenShell(GameType::Boolean, kFixture);
    scene.RegisterTemplate(kFixture,
                           [variants](Scene&) { return BuildBooleanTemplate(kFixture, variants); });
    StartGame();
    SceneObject* root = scene.Find(kFixture);
    ASSERT_NE(root, nullptr);
    game = root->GetComponent<Boolean>();
    game->clickAudio = click;
    Frame();  // the deal and every home recorded
  }

  void Drag(Vec2 from, Vec2 to) {
    Press(from);
    Move((from + to) * 0.5f);
    Move(to);
    Release(to);
  }
  // The piece dealt `row`.
  SceneObject* PieceOfRow(int row) const {
    for (const Ref<SceneObject>& p : game->Items)
      if (p->GetComponent<BooleanHolder>()->index == row)
        return p.Get();
    return nullptr;
  }
  SceneObject* Slot(int i) const { return shell->scene->Find("Slot" + std::to_string(i)); }
  BooleanPlacement* Placement(int i) const { return Slot(i)->GetComponent<BooleanPlacement>(); }
  bool Marked(int i) const { return Slot(i)->Child(1)->ActiveSelf(); }
  Vec2 At(const SceneObject* o) const { return test::CentreOf(o); }
  Vec2 Home(const SceneObject* piece) const {
    return piece->GetComponent<BooleanHolder>()->startPosition.XY();
  }
  void DropRow(int row, int slot) { Drag(At(PieceOfRow(row)), At(Slot(slot))); }
  int Clicks() const { return shell->PlayingSfx(click); }

  Boolean* game = nullptr;
  std::shared_ptr<AudioClip> click = MakeClip("click", 60);
};

TEST_F(BooleanTest, EveryRowIsDealtOnceAtRandomAndTheTargetShowsRowSix) {
  const BooleanVariant corners = Variant(kCorners);
  std::set<std::string> pieceOfRowFive;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Begin({corners}, seed);
    EXPECT_EQ(game->randomIndex, 0) << "one variant: every run uses it";
    std::set<int> rows;
    for (const Ref<SceneObject>& p : game->Items) {
      const BooleanHolder* h = p->GetComponent<BooleanHolder>();
      rows.insert(h->index);
      // Its cells show its row's picture.
      const std::vector<bool>& cells =
          corners.item.boolItems[static_cast<size_t>(h->index)].boolArray;
      for (size_t c = 0; c < h->boolPieces.size(); ++c)
        EXPECT_EQ(h->boolPieces[c]->GetComponent<Image>()->color,
                  cells[c] ? Color::White() : Color::Clear());
      test::ExpectNear(Home(p.Get()), At(p.Get()));
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4, 5}));
    pieceOfRowFive.insert(PieceOfRow(5)->Name());
    const BooleanHolder* target = game->FinishItems->GetComponent<BooleanHolder>();
    const std::vector<bool>& goal = corners.item.boolItems[6].boolArray;
    for (size_t c = 0; c < goal.size(); ++c)
      EXPECT_EQ(target->boolPieces[c]->GetComponent<Image>()->color,
                goal[c] ? Color::White() : Color::Clear());
    EXPECT_EQ(shell->scene->Find("Rule")->GetComponent<Text>()->text,
              Str(boolean::RuleLineKey(BoolRule::Either)));
    TearDown();
  }
  EXPECT_GT(pieceOfRowFive.size(), 2u) << "the assignment varies";
}

TEST_F(BooleanTest, PressingAFilledSlotClearsItAndHidesItsMarkerAndDroppingBackFillsIt) {
  Begin({Variant(kCorners)});
  SceneObject* piece = PieceOfRow(4);
  EXPECT_EQ(Clicks(), 0);
  Press({540, 1700});  // the background is not a target: no click
  Release({540, 1700});
  EXPECT_EQ(Clicks(), 0);

  DropRow(4, 0);
  EXPECT_EQ(Placement(0)->CurrentObject.Get(), piece);
  EXPECT_TRUE(Marked(0));
  test::ExpectNear(At(piece), At(Slot(0)));
  EXPECT_EQ(Clicks(), 2) << "press and release";

  Press(At(Slot(0)));
  EXPECT_EQ(Placement(0)->CurrentObject.Get(), nullptr) << "cleared before the piece moves";
  EXPECT_FALSE(Marked(0));
  EXPECT_EQ(game->currentObject.Get(), piece);
  Move({600, 1500});
  test::ExpectNear(At(piece), {600, 1500});
  Move(At(Slot(0)));
  Release(At(Slot(0)));
  EXPECT_EQ(Placement(0)->CurrentObject.Get(), piece);
  EXPECT_TRUE(Marked(0));

  // Dropped beside the tree, it goes home and the slot stays empty.
  Drag(At(Slot(0)), {540, 1650});
  test::ExpectNear(At(piece), Home(piece));
  EXPECT_EQ(Placement(0)->CurrentObject.Get(), nullptr);
  EXPECT_FALSE(Marked(0));
}

TEST_F(BooleanTest, DroppingOnATakenSlotSwapsAndAThirdPieceOverItGoesHome) {
  Begin({Variant(kCorners)});
  SceneObject* first = PieceOfRow(0);
  SceneObject* second = PieceOfRow(1);
  DropRow(0, 2);
  DropRow(1, 2);  // two pieces over the slot: the occupant flies home
  EXPECT_EQ(Placement(2)->CurrentObject.Get(), second);
  test::ExpectNear(At(second), At(Slot(2)));
  test::ExpectNear(At(first), Home(first));
  EXPECT_TRUE(Marked(2));

  // A third piece left lying over the slot (not its occupant): the dropped one goes home.
  SceneObject* stray = PieceOfRow(2);
  stray->GetComponent<BooleanHolder>()->MoveTo({At(Slot(2)).x, At(Slot(2)).y, 0});
  DropRow(3, 2);
  test::ExpectNear(At(PieceOfRow(3)), Home(PieceOfRow(3)));
  EXPECT_EQ(Placement(2)->CurrentObject.Get(), second);
}

TEST_F(BooleanTest, TurningTheScreenKeepsEachPieceOnItsSlotOrItsHome) {
  Begin({Variant(kCorners)});
  DropRow(0, 2);
  const Vec2 slotBefore = At(Slot(2));
  const Vec2 homeBefore = Home(PieceOfRow(1));
  // On a landscape screen the tray stands beside the tree: slots and homes move.
  shell->scene->GetInput().SetScreenSize(1920, 1080);
  Frame();
  Frame();
  EXPECT_GT((At(Slot(2)) - slotBefore).Length(), 10.0f);
  test::ExpectNear(At(PieceOfRow(0)), At(Slot(2)));
  const SceneObject* homeMark = PieceOfRow(1)->GetComponent<BooleanHolder>()->homeMark.Get();
  ASSERT_NE(homeMark, nullptr);
  EXPECT_GT((At(PieceOfRow(1)) - homeBefore).Length(), 10.0f);
  test::ExpectNear(At(PieceOfRow(1)), At(homeMark));
  // A piece dropped beside the tree goes to its landscape home.
  Drag(At(PieceOfRow(0)), {5, 5});
  test::ExpectNear(At(PieceOfRow(0)),
                   At(PieceOfRow(0)->GetComponent<BooleanHolder>()->homeMark.Get()));
  EXPECT_EQ(Placement(2)->CurrentObject.Get(), nullptr);
}

TEST_F(BooleanTest, ASlotIsDoneOnlyUnderTheRightParent) {
  Begin({Variant(kCorners)});
  EXPECT_FALSE(Placement(2)->IsDone()) << "empty";
  DropRow(0, 2);
  EXPECT_FALSE(Placement(2)->IsDone()) << "the parent slot is empty";
  DropRow(5, 0);
  EXPECT_FALSE(Placement(2)->IsDone()) << "row 0 belongs under 4, not 5";
  DropRow(4, 0);  // swaps 5 out
  EXPECT_TRUE(Placement(2)->IsDone());
  // Rows 4 and 5 are never done in a lower slot, whatever lies above.
  DropRow(5, 3);
  EXPECT_FALSE(Placement(3)->IsDone());
  Drag(At(Slot(0)), At(Slot(1)));
  DropRow(4, 3);
  DropRow(5, 0);
  EXPECT_FALSE(Placement(3)->IsDone());
  EXPECT_EQ(Wins(), 0);
}

// Each join of the tree shows, as the pieces go in, whether its two pieces make the picture above
// (a check) or not (a cross); a join missing a piece shows neither.
TEST_F(BooleanTest, EachFullJoinShowsWhetherItsTwoPiecesMakeThePictureAbove) {
  Begin({Variant(kCorners)});
  auto join = [&](int j) {
    const bool makes = shell->scene->Find("Join" + std::to_string(j) + "Makes")->ActiveSelf();
    const bool breaks = shell->scene->Find("Join" + std::to_string(j) + "Breaks")->ActiveSelf();
    EXPECT_FALSE(makes && breaks) << j;
    return makes ? "makes" : breaks ? "breaks" : "open";
  };
  auto joins = [&] { return std::string(join(0)) + " " + join(1) + " " + join(2); };
  EXPECT_EQ(joins(), "open open open");
  DropRow(0, 2);
  DropRow(1, 3);
  EXPECT_EQ(joins(), "open open open") << "nothing above them yet";
  DropRow(4, 0);  // 0 | 1 = 4
  EXPECT_EQ(joins(), "open makes open");
  DropRow(5, 1);  // 4 | 5 = the target, before the lower right is filled
  EXPECT_EQ(joins(), "makes makes open");
  DropRow(2, 4);
  DropRow(1, 5);  // taken from slot 3: 2 | 1 is not 5, and slot 0's join is open again
  EXPECT_EQ(joins(), "makes open breaks");
  // A piece held up out of its slot opens its joins while it is carried.
  const Vec2 from = At(Slot(1));
  Press(from);
  Move(from + Vec2{0, -300});
  EXPECT_EQ(joins(), "open open open");
  Move(from);
  Release(from);
  EXPECT_EQ(joins(), "makes open breaks");
  // The full tree: every join checks, and the run is won.
  DropRow(3, 5);  // the occupant (row 1) goes home
  DropRow(1, 3);
  EXPECT_EQ(joins(), "makes makes makes");
  EXPECT_EQ(Wins(), 1);
}

TEST_F(BooleanTest, TheLastRightDropWinsOnceAndThenThePiecesStayPut) {
  Begin({Variant(kCorners)});
  LogCapture log;
  DropRow(5, 0);  // 5 on the left, 4 on the right: the tree is symmetric
  DropRow(4, 1);
  DropRow(3, 2);
  DropRow(2, 3);
  DropRow(1, 4);
  EXPECT_EQ(Wins(), 0);
  DropRow(0, 5);
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(game->Won());
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  int winLines = 0;
  for (const auto& line : log.Lines())
    winLines += line.level == LogLevel::Info && line.text == "Win" ? 1 : 0;
  EXPECT_EQ(winLines, 1);

  // The win layer is over the board, but the game reads the raw pointer: nothing moves now.
  SceneObject* piece = PieceOfRow(0);
  const Vec2 before = At(piece);
  Drag(At(Slot(5)), At(Slot(4)));
  test::ExpectNear(At(piece), before);
  EXPECT_EQ(Placement(5)->CurrentObject.Get(), piece);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

TEST_F(BooleanTest, AtTimeUpAHeldPieceGoesHomeAndNothingMoreIsTaken) {
  Begin({Variant(kCorners)});
  SceneObject* piece = PieceOfRow(0);
  Press(At(piece));
  Move({500, 1200});
  shell->gc->OnFail();  // the countdown ran out
  Frame();
  test::ExpectNear(At(piece), Home(piece));
  EXPECT_EQ(game->currentObject.Get(), nullptr);
  DropRow(1, 2);
  EXPECT_EQ(Placement(2)->CurrentObject.Get(), nullptr);
}

TEST_F(BooleanTest, WithNoSlotsListedTheFirstDropWins) {
  Begin({Variant(kCorners)});
  game->Placements.clear();
  Press({540, 1700});
  Release({540, 1700});
  EXPECT_EQ(Wins(), 0) << "no piece was held";
  Drag(At(PieceOfRow(3)), {540, 1650});
  EXPECT_EQ(Wins(), 1);
}

// Each start plays the next template, one a variant in file order: the first starts teach one
// picture rule and the later ones bring the others.
TEST(BooleanVariants, TheFirstTemplatesTeachOneRuleAndTheLaterOnesBringTheRest) {
  const std::vector<BooleanVariant> all = LoadBooleanVariants(BooleanVariantsFolder());
  ASSERT_GE(all.size(), 30u);
  std::set<boolean::BoolRule> firstRules, allRules;
  for (size_t i = 0; i < all.size(); ++i) {
    (i < 4 ? firstRules : allRules).insert(all[i].item.rule);
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(all[j].item.name, all[i].item.name) << "two variants share a name";
  }
  EXPECT_EQ(firstRules.size(), 1u) << "a new player meets one rule first";
  EXPECT_EQ(allRules.size(), 3u) << "the later templates bring all three rules";
  EXPECT_EQ(BooleanTemplateName(0), "BooleanGame");
  EXPECT_EQ(BooleanTemplateName(29), "BooleanGame30");
}

TEST(BooleanVariants, BadVariantsNameTheFileAndTheField) {
  struct Case {
    std::string json;
    const char* field;
    const char* says;
  };
  const std::string six = R"("#.../..../..../....", "#.../..../..../....", "#.../..../..../....",
                             "#.../..../..../....", "#.../..../..../....", "#.../..../..../....")";
  auto corners = [](const std::string& from, const std::string& to) {
    std::string json = kCorners;
    return json.replace(json.find(from), from.size(), to);
  };
  const Case cases[] = {
      // Pictures that do not follow the rule in the winning stack.
      {corners("\"#..#/..../..../....\"", "\"#.../..../..../....\""), "\"boolItems[4]\"",
       "is not pictures 0 and 1 joined by the rule \"either\""},
      {corners("\"..../..../..../#..#\"", "\"..../..../..../#...\""), "\"boolItems[5]\"",
       "pictures 2 and 3"},
      {corners("\"#..#/..../..../#..#\"", "\"####/..../..../#..#\""), "\"boolItems[6]\"",
       "pictures 4 and 5"},
      {corners("\"either\"", "\"both\""), "\"boolItems[4]\"", "the rule \"both\""},
      {R"({"name": "X", "rule": "or", "boolItems": [)" + six + R"(, "#.../..../..../...."]})",
       "\"rule\"", "\"or\""},
      {R"({"name": "X", "rule": "either", "boolItems": [)" + six + "]}", "\"boolItems\"",
       "7 pictures"},
      {R"({"name": "X", "rule": "either", "boolItems": [)" + six + R"(, "#.../..../...."]})",
       "\"boolItems[6]\"", "4 rows of 4"},
      {R"({"name": "X", "rule": "either", "boolItems": [)" + six + R"(, "#..x/..../..../...."]})",
       "\"boolItems[6]\"", "'x'"},
      {R"({"name": "X", "rule": "either", "boolItems": [)" + six + R"(, "#..../.../..../...."]})",
       "\"boolItems[6]\"", "4 rows of 4"},
      {R"({"name": "", "rule": "either", "boolItems": []})", "\"name\"", "empty"},
      {R"({"name": "X", "rule": "either", "boolItems": [], "cells": 3})", "cells", ""},
  };
  for (const Case& k : cases) {
    std::string error;
    EXPECT_FALSE(TryLoad([&] { Variant(k.json); }, &error)) << k.json;
    EXPECT_NE(error.find("fixture.json"), std::string::npos) << error;
    EXPECT_NE(error.find(k.field), std::string::npos) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
  }
  EXPECT_NO_THROW(Variant(kCorners));
}

}  // namespace
}  // namespace tb
