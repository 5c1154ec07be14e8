// Rotator: the turn and scramble rules, the solver, the wheels data, and the game played through
// real taps in the whole shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/rotator/rotator_content.h"
#include "content/rotator/rotator_wheels.h"
#include "engine/anim/animator.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "games/rotator/rotator_controller.h"
#include "games/rotator/rotator_item.h"
#include "games/rotator/rotator_rules.h"
#include "games/rotator/rotator_solver.h"
#include "games/rotator/rotator_turn_button.h"
#include "shell/catalogue.h"
#include "shell/relays.h"
#include "tests/engine/temp_folder.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using rotator::ItemMask;
using rotator::WheelState;

// ---- rules -------------------------------------------------------------------------------------

// The index rule exactly as the game describes it: down by the counter, then one wrap up if it
// went below 0, then one wrap down if it went past the last item.
int OneWrapIndex(int current, int counter, int lastIndex) {
  // With six items, turning index 0 by 1 gives -1, which the first wrap makes 6 - 1 = 5. Turning
  // index 4 by -3 gives 7, which the second wrap makes 7 - 5 - 1 = 1.
  int i = current - counter;
  if (i < 0)
    i = lastIndex + 1 - std::abs(i);
  if (i > lastIndex)
    i = i - lastIndex - 1;
  return i;
}

