// Visit once: the walks the solver counts, the layout choice and the marker, moves and non-moves
// through real taps, the stuck hint, reset, undo, one win per run, the layouts' loader and every
// shipped layout won through taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/visit_once/visit_once_content.h"
#include "content/visit_once/visit_once_layouts.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "games/visit_once/visit_once_controller.h"
#include "games/visit_once/visit_once_item.h"
#include "games/visit_once/visit_once_rules.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

constexpr const char* kFixture = "VisitOnceFixture";

VisitOnceLayout Layout(const std::string& json) {
  return ParseVisitOnceLayout(AssetReader::FromText(json, "fixture.json"));
}

// s joined to a and b; c hangs off b. Walking s -> a leaves the marker stuck while b is still
// open beside the start.
const char* kFork = R"({"name": "Fork", "start": "s", "counter": 3,
  "nodes": [{"id": "s", "at": [1, 0], "neighbours": ["a", "b"]},
            {"id": "a", "at": [0, 1], "neighbours": ["s"]},
            {"id": "b", "at": [2, 1], "neighbours": ["s", "c"]},
            {"id": "c", "at": [2, 2], "neighbours": ["b"]}],
  "lines": ["s-a", "s-b", "b-c"]})";
// A straight walk s - a - b; the pair a, b has no drawn line.
const char* kLine = R"({"name": "Line", "start": "s", "counter": 2,
  "nodes": [{"id": "s", "at": [0, 0], "neighbours": ["a"]},
            {"id": "a", "at": [1, 0], "neighbours": ["s", "b"]},
            {"id": "b", "at": [2, 0], "neighbours": ["a"]}],
  "lines": ["s-a"]})";

TEST(VisitOnceRules, WalksAreCountedByHowTheyEnd) {
  struct Case {
    const char* name;
    visitonce::Graph graph;
    long long full, dead;
  };
  const Case cases[] = {
      // 0 - 1 - 2 from the middle: either way is stuck with a node left.
      {"path from the middle", {{{1}, {0, 2}, {1}}, 1}, 0, 2},
      {"path from an end", {{{1}, {0, 2}, {1}}, 0}, 1, 0},
      // A triangle: two ways round, no dead end.
      {"triangle", {{{1, 2}, {0, 2}, {0, 1}}, 0}, 2, 0},
      // A star from a leaf: through the hub to one leaf, stuck with the others left.
      {"star", {{{3}, {3}, {3}, {0, 1, 2}}, 0}, 0, 2},
      {"one node", {{{}}, 0}, 1, 0},
  };
  for (const Case& k : cases) {
    const visitonce::WalkCount count = visitonce::CountWalks(k.graph);
    EXPECT_EQ(count.fullPaths, k.full) << k.name;
    EXPECT_EQ(count.deadEnds, k.dead) << k.name;
    const std::vector<int> path = visitonce::FindFullPath(k.graph);
    EXPECT_EQ(path.empty(), k.full == 0) << k.name;
    if (!path.empty()) {
      EXPECT_EQ(path.front(), k.graph.start);
      EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), k.graph.neighbours.size());
    }
    EXPECT_EQ(visitonce::FindDeadEnd(k.graph).empty(), k.dead == 0) << k.name;
  }
  // Finishing a walk already made: from 0 - 1 in a square with a tail there is one way on.
  const visitonce::Graph square{{{1, 3}, {0, 2}, {1, 3}, {0, 2, 4}, {3}}, 0};
  EXPECT_EQ(visitonce::FinishPath(square, {0, 1}), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(visitonce::FinishPath(square, {0, 3}).empty());
}

class VisitOnceTest : public ShellGameTest {
 protected:
  void Begin(std::vector<VisitOnceLayout> layouts, uint64_t seed = 3) {
    Random::SeedGlobal(seed);
    Scene& scene = OpenShell(GameType::VisitOnce, kFixture);
    scene.RegisterTemplate(kFixture,
                           [layouts](Scene&) { return BuildVisitOnceTemplate(kFixture, layouts); });
    StartGame();
    controller = VisitOnceController::Instance();
    ASSERT_NE(controller, nullptr);
    controller->clickAudio = pop;
    controller->OnNoMoreMovesEvent.AddListener(this, [this] { ++stuck; });
    Frame();  // the layout choice
    Frame();  // the nodes' own set-up
  }