// Checks IndexAfterTurn first against hand-worked cases, then against OneWrapIndex over a sweep of
// wheel sizes, and last past a full turn, where the two rules part.
TEST(RotatorRules, ATurnMovesTheIndexDownByItsStepsWrappingOnceEitherWay) {
  struct Case {
    int current, counter, expected;
  };
  // Six items, last index 5.
  const Case cases[] = {
      {0, 0, 0}, {3, 0, 3},                           // no turn: the item at the pinger stays
      {0, 1, 5}, {0, -1, 1},                          // +1 brings the previous item round
      {0, 6, 0}, {0, -6, 0}, {4, 6, 4},  {4, -6, 4},  // a full turn either way
      {2, 2, 0}, {2, 3, 5},  {5, -1, 0}, {4, -3, 1}, {1, 5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rotator::IndexAfterTurn(c.current, c.counter, 5), c.expected)
        << c.current << " turned by " << c.counter;
  // The sweep stops at one full turn each way because OneWrapIndex holds only there: index 0
  // turned by 13 on six items would give it 6 - 13 = -7, which is no item.
  for (int n : {5, 6, 8, 12})
    for (int current = 0; current < n; ++current)
      for (int counter = -n; counter <= n; ++counter)
        ASSERT_EQ(rotator::IndexAfterTurn(current, counter, n - 1),
                  OneWrapIndex(current, counter, n - 1))
            << n << " items, " << current << " turned by " << counter;
  // Past a full turn one wrap is not enough; the index still names an item.
  EXPECT_EQ(rotator::IndexAfterTurn(0, 13, 5), 5);
  // 0 + 13 is 13, and 13 less two full turns of 6 leaves 1. The line above goes the other way: -13
  // plus three full turns of 6 is 5.
  EXPECT_EQ(rotator::IndexAfterTurn(0, -13, 5), 1);

  // The landing item flips, nothing else does.
  EXPECT_EQ(rotator::ApplyTurn({0, 0b000000}, 1, 6), (WheelState{5, 0b100000}));
  // Bit i of the mask is item i, so the rightmost digit is item 0. A turn of 0 still counts as
  // landing: it stays on item 2 and clears bit 2.
  EXPECT_EQ(rotator::ApplyTurn({2, 0b111111}, 0, 6), (WheelState{2, 0b111011}));
  EXPECT_EQ(rotator::ApplyTurn({2, 0b000100}, -6, 6), (WheelState{2, 0b000000}));
}

TEST(RotatorRules, TheScrambleFlipsFourDifferentItemsNeverTheFirst) {
  for (int n : {5, 6, 8, 12}) {
    SCOPED_TRACE(std::to_string(n) + " items");
    std::set<int> everPicked;
    // Many seeds are needed for the coverage check after this loop, since one scramble picks just
    // four items and a 12-item wheel has eleven candidates.
    for (uint64_t seed = 1; seed <= 150; ++seed) {
      Random random(seed);
      const std::vector<int> picks = rotator::ScramblePicks(n, random);
      ASSERT_EQ(picks.size(), 4u);
      const std::set<int> distinct(picks.begin(), picks.end());
      EXPECT_EQ(distinct.size(), 4u);
      for (int p : picks) {
        EXPECT_GE(p, 1);
        EXPECT_LT(p, n);
      }
      everPicked.insert(picks.begin(), picks.end());
    }
    // Each pick was checked to lie from 1 to n - 1, so n - 1 different values mean that each of
    // those items came up for some seed.
    EXPECT_EQ(everPicked.size(), static_cast<size_t>(n - 1)) << "every item but the first";
  }
  // Too few items: it stops once only the first is left rather than picking outside the list.
  Random random(7);
  // With three items only 1 and 2 may be picked, so the list ends at two. With one item there is
  // nothing to pick and the list is empty.
  EXPECT_EQ(rotator::ScramblePicks(3, random).size(), 2u);
  EXPECT_TRUE(rotator::ScramblePicks(1, random).empty());
}

// ---- solver ------------------------------------------------------------------------------------

// Fewest turns by a plain forward search from the start; the win only counts after a turn.
int ForwardFewest(int n, const std::vector<int>& counters, WheelState start) {
  // Maps each state reached, pointer index plus lamp mask, to its distance in turns from the
  // start. There are at most n * 2^n states, so the search ends even when no win exists.
  std::map<std::pair<int, ItemMask>, int> seen;
  std::deque<WheelState> queue{start};
  seen[{start.index, start.on}] = 0;
  while (!queue.empty()) {
    const WheelState s = queue.front();
    queue.pop_front();
    const int d = seen[{s.index, s.on}];
    for (int c : counters) {
      const WheelState next = rotator::ApplyTurn(s, c, n);
      // The win is tested on the state a turn produces, before the look-up in seen. A start that
      // is already all on therefore does not count as 0 turns, yet coming back to it does count as
      // a win.
      if (next.on == rotator::AllOn(n))
        return d + 1;
      // States leave the queue in order of distance, so the first time one is found is by a
      // shortest route. emplace refuses a state already in the map, which keeps that distance and
      // stops it from being queued twice.
      if (seen.emplace(std::make_pair(next.index, next.on), d + 1).second)
        queue.push_back(next);
    }
  }
  return -1;
}

// Compares the solver's table with the independent forward search for each start tried, then
// replays the turns the solver proposes to prove that they do win.
TEST(RotatorSolver, FewestTurnsMatchAForwardSearchAndTheTurnsWin) {
  struct Case {
    int items;
    std::vector<int> buttons;
    bool everyStartSolvable;
  };
  const Case cases[] = {
      {5, {1, -1}, true},  {6, {2, 1, -1, -2}, true},
      {6, {2, -2}, false},  // even steps on an even wheel never reach the odd items
      {7, {3, -2}, true},  {8, {3, 1, -1, -3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items");
    // One table serves all the starts of a case; only the start passed to its queries changes.
    const rotator::TurnTable table(c.items, c.buttons);
    int unsolvable = 0;
    // Wheels of up to six items are tried from each pointer position, 6 * 64 = 384 starts for six
    // items. Larger ones are tried from index 0 alone, which is 256 starts for eight items, to
    // limit the number of forward searches.
    for (int index = 0; index < (c.items <= 6 ? c.items : 1); ++index)
      for (ItemMask on = 0; on <= rotator::AllOn(c.items); ++on) {
        const WheelState start{index, on};
        const int fewest = table.FewestTurns(start);
        ASSERT_EQ(fewest, ForwardFewest(c.items, c.buttons, start)) << index << " " << on;
        const auto turns = table.ShortestTurns(start);
        // The two queries must agree on what is unsolvable: an empty optional goes exactly with a
        // count of -1.
        ASSERT_EQ(turns.has_value(), fewest >= 0);
        if (!turns) {
          ++unsolvable;
          continue;
        }
        ASSERT_EQ(static_cast<int>(turns->size()), fewest);
        // The length alone does not prove the answer, so the turns are played through ApplyTurn
        // and must leave all lamps on.
        WheelState s = start;
        for (int t : *turns)
          s = rotator::ApplyTurn(s, t, c.items);
        EXPECT_EQ(s.on, rotator::AllOn(c.items));
      }
    // This works in both directions: a case marked unsolvable must have at least one start without
    // an answer, and the others must have none.
    EXPECT_EQ(unsolvable == 0, c.everyStartSolvable) << unsolvable << " unsolvable starts";
  }
}

// An all-on start is no finished puzzle to the solver: a turn has to be made, and the lamp it
// lands on goes off, so at least one more turn is needed to light it again.
TEST(RotatorSolver, AWheelAlreadyAllOnStillNeedsTurnsThatEndAllOn) {
  const rotator::TurnTable table(6, {2, 1, -1, -2});
  const int fewest = table.FewestTurns({0, rotator::AllOn(6)});
  EXPECT_GE(fewest, 2) << "one turn always switches a lamp off";
  EXPECT_EQ(fewest, ForwardFewest(6, {2, 1, -1, -2}, {0, rotator::AllOn(6)}));
  // One lamp off next to the pointer: one turn.
  EXPECT_EQ(table.FewestTurns({0, rotator::AllOn(6) & ~(ItemMask{1} << 5)}), 1);
  // Out of the table: no answer rather than a wrong one.
  EXPECT_EQ(table.FewestTurns({6, 0}), -1);
  // A wheel above the solver's size limit still gives a table, but one that answers -1, just as an
  // index outside the wheel does.
  EXPECT_EQ(rotator::TurnTable(rotator::kMaxSolverItems + 1, {1}).FewestTurns({0, 0}), -1);
}

// ---- wheels data -------------------------------------------------------------------------------

TEST(RotatorWheels, ShippedWheelsDifferByDifficultyInMoreThanTheClock) {
  const std::vector<RotatorWheelsData> all = LoadRotatorWheels(RotatorWheelsFolder());
  ASSERT_FALSE(all.empty());
  const CatalogueRecords& catalogue = SharedCatalogue();
  const GameData& record = *catalogue[static_cast<size_t>(GameType::PatternWheel)];
  for (const RotatorWheelsData& wheels : all) {
    SCOPED_TRACE(wheels.source);
    EXPECT_NE(std::find(record.name.begin(), record.name.end(), wheels.templateName),
              record.name.end())
        << "the catalogue names " << wheels.templateName;
    std::map<DifficultyType, const RotatorSetupData*> by;
    for (const RotatorSetupData& s : wheels.setups) {
      by[s.difficulty] = &s;
      EXPECT_GE(s.ItemCount(), 5) << s.name;
      int forward = 0, back = 0;
      for (int b : s.buttons)
        (b > 0 ? forward : back) += b != 0;
      EXPECT_GE(forward, 2) << s.name << ": two step counts each way";
      EXPECT_GE(back, 2) << s.name;
    }
    ASSERT_EQ(by.size(), 3u);
    const RotatorSetupData& relax = *by[DifficultyType::Relax];
    for (DifficultyType d : {DifficultyType::Hard, DifficultyType::Impossible}) {
      const RotatorSetupData& s = *by[d];
      EXPECT_TRUE(s.ItemCount() > relax.ItemCount() ||
                  std::fabs(s.degree) < std::fabs(relax.degree))
          << s.name << " plays like " << relax.name;
    }
    EXPECT_NE(rotator::MaskOf(relax.start), rotator::AllOn(relax.ItemCount()))
        << "Relax keeps its authored start, so it must not start won";
  }
}

TEST(RotatorWheels, EveryFieldIsChecked) {
  const std::string relax =
      R"({"name": "R", "difficulty": "Relax", "degree": 60, "start": [0,1,1,0,1,0], "buttons": [1,-1]})";
  const std::string hard =
      R"({"name": "H", "difficulty": "Hard", "degree": 45, "start": [1,1,1,1,1,1,1,1], "buttons": [1,-1]})";
  const std::string impossible =
      R"({"name": "I", "difficulty": "Impossible", "degree": -36, "start": [1,1,1,1,1,1,1,1,1,1], "buttons": [2,-3]})";
  auto file = [](const std::string& top, const std::string& setups) {
    return "{" + top + R"("setups": [)" + setups + "]}";
  };
  const std::string good = R"("template": "T", "rotateSpeed": 200, )";
  const std::string rest = "," + hard + "," + impossible;
  auto setup = [](const std::string& fields) {
    return R"({"name": "R", "difficulty": "Relax", )" + fields + "}";
  };
  const std::string buttons = R"("buttons": [1, -1])";
  const std::string six = R"("degree": 60, "start": [0,1,1,0,1,0], )";
  // The good file loads, negative step angles included.
  EXPECT_EQ(
      ReadRotatorWheels(AssetReader::FromText(file(good, relax + rest), "w.json")).setups.size(),
      3u);
  struct Case {
    std::string text, mentions;
  };
  const Case cases[] = {
      {file(R"("rotateSpeed": 200, )", relax + rest), "template"},
      {file(R"("template": "T", "rotateSpeed": 0, )", relax + rest), "rotateSpeed"},
      {file(R"("template": "T", "rotateSpeed": "fast", )", relax + rest), "rotateSpeed"},
      {file(good + R"("colour": 1, )", relax + rest), "colour"},
      {file(good, hard + "," + impossible), "no set-up for Relax"},
      {file(good, relax + rest + "," + relax), "used twice"},
      {file(
           good,
           relax + rest +
               R"(, {"name": "R2", "difficulty": "Hard", "degree": 60, "start": [0,1,1,0,1,0], "buttons": [1,-1]})"),
       "second set-up for Hard"},
      {file(good, setup(six + R"("buttons": [1,-1], "difficulty2": 1)") + rest), "difficulty2"},
      {file(good, R"({"name": "R", "difficulty": "Easy", )" + six + buttons + "}" + rest), "Easy"},
      {file(good, setup(R"("degree": 90, "start": [0,1,1,0], )" + buttons) + rest), "from 5 to 12"},
      {file(good, setup(R"("degree": 60, "start": [0,1,2,0,1,0], )" + buttons) + rest), "start"},
      {file(good, setup(R"("degree": 50, "start": [0,1,1,0,1,0], )" + buttons) + rest), "degree"},
      {file(good, setup(six + R"("buttons": [1])") + rest), "buttons"},
      {file(good, setup(six + R"("buttons": [1, 7])") + rest), "more than a full turn"},
      {file(good, setup(six + R"("buttons": [1, 1])") + rest), "listed twice"},
      {file(good, setup(R"("name": "", )" + six + buttons) + rest), "setups[0]"},
      // Wheels no turns can win: lamps the steps never bring round, a Relax start already won.
      {file(
           good,
           relax + "," +
               R"({"name": "H", "difficulty": "Hard", "degree": 45, "start": [1,1,1,1,1,1,1,1], "buttons": [2,-2]})" +
               "," + impossible),
       R"("setups[1]": field "buttons": with steps that are all multiples of 2 on a wheel of 8 items, item 1 never)"},
      {file(good, setup(six + R"("buttons": [2, -4])") + rest),
       R"("setups[0]": field "buttons": with steps that are all multiples of 2 on a wheel of 6 items, item 3 never comes round to the pinger and starts off)"},
      {file(good, setup(R"("degree": 60, "start": [1,1,1,1,1,1], )" + buttons) + rest),
       R"("setups[0]": field "start": every item is on already)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(
        TryLoad([&] { ReadRotatorWheels(AssetReader::FromText(c.text, "wheels.json")); }, &error));
    EXPECT_NE(error.find("wheels.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // At Relax a lamp the steps never bring round is fine as long as it starts on.
  EXPECT_TRUE(TryLoad(
      [&] {
        ReadRotatorWheels(AssetReader::FromText(
            file(good, setup(R"("degree": 60, "start": [0,1,0,1,0,1], "buttons": [2, -2])") + rest),
            "w.json"));
      },
      nullptr));
}

TEST(RotatorWheels, TwoFilesMayNotBuildTheSameTemplate) {
  TempFolder folder;
  const std::string text = ReadBytes(RotatorWheelsFolder() / "01_lamps.json");
  WriteBytes(folder / "a.json", text);
  WriteBytes(folder / "b.json", text);
  std::string error;
  EXPECT_FALSE(TryLoad([&] { LoadRotatorWheels(folder.Path()); }, &error));
  EXPECT_NE(error.find("b.json"), std::string::npos) << error;
}

// ---- the game in the shell ---------------------------------------------------------------------

constexpr double kFrame = 1.0 / 60;

// Builds a set-up whose step angle follows from the number of lamps, so the lamps fill the circle:
// six give 60 degrees. start must not be empty, since its size is the divisor.
RotatorSetupData MakeSetup(const std::string& name, DifficultyType d, std::vector<bool> start,
                           std::vector<int> buttons = {2, 1, -1, -2}) {
  RotatorSetupData s;
  s.name = name;
  s.difficulty = d;
  // Has to come before start is moved from on the next line, as its size is read here.
  s.degree = 360.0f / static_cast<float>(start.size());
  s.start = std::move(start);
  s.buttons = std::move(buttons);
  return s;
}

// Relax: six lamps, the one right of the pointer (index 5) off; Hard and Impossible all on.
RotatorWheelsData SmallWheels() {
  // Lamp 2 of the Relax wheel is off as well, so a test that wants to win with one turn first
  // switches that lamp on itself.
  RotatorWheelsData w;
  w.templateName = "RotatorGame";
  w.rotateSpeed = 240;
  // The order matters: tests use positions 0, 1 and 2 of setups and of the game's dataArray as
  // Relax, Hard and Impossible.
  w.setups = {
      MakeSetup("RelaxWheel", DifficultyType::Relax, {1, 1, 0, 1, 1, 0}),
      MakeSetup("HardWheel", DifficultyType::Hard, std::vector<bool>(8, true), {3, 1, -1, -3}),
      MakeSetup("ImpossibleWheel", DifficultyType::Impossible, std::vector<bool>(10, true),
                {3, 2, -2, -3})};
  return w;
}

class RotatorTest : public ShellGameTest {
 protected:
  // Starts the game from the menu's flow with `wheels` as the template's data.
  void Begin(DifficultyType dif, const RotatorWheelsData& wheels = SmallWheels()) {
    Scene& scene = OpenShell(GameType::PatternWheel, wheels.templateName);
    scene.RegisterTemplate(wheels.templateName,
                           [wheels](Scene&) { return BuildRotatorTemplate(wheels); });
    StartGame(dif);
    game = RotatorController::Instance();
    ASSERT_NE(game, nullptr);
    // Long clips keep their sources busy, so the effect pool shows every sound played.
    game->clickAudio = click;
    game->onAudio = on;
    game->offAudio = off;
    Frame();  // the set-up
    ASSERT_FALSE(game->items.empty());
    strikes = 0;
    SceneObject* pinger = game->pingerAnimator->GameObject();
    pinger->GetComponent<AnimEvent>()->OnAnimationEvent.AddListener(this, [this] { ++strikes; });
  }

  // Runs frames until the turn has landed (at most two seconds).
  void Land() {
    // 120 frames of a sixtieth make the two seconds. If no turn was started the state is already
    // Idle and no frame is run.
    for (int i = 0; i < 120 && game->State() != RotatorController::TurnState::Idle; ++i)
      Frame();
    ASSERT_EQ(game->State(), RotatorController::TurnState::Idle);
  }
  // A player's tap on the turn button with that step count.
  void TapTurn(int steps) {
    Button* b = ButtonFor(steps);
    ASSERT_NE(b, nullptr) << steps;
    // Goes through the input like a finger, so a button that is switched off refuses it. Tests
    // that call OnClick directly skip that check and reach only the game's own guards.
    Tap(test::CentreOf(b->GameObject()));
  }
  // Set-ups may have buttons with the same step count, so one under a hidden set-up is passed
  // over. Returns null when no visible button matches.
  Button* ButtonFor(int steps) const {
    for (const Ref<Button>& b : game->Buttons)
      if (b->GameObject()->ActiveInHierarchy() &&
          b->GetComponent<RotatorTurnButton>()->steps == steps)
        return b.Get();
    return nullptr;
  }
  // Needed beside AllInteractable because neither is the other's opposite: during a turn not a
  // single button may answer, and at rest each one must.
  bool AnyInteractable() const {
    for (const Ref<Button>& b : game->Buttons)
      if (b->interactable)
        return true;
    return false;
  }
  bool AllInteractable() const {
    for (const Ref<Button>& b : game->Buttons)
      if (!b->interactable)
        return false;
    return true;
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (const Ref<RotatorItem>& i : game->items)
      s.push_back(i->isOn);
    return s;
  }
  // Tests that make several turns or large ones compare this angle modulo 360, since a full turn
  // ends at the same rotation.
  float WheelAngle() const { return game->wheelObject->GetTransform().EulerAngles().z; }
  // Counts sources still playing, which equals the sounds started only because the clips set in
  // Begin are long enough not to run out during a test.
  int Sounds() const {
    return shell->PlayingSfx(click) + shell->PlayingSfx(on) + shell->PlayingSfx(off);
  }

  // Not owned: Begin sets it anew, and it must not be used after TearDown or once the game has
  // been left.
  RotatorController* game = nullptr;
  int strikes = 0;  // OnRotateFinished calls carried by the pinger's animation
  std::shared_ptr<AudioClip> click = MakeClip("click", 60);
  std::shared_ptr<AudioClip> on = MakeClip("on", 60);
  std::shared_ptr<AudioClip> off = MakeClip("off", 60);
};

TEST_F(RotatorTest, TheDifficultyPicksItsSetUpAndOnlyRelaxKeepsTheAuthoredStates) {
  const RotatorWheelsData wheels = SmallWheels();
  for (size_t d = 0; d < 3; ++d)
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
      const RotatorSetupData& setup = wheels.setups[d];
      SCOPED_TRACE(setup.name + " seed " + std::to_string(seed));
      // Seeded before Begin because the scramble happens during the set-up, so each run of a seed
      // checks the same wheel.
      Random::SeedGlobal(seed);
      Begin(setup.difficulty);
      EXPECT_EQ(game->diffType, setup.difficulty);
      for (size_t k = 0; k < game->dataArray.size(); ++k)
        EXPECT_EQ(game->dataArray[k].Parent->ActiveSelf(), k == d) << k;
      EXPECT_EQ(game->items.size(), setup.start.size());
      EXPECT_EQ(game->lastIndex, setup.ItemCount() - 1);
      EXPECT_FLOAT_EQ(game->globalDegree, setup.degree);
      EXPECT_EQ(game->wheelObject, game->dataArray[d].wheelObject);
      EXPECT_EQ(game->currentIndex, 0);
      const std::vector<bool> states = States();
      int flipped = 0;
      for (size_t i = 0; i < states.size(); ++i) {
        // Counts lamps that differ from the authored start. The scramble picks four different
        // items, so no flip can undo another and the count is exactly 4 when it runs.
        flipped += states[i] != setup.start[i];
        // The on image shows exactly while the lamp is on: a shape, not only a colour.
        EXPECT_EQ(game->items[i]->visibleImage->ActiveSelf(), states[i]) << i;
      }
      EXPECT_EQ(states[0], setup.start[0]) << "the lamp at the pointer is never scrambled";
      EXPECT_EQ(flipped, setup.difficulty == DifficultyType::Relax ? 0 : 4);
      EXPECT_EQ(Sounds(), 0) << "the scramble is silent";
      EXPECT_TRUE(AllInteractable());
      // Closes this shell so that the next Begin opens a new one. gtest calls TearDown again after
      // the test body, so it has to cope with running twice in a row.
      TearDown();
    }
}

TEST_F(RotatorTest, EveryMatchingSetUpIsShownAndTheLastOnePlays) {
  RotatorWheelsData wheels = SmallWheels();
  // The file reader refuses two set-ups for one difficulty, so this case is built in code. Seven
  // lamps instead of six show which of the two Relax wheels is being played.
  wheels.setups.push_back(MakeSetup("SecondRelax", DifficultyType::Relax, {0, 0, 0, 0, 0, 0, 0}));
  Begin(DifficultyType::Relax, wheels);
  EXPECT_TRUE(game->dataArray[0].Parent->ActiveSelf());
  EXPECT_TRUE(game->dataArray[3].Parent->ActiveSelf());
  EXPECT_FALSE(game->dataArray[1].Parent->ActiveSelf());
  EXPECT_EQ(game->items.size(), 7u);
  EXPECT_EQ(game->wheelObject, game->dataArray[3].wheelObject);
  EXPECT_EQ(game->pingerAnimator, game->dataArray[3].pingerAnimator);
}

// Follows one turn frame by frame through Turning, Landing and Idle, checking the angle, lamp,
// sounds and buttons at each stage, then makes two more turns to see that strikes do not pile up.
TEST_F(RotatorTest, ATurnIsFrameSteppedAndTheLampSwitchesWhenThePingerStrikes) {
  Begin(DifficultyType::Relax);
  const float start = WheelAngle();
  TapTurn(1);  // 60 degrees at 240 a second: a quarter of a second
  EXPECT_EQ(game->State(), RotatorController::TurnState::Turning);
  EXPECT_EQ(game->currentIndex, 5);
  EXPECT_FALSE(AnyInteractable());
  EXPECT_EQ(shell->PlayingSfx(click), 1);
  std::vector<float> seen{WheelAngle()};
  // The limit of 60 entries ends the loop if the turn never lands; the checks below then fail
  // instead of the test hanging.
  while (game->State() == RotatorController::TurnState::Turning && seen.size() < 60) {
    Frame();
    seen.push_back(WheelAngle());
  }
  // Each step moves it by a frame's share of the turn, then it rests on the end angle. The
  // click's frame takes two steps: the routine's first, and one more at the end of that frame.
  const float step = static_cast<float>(60 * kFrame / 0.25);
  // A step is 60 / 60 / 0.25 = 4 degrees, so the first angle seen is 8 degrees on from the start.
  EXPECT_NEAR(seen[0] - start, 2 * step, 1e-3);
  size_t moving = 1;
  while (moving < seen.size() && seen[moving] < start + 60 - 1e-3) {
    EXPECT_NEAR(seen[moving] - seen[moving - 1], step, 1e-3) << "frame " << moving;
    ++moving;
  }
  // The angles run 8, 12, and so on to 56 at position 12, and position 13 is the first at 60. That
  // is 14 frames, with two steps in the first.
  EXPECT_EQ(moving, 13u) << "60 degrees in 15 steps, the last in the 14th frame";
  for (size_t f = moving; f < seen.size(); ++f)
    EXPECT_NEAR(seen[f], start + 60, 1e-3);
  EXPECT_LE(seen.size(), moving + 3) << "and then it lands";
  // Landed: the pinger strikes, and only then does the lamp switch and the buttons answer.
  EXPECT_EQ(game->State(), RotatorController::TurnState::Landing);
  EXPECT_FALSE(game->items[5]->isOn);
  EXPECT_FALSE(AnyInteractable());
  EXPECT_EQ(strikes, 0);
  Land();
  EXPECT_EQ(strikes, 1);
  EXPECT_EQ(game->pingerAnimator->CurrentState(), "Ping");
  EXPECT_TRUE(game->items[5]->isOn);
  EXPECT_TRUE(game->items[5]->visibleImage->ActiveSelf());
  EXPECT_EQ(shell->PlayingSfx(on), 1);
  EXPECT_TRUE(AllInteractable());
  EXPECT_NEAR(WheelAngle(), start + 60, 1e-3) << "the wheel stays where the turn left it";

  // Two more turns, each with exactly one strike; a lamp that was on goes off with its sound.
  TapTurn(-2);
  // From index 5 a turn of -2 gives 7, which wraps to 1, a lamp that was on. The turn of 2 after
  // it goes from 1 to -1, which wraps back to 5.
  Land();
  EXPECT_EQ(game->currentIndex, 1);
  EXPECT_FALSE(game->items[1]->isOn);
  EXPECT_EQ(shell->PlayingSfx(off), 1);
  TapTurn(2);
  Land();
  Frames(1);
  EXPECT_EQ(strikes, 3);
  EXPECT_EQ(game->pingerAnimator->CurrentState(), "Idle");
  // The turns add up to 1 - 2 + 2 = 1 step of 60 degrees. Adding 720 keeps the value given to fmod
  // positive, as its result takes the sign of its first argument.
  EXPECT_NEAR(std::fmod(WheelAngle() - start + 720, 360), 60, 1e-2) << "one step on, net";
}

TEST_F(RotatorTest, StepCountEdgesZeroAndFullTurnsAndTheFirstWrap) {
  struct Case {
    int counter, index;
  };
  // Six lamps: from index 0.
  for (Case c : {Case{0, 0}, Case{6, 0}, Case{-6, 0}, Case{1, 5}, Case{-1, 1}}) {
    SCOPED_TRACE("turn " + std::to_string(c.counter));
    Begin(DifficultyType::Relax);
    const float start = WheelAngle();
    const std::vector<bool> before = States();
    // Called directly because this set-up has no buttons for 0 or 6 steps.
    game->OnClick(c.counter);  // what a button with that step count does
    Land();
    EXPECT_EQ(game->currentIndex, c.index);
    std::vector<bool> expected = before;
    expected[static_cast<size_t>(c.index)] = !expected[static_cast<size_t>(c.index)];
    EXPECT_EQ(States(), expected);
    EXPECT_EQ(strikes, 1);
    // For -1 the expected angle is 720 - 60 = 660, which leaves 300; for 6 and -6 it is 0, the
    // wheel back where it began.
    EXPECT_NEAR(std::fmod(WheelAngle() - start + 720, 360), std::fmod(60.0f * c.counter + 720, 360),
                1e-2);
    TearDown();
  }
}

TEST_F(RotatorTest, AWheelThatStartsAllOnIsWonOnlyAfterATurnEndsAllOn) {
  RotatorWheelsData wheels = SmallWheels();
  wheels.setups[0].start = std::vector<bool>(6, true);
  Begin(DifficultyType::Relax, wheels);
  Frames(0.5);
  EXPECT_FALSE(game->HasWon());
  EXPECT_EQ(Counts().relaxCount, 0);
  // Lands on lamp 5 and switches it off, so the wheel is no longer all on.
  game->OnClick(1);
  Land();
  EXPECT_FALSE(game->items[5]->isOn);
  EXPECT_FALSE(game->HasWon());
  game->OnClick(6);  // a full turn switches the same lamp back on
  Land();
  EXPECT_TRUE(game->HasWon());
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
}

TEST_F(RotatorTest, TheWinIsReportedOnceAndTheSolvedWheelTakesNoMoreTurns) {
  Begin(DifficultyType::Relax);  // lamps 2 and 5 off
  // Switches lamp 2 on without a turn, leaving 5 as the only dark lamp; a turn of 1 from index 0
  // then wins.
  game->items[2]->StartVisibility();
  TapTurn(1);
  Land();
  ASSERT_TRUE(game->HasWon());
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_FALSE(AnyInteractable()) << "the solved wheel's buttons stay off";
  auto* text = game->GameObject()->FindChild("Status")->GetComponent<Text>();
  Frame();
  EXPECT_EQ(text->text, "All lamps lit!");

  const float angle = WheelAngle();
  // Calls both entry points by hand, as the buttons are off by now. Neither may move the wheel,
  // flip a lamp or report the win a second time.
  game->OnClick(1);
  game->OnRotateFinished();
  Frames(1);
  EXPECT_EQ(game->State(), RotatorController::TurnState::Idle);
  EXPECT_NEAR(WheelAngle(), angle, 1e-4);
  EXPECT_EQ(States(), std::vector<bool>(6, true));
  EXPECT_EQ(Counts().relaxCount, 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

// Calls OnRotateFinished at three wrong moments: before a turn, while the wheel still moves and
// after the landing. Only the call carried by the pinger's animation during Landing may flip a
// lamp.
TEST_F(RotatorTest, ANoteFromThePingerWithNoTurnLandingSwitchesNothing) {
  Begin(DifficultyType::Relax);
  const std::vector<bool> before = States();
  game->OnRotateFinished();
  EXPECT_EQ(States(), before);
  TapTurn(2);
  Frame();
  game->OnRotateFinished();  // still turning
  EXPECT_EQ(States(), before);
  EXPECT_FALSE(AnyInteractable());
  Land();
  game->OnRotateFinished();  // already landed
  // Calls made by hand do not pass through the animation event, so the listener has counted only
  // the real strike.
  EXPECT_EQ(strikes, 1);
  std::vector<bool> expected = before;
  expected[4] = !expected[4];
  EXPECT_EQ(States(), expected);
}

TEST_F(RotatorTest, TapsDuringATurnAreRefusedAndARunThatEndedTakesNoWin) {
  Begin(DifficultyType::Relax);  // lamps 2 and 5 off
  game->items[2]->StartVisibility();
  TapTurn(1);
  // Had this tap been taken, the index would have moved on from 5 to 0, which the next line would
  // show.
  TapTurn(-1);  // refused: the buttons are off
  EXPECT_EQ(game->currentIndex, 5);
  shell->gc->OnFail();  // time runs out while the wheel turns
  Land();
  EXPECT_TRUE(game->items[5]->isOn) << "the turn still lands and lights the last lamp";
  EXPECT_EQ(Counts().relaxCount, 0);
  EXPECT_EQ(shell->save->PlayCount(), 0);
  EXPECT_TRUE(shell->failCanvas->ActiveSelf());
  EXPECT_FALSE(shell->winCanvas->ActiveSelf());
  TearDown();

  // Once the run has its result no turn starts.
  Begin(DifficultyType::Relax);
  // With the run already failed, OnClick must be refused before it has any effect: the index stays
  // and not even the click sounds.
  shell->gc->OnFail();
  game->OnClick(1);
  EXPECT_EQ(game->State(), RotatorController::TurnState::Idle);
  EXPECT_EQ(game->currentIndex, 0);
  EXPECT_EQ(Sounds(), 0);
}

TEST_F(RotatorTest, LeavingDuringATurnEndsItWithTheGame) {
  Begin(DifficultyType::Hard);
  TapTurn(3);
  Frames(0.1);
  shell->gc->BackToMain();
  Frames(1);
  EXPECT_EQ(RotatorController::Instance(), nullptr);
  EXPECT_EQ(Counts().hardCount, 0);
  EXPECT_TRUE(shell->mainCanvas->ActiveSelf() || shell->lockedCanvas->ActiveSelf());
}

// Runs the controller in a bare scene with no shell, so no flow controller can give it a
// difficulty or take its result.
TEST(RotatorAlone, WithoutAFlowControllerTheAuthoredDifficultyStands) {
  // Clears singletons that earlier tests may have left, as a leftover flow controller would defeat
  // the test. The same call at the end keeps this scene's own from reaching later tests.
  ResetAllSingletonSlotsForTests();
  Scene scene;
  scene.GetInput().SetScreenSize(1080, 1920);
  scene.OwnedSystem<UiSystem>();
  auto root = BuildRotatorTemplate(SmallWheels());
  // Set before the first frame, because the set-up in that frame chooses the wheel by it. The raw
  // pointer taken next stays valid after the move, since only ownership of the root passes to the
  // scene.
  root->GetComponent<RotatorController>()->diffType = DifficultyType::Hard;
  RotatorController* game = root->GetComponent<RotatorController>();
  scene.Add(std::move(root));
  scene.Frame(kFrame);
  EXPECT_EQ(game->diffType, DifficultyType::Hard);
  EXPECT_EQ(game->items.size(), 8u);
  // A full wheel is not reported anywhere, and nothing breaks.
  for (int i = 0; i < 8; ++i)
    if (!game->items[static_cast<size_t>(i)]->isOn)
      game->items[static_cast<size_t>(i)]->StartVisibility();
  // With all eight lamps lit, this switches lamp 7 off again. A turn of 1 from index 0 lands on 7
  // and completes the wheel.
  game->items[7]->StartVisibility();
  game->OnClick(1);
  for (int i = 0; i < 60; ++i)
    scene.Frame(kFrame);
  EXPECT_TRUE(game->HasWon());
  // The game's own guard: a won wheel takes no more turns, with no run state to ask.
  game->OnClick(1);
  EXPECT_EQ(game->State(), RotatorController::TurnState::Idle);
  EXPECT_EQ(game->currentIndex, 7);
  ResetAllSingletonSlotsForTests();
}

}  // namespace
}  // namespace tb