  SceneObject* Node(const std::string& id) const { return shell->scene->Find(id, true); }
  VisitOnceItem* Item(const std::string& id) const {
    return Node(id)->GetComponent<VisitOnceItem>();
  }
  using ShellGameTest::Tap;
  void Tap(const std::string& id) { Tap(test::CentreOf(Node(id))); }
  void TapButton(const std::string& name) { Tap(test::CentreOf(shell->scene->Find(name))); }
  bool Shows(const std::string& id) const { return Item(id)->On->ActiveSelf(); }
  bool LineLit(const std::string& layout, const std::string& name) const {
    return shell->scene->Find(layout + "/LitLines/" + name)->ActiveSelf();
  }
  Vec2 MarkerAt() const {
    return controller->ToviObject->GetComponent<RectTransform>()->AnchoredPosition();
  }
  Vec2 NodeAt(const std::string& id) const {
    return Node(id)->GetComponent<RectTransform>()->AnchoredPosition();
  }
  std::vector<std::string> Path() const {
    std::vector<std::string> out;
    for (const Ref<SceneObject>& n : controller->graphList)
      out.push_back(n->Name());
    return out;
  }
  bool HintShown() const { return shell->scene->Find("NoMovesHint")->ActiveSelf(); }
  int Pops() const { return shell->PlayingSfx(pop); }

  VisitOnceController* controller = nullptr;
  std::shared_ptr<AudioClip> pop = MakeClip("pop", 60);
  int stuck = 0;
};

TEST_F(VisitOnceTest, OneLayoutIsChosenAndTheMarkerStandsOnItsStart) {
  const std::vector<VisitOnceLayout> layouts = {Layout(kFork), Layout(kLine)};
  std::set<int> chosen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Begin(layouts, seed);
    const int index = controller->versionIndex;
    chosen.insert(index);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(controller->versions[static_cast<size_t>(i)]->ActiveSelf(), i == index);
    SceneObject* layout = controller->versions[static_cast<size_t>(index)].Get();
    EXPECT_EQ(controller->ToviObject->Parent(), layout) << "the marker moved onto the layout";
    EXPECT_EQ(controller->lastItem.Get(), Node("s"));
    EXPECT_EQ(controller->startObject.Get(), Node("s"));
    test::ExpectNear(MarkerAt(), NodeAt("s"));
    test::ExpectNear(test::CentreOf(controller->ToviObject.Get()), test::CentreOf(Node("s")));
    EXPECT_TRUE(Item("s")->IsClicked);
    EXPECT_TRUE(Shows("s"));
    EXPECT_FALSE(Shows("a"));
    EXPECT_TRUE(Item("a")->Off->ActiveSelf());
    TearDown();
  }
  EXPECT_EQ(chosen, (std::set<int>{0, 1}));
}

TEST_F(VisitOnceTest, AMoveLightsTheNodeAndItsLineAndMovesTheMarker) {
  Begin({Layout(kFork)});
  Tap("b");
  EXPECT_EQ(Path(), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(Item("b")->IsClicked);
  EXPECT_TRUE(Shows("b"));
  EXPECT_FALSE(Item("b")->Off->ActiveSelf());
  EXPECT_TRUE(LineLit("Fork", "s-b"));
  EXPECT_FALSE(LineLit("Fork", "s-a"));
  EXPECT_EQ(controller->lastItem.Get(), Node("b"));
  test::ExpectNear(MarkerAt(), NodeAt("b"));
  EXPECT_EQ(Pops(), 1);
  // Tapping the marker's own node or a visited one is nothing.
  Tap("b");
  Tap("s");
  EXPECT_EQ(Path(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Pops(), 1);
  EXPECT_EQ(stuck, 0);
}

TEST_F(VisitOnceTest, ATapBesideThePathButNotTheMarkerIsNoMoveYetRunsTheStuckTest) {
  Begin({Layout(kFork)});
  Tap("a");  // a's only neighbour is the start: stuck
  EXPECT_EQ(stuck, 1);
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(Pops(), 1);

  Tap("b");  // beside the start, not beside the marker
  EXPECT_FALSE(Item("b")->IsClicked);
  EXPECT_FALSE(Shows("b"));
  EXPECT_EQ(Path(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Pops(), 1) << "no sound";
  EXPECT_EQ(stuck, 2) << "the stuck test still ran";

  Tap("c");  // beside nothing visited: no stuck test at all
  EXPECT_EQ(stuck, 2);
  EXPECT_FALSE(Item("c")->IsClicked);

  // Reset: back to the start, which stays visited, with every line hidden and the hint gone.
  TapButton("Reset");
  EXPECT_TRUE(Path().empty());
  EXPECT_FALSE(Item("a")->IsClicked);
  EXPECT_FALSE(Shows("a"));
  EXPECT_TRUE(Item("s")->IsClicked);
  EXPECT_TRUE(Shows("s"));
  EXPECT_FALSE(LineLit("Fork", "s-a"));
  EXPECT_EQ(controller->lastItem.Get(), Node("s"));
  test::ExpectNear(MarkerAt(), NodeAt("s"));
  EXPECT_FALSE(HintShown());

  // The start's neighbours are tappable again, and the other way wins.
  Tap("b");
  Tap("c");
  EXPECT_EQ(Path(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(stuck, 3) << "c is a dead end while a is left";
  TapButton("Reset");
  Tap("a");
  EXPECT_EQ(Wins(), 0);
}

TEST_F(VisitOnceTest, TheWinningMoveSkipsTheStuckTestAndARunCountsOneWin) {
  Begin({Layout(kLine)});
  Tap("a");
  EXPECT_TRUE(LineLit("Line", "s-a"));
  Tap("b");  // no line is drawn for a - b: the move still counts
  EXPECT_EQ(Path(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Shows("b"));
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_TRUE(shell->winCanvas->ActiveSelf());
  EXPECT_EQ(stuck, 0) << "every neighbour of b is visited, but the win comes first";
  EXPECT_TRUE(controller->Won());

  // Nothing after the win changes the board or counts again.
  controller->OnReset();
  controller->Remove(Node("b"));
  EXPECT_EQ(Path(), (std::vector<std::string>{"a", "b"}));
  Item("a")->IsClicked = false;  // even a node made tappable again is no move
  Item("a")->OnTap();
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

TEST_F(VisitOnceTest, AfterTimeUpTapsAreNoMoves) {
  Begin({Layout(kLine)});
  Tap("a");
  shell->gc->OnFail();  // the countdown ran out
  Item("b")->OnTap();   // a tap that reaches the board under the fail layer
  EXPECT_FALSE(Item("b")->IsClicked);
  EXPECT_EQ(Path(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(shell->save->PlayCount(), 0);
}

TEST_F(VisitOnceTest, UndoCutsThePathBackAndTheWalkGoesOnFromThere) {
  Begin({Layout(kFork)});
  Tap("b");
  Tap("c");
  EXPECT_EQ(stuck, 1);
  TapButton("Undo");
  EXPECT_EQ(Path(), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(Item("c")->IsClicked);
  EXPECT_FALSE(Shows("c"));
  EXPECT_FALSE(LineLit("Fork", "b-c"));
  EXPECT_TRUE(LineLit("Fork", "s-b"));
  EXPECT_EQ(controller->lastItem.Get(), Node("b"));
  test::ExpectNear(MarkerAt(), NodeAt("b"));
  EXPECT_FALSE(HintShown());

  // Cutting at a node removes it and everything after it.
  Tap("c");
  controller->Remove(Node("b"));
  EXPECT_TRUE(Path().empty());
  for (const char* id : {"b", "c"}) {
    EXPECT_FALSE(Item(id)->IsClicked) << id;
    EXPECT_FALSE(Shows(id)) << id;
  }
  EXPECT_FALSE(LineLit("Fork", "s-b"));
  EXPECT_EQ(controller->lastItem.Get(), Node("s"));
  controller->Remove(Node("a"));  // not on the path: nothing changes
  EXPECT_EQ(controller->lastItem.Get(), Node("s"));
  Tap("a");
  EXPECT_EQ(Path(), (std::vector<std::string>{"a"}));
}

TEST_F(VisitOnceTest, EveryShippedLayoutIsWonThroughTapsOnItsNodes) {
  for (const VisitOnceLayout& layout : LoadVisitOnceLayouts(VisitOnceLayoutsFolder())) {
    SCOPED_TRACE(layout.name);
    Begin({layout});
    const int before = Wins();  // the store keeps the earlier layouts' wins
    const std::vector<int> way = visitonce::FindFullPath(VisitOnceGraph(layout));
    ASSERT_EQ(static_cast<int>(way.size()), layout.counter + 1);
    for (size_t k = 1; k < way.size(); ++k) {
      const std::string& from = layout.nodes[static_cast<size_t>(way[k - 1])].id;
      const std::string& to = layout.nodes[static_cast<size_t>(way[k])].id;
      EXPECT_EQ(Wins(), before);
      Tap(to);
      ASSERT_EQ(controller->lastItem.Get(), Node(to)) << "the tap on " << to << " was a move";
      SceneObject* a = shell->scene->Find(layout.name + "/LitLines/" + from + "-" + to);
      SceneObject* b = shell->scene->Find(layout.name + "/LitLines/" + to + "-" + from);
      EXPECT_TRUE((a && a->ActiveSelf()) || (b && b->ActiveSelf())) << from << "-" << to;
    }
    EXPECT_EQ(Wins(), before + 1);
    EXPECT_EQ(stuck, 0);
    TearDown();
    stuck = 0;
  }
}

// Each start plays the next template, one a layout in file order: the layouts never shrink along
// the rotation.
TEST(VisitOnceLayouts, TheCataloguesTemplatesGrowAlongTheRotation) {
  const std::vector<VisitOnceLayout> all = LoadVisitOnceLayouts(VisitOnceLayoutsFolder());
  ASSERT_GE(all.size(), 2u);
  for (size_t i = 1; i < all.size(); ++i)
    EXPECT_GE(all[i].nodes.size(), all[i - 1].nodes.size())
        << all[i].name << " is smaller than " << all[i - 1].name;
}

TEST(VisitOnceLayouts, BadLayoutsNameTheFileAndTheField) {
  struct Case {
    std::string json;
    const char* field;
    const char* says;
  };
  const char* two = R"("nodes": [{"id": "a", "at": [0, 0], "neighbours": ["b"]},
                                 {"id": "b", "at": [1, 0], "neighbours": ["a"]}])";
  const std::string ok = std::string(R"({"name": "X", "start": "a", "counter": 1, )") + two;
  const Case cases[] = {
      {R"({"name": "X", "start": "a", "counter": 1, "lines": [],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": []}]})",
       "\"nodes\"", "at least two"},
      {R"({"name": "X", "start": "a", "counter": 1, "lines": [],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": []},
                    {"id": "a", "at": [1, 0], "neighbours": []}]})",
       "\"nodes[1].id\"", "twice"},
      {R"({"name": "X", "start": "a", "counter": 1, "lines": [],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": []},
                    {"id": "b", "at": [5, 0], "neighbours": []}]})",
       "\"nodes[1].at\"", "outside the grid"},
      {R"({"name": "X", "start": "a", "counter": 1, "lines": [],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": []},
                    {"id": "b", "at": [0, 0], "neighbours": []}]})",
       "\"nodes[1].at\"", "another node"},
      {R"({"name": "X", "start": "a", "counter": 1, "lines": [],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": ["ghost"]},
                    {"id": "b", "at": [1, 0], "neighbours": []}]})",
       "\"nodes[0].neighbours\"", "\"ghost\""},
      {R"({"name": "X", "start": "a", "counter": 1, "lines": [],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": ["a"]},
                    {"id": "b", "at": [1, 0], "neighbours": []}]})",
       "\"nodes[0].neighbours\"", "own neighbour"},
      {(std::string(R"({"name": "X", "start": "z", "counter": 1, "lines": [], )") + two + "}"),
       "\"start\"", "\"z\""},
      {(ok + R"(, "lines": ["a-b", "b-a"]})"), "\"lines\"", "twice"},
      {(ok + R"(, "lines": ["a+b"]})"), "\"lines\"", "joined by '-'"},
      {(ok + R"(, "lines": ["a-q"]})"), "\"lines\"", "\"q\""},
      {(ok + R"(, "lines": [], "colour": 3})"), "colour", ""},
      // Levels the game could never report won.
      {(std::string(R"({"name": "X", "start": "a", "counter": 2, "lines": ["a-b"], )") + two + "}"),
       "\"counter\"", "2 but the layout has 2 nodes"},
      {R"({"name": "X", "start": "a", "counter": 2, "lines": ["a-b"],
          "nodes": [{"id": "a", "at": [0, 0], "neighbours": ["b"]},
                    {"id": "b", "at": [1, 0], "neighbours": ["a"]},
                    {"id": "c", "at": [2, 0], "neighbours": []}]})",
       "\"nodes[2].id\"", "\"c\" cannot be reached from the start"},
  };
  for (const Case& k : cases) {
    std::string error;
    EXPECT_FALSE(TryLoad([&] { Layout(k.json); }, &error)) << k.json;
    EXPECT_NE(error.find("fixture.json"), std::string::npos) << error;
    EXPECT_NE(error.find(k.field), std::string::npos) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
  }
  EXPECT_NO_THROW(Layout(ok + R"(, "lines": ["a-b"]})"));
}

}  // namespace
}  // namespace tb
