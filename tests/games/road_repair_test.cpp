// The road repair game: the trace rule, the random start, turns through real taps, the win, the
// layouts' loader and the solver behind the level checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/road_repair/road_board_geometry.h"
#include "content/road_repair/road_matrix_loader.h"
#include "content/road_repair/road_repair_content.h"
#include "engine/core/random.h"
#include "engine/ui/ui_system.h"
#include "games/road_repair/road_repair_controller.h"
#include "games/road_repair/road_repair_item.h"
#include "games/road_repair/road_repair_rules.h"
#include "games/road_repair/road_repair_solver.h"
#include "tests/games/shell_game_test.h"
#include "tests/shell/shell_scene.h"
#include "tests/ui/ui_fixture.h"

namespace tb {
namespace {

using road::OpenSides;
using road::TileKind;

// A board drawn as 8 rows of 5 glyphs, top row first: '-' and '|' straights; curves joining
// '7' left-down, 'r' down-right, 'L' right-up, 'J' up-left (their quarter turns 0 to 3).
struct Glyph {
  TileKind kind;
  int turns;
};
Glyph GlyphOf(char c) {
  switch (c) {
    case '|':
      return {TileKind::Straight, 1};
    case '7':
      return {TileKind::Curve, 0};
    case 'r':
      return {TileKind::Curve, 1};
    case 'L':
      return {TileKind::Curve, 2};
    case 'J':
      return {TileKind::Curve, 3};
    default:
      return {TileKind::Straight, 0};
  }
}
std::vector<Glyph> Picture(const std::vector<std::string>& rows) {
  std::vector<Glyph> out;
  for (const std::string& row : rows)
    for (char c : row)
      out.push_back(GlyphOf(c));
  EXPECT_EQ(out.size(), size_t{road::kTileCount});
  return out;
}
road::BoardSides SidesOfPicture(const std::vector<Glyph>& picture) {
  road::BoardSides board{};
  for (size_t k = 0; k < picture.size(); ++k)
    board[k] = road::SidesOf(picture[k].kind, picture[k].turns);
  return board;
}

RoadMatrix Layout(std::vector<int> codes, int startColumn, int endColumn,
                  std::string name = "fixture") {
  RoadMatrix m;
  m.name = std::move(name);
  m.matrix = std::move(codes);
  m.startIndex = startColumn;
  m.endIndex = endColumn;
  m.startRow = static_cast<int>(road::ColumnX(startColumn));
  m.endRow = static_cast<int>(road::ColumnX(endColumn));
  return m;
}

// ---- rules -----------------------------------------------------------------------------------

TEST(RoadRepairRules, NeighboursStopAtTheBoardsEdges) {
  struct Case {
    int tile, side, neighbour;
  };
  const Case cases[] = {
      {0, road::kUp, -1},    {0, road::kLeft, -1},  {0, road::kRight, 1},  {0, road::kDown, 5},
      {4, road::kRight, -1}, {5, road::kLeft, -1},  {9, road::kRight, -1}, {12, road::kUp, 7},
      {39, road::kDown, -1}, {35, road::kLeft, -1}, {37, road::kUp, 32},   {34, road::kDown, 39},
  };
  for (const Case& c : cases)
    EXPECT_EQ(road::Neighbour(c.tile, c.side), c.neighbour) << c.tile << " side " << c.side;
  // A quarter turn counter-clockwise adds 1 to each side: a left-down curve becomes down-right.
  EXPECT_EQ(road::SidesOf(TileKind::Curve, 1), (OpenSides{2, 3}));
  EXPECT_EQ(road::SidesOf(TileKind::Straight, 3), (OpenSides{2, 0}));
  EXPECT_EQ(road::TurnedSides({3, 0}, 1), (OpenSides{0, 1}));
}

TEST(RoadRepairRules, TraceFollowsTheRoadOnHandMadeBoards) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    int startColumn, endColumn;
    std::vector<int> road;
    bool ranOffBoard, complete;
  };
  const std::vector<std::string> column2 = {"--|--", "--|--", "--|--", "--|--",
                                            "--|--", "--|--", "--|--", "--|--"};
  const Case cases[] = {
      {"a straight column up to the flag",
       column2,
       2,
       2,
       {37, 32, 27, 22, 17, 12, 7, 2},
       true,
       true},
      {"the same road off the top of another column",
       column2,
       2,
       3,
       {37, 32, 27, 22, 17, 12, 7, 2},
       true,
       false},
      {"a start tile not open downward", column2, 1, 1, {}, false, false},
      {"a road stopping at a tile that does not connect",
       {"--|--", "--|--", "--|--", "-----", "--|--", "--|--", "--|--", "--|--"},
       2,
       2,
       {37, 32, 27, 22},
       false,
       false},
      {"off the right edge",
       {"-----", "-----", "-----", "-----", "-----", "-----", "-----", "----r"},
       4,
       4,
       {39},
       true,
       false},
      {"back off the bottom",
       {"-----", "-----", "-----", "-----", "-----", "-----", "-----", "r7---"},
       0,
       0,
       {35, 36},
       true,
       false},
      {"through the end tile and out of the top beside it",
       {"--r-J", "--|--", "--|--", "--|--", "--|--", "--|--", "--|--", "--|--"},
       2,
       2,
       {37, 32, 27, 22, 17, 12, 7, 2, 3, 4},
       true,
       false},
      {"a winding road",
       {"-|---", "-|---", "-|---", "-|---", "-|---", "-|---", "-|---", "rJ---"},
       0,
       1,
       {35, 36, 31, 26, 21, 16, 11, 6, 1},
       true,
       true},
      {"a curve turning the road back down",
       {"-----", "-----", "-----", "-----", "-----", "-----", "--r7-", "--|J-"},
       2,
       3,
       {37, 32, 33, 38},
       false,
       false},
  };
  for (const Case& c : cases) {
    const road::RoadTrace trace =
        road::TraceRoad(SidesOfPicture(Picture(c.board)), road::StartTileOf(c.startColumn),
                        road::EndTileOf(c.endColumn));
    EXPECT_EQ(trace.road, c.road) << c.what;
    EXPECT_EQ(trace.ranOffBoard, c.ranOffBoard) << c.what;
    EXPECT_EQ(trace.complete, c.complete) << c.what;
  }
}

// ---- the game through the shell --------------------------------------------------------------

// The whole shell with the road repair game started from the menu's flow, played through taps.
class RoadRepairGameTest : public ShellGameTest {
 protected:
  void Begin(std::vector<RoadMatrix> layouts, uint64_t seed = 1) {
    Scene& scene = OpenShell(GameType::RoadRepair, "RoadFixture");
    scene.RegisterTemplate("RoadFixture",
                           [layouts](Scene&) { return BuildRoadRepairTemplate(layouts); });
    StartGame();
    game = RoadRepairController::Instance();
    ASSERT_NE(game, nullptr);
    // Long clips: every effect keeps its source busy, so the pool shows each sound played.
    game->RotationAudio = turn;
    Random::SeedGlobal(seed);
    Frame();  // the board's set-up
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
  RoadRepairItem* Tile(int k) const { return game->Tile(k); }
  static Image* ImageOf(RoadRepairItem* t) { return t->GameObject()->GetComponent<Image>(); }
  static Button* ButtonOf(RoadRepairItem* t) { return t->GameObject()->GetComponent<Button>(); }
  static float Angle(RoadRepairItem* t) { return t->rectTransform->LocalEulerAngles().z; }
  using ShellGameTest::Press;
  using ShellGameTest::Release;
  void Press(RoadRepairItem* t) { Press(test::CentreOf(t->GameObject())); }
  void Release(RoadRepairItem* t) { Release(test::CentreOf(t->GameObject())); }
  // Sets every tile to the picture, as if dealt and turned that way, and traces the road again.
  void Lay(const std::vector<std::string>& rows) {
    const std::vector<Glyph> picture = Picture(rows);
    for (int k = 0; k < road::kTileCount; ++k) {
      const Glyph g = picture[static_cast<size_t>(k)];
      RoadRepairItem* t = Tile(k);
      ImageOf(t)->sprite = g.kind == TileKind::Straight ? game->lineSprite : game->curveSprite;
      t->rectTransform->SetLocalEulerAngles({0, 0, 90.0f * g.turns});
      const OpenSides s = road::SidesOf(g.kind, g.turns);
      t->side1 = s.side1;
      t->side2 = s.side2;
    }
    game->CheckRoad();
  }
  // The tiles on the road; each shows it by its green and by its corner brackets.
  std::vector<int> GreenTiles() const {
    std::vector<int> out;
    for (int k = 0; k < road::kTileCount; ++k) {
      RoadRepairItem* t = Tile(k);
      EXPECT_EQ(ImageOf(t)->color, t->isActive ? Color::Green() : Color::White()) << k;
      EXPECT_EQ(t->roadMark->ActiveInHierarchy(), t->isActive) << k;
      if (t->isActive)
        out.push_back(k);
    }
    return out;
  }
  bool Won() const { return shell->winCanvas->ActiveSelf(); }
  Image* EndImage() const { return game->endObj->GetComponent<Image>(); }
  int Playing(const std::shared_ptr<AudioClip>& clip) const { return shell->PlayingSfx(clip); }

  RoadRepairController* game = nullptr;
  std::shared_ptr<AudioClip> turn = MakeClip("turn", 60);
};

// The deal the game must make from a seed: the layout, then per tile in board order its kind
// (drawn only where the layout leaves it open) and its quarter turn.
struct Deal {
  int layout = 0;
  std::vector<Glyph> tiles;
};
Deal Replay(uint64_t seed, const std::vector<RoadMatrix>& layouts) {
  Random r(seed);
  Deal d;
  // One layout is no choice: the game draws for the layout only among several.
  d.layout = layouts.size() > 1 ? r.Range(0, static_cast<int>(layouts.size())) : 0;
  for (int k = 0; k < road::kTileCount; ++k) {
    std::optional<TileKind> kind =
        road::FixedKind(layouts[static_cast<size_t>(d.layout)].matrix[static_cast<size_t>(k)]);
    if (!kind)
      kind = road::KindFromDraw(r.Range(0, 2));
    d.tiles.push_back({*kind, r.Range(0, 4)});
  }
  return d;
}

std::vector<RoadMatrix> TwoLayouts() {
  std::vector<int> a(road::kTileCount, 0), b(road::kTileCount, 0);
  for (int row = 0; row < road::kRows; ++row)
    a[static_cast<size_t>(5 * row + 1)] = 1;
  a[0] = 2;  // a fixed curve, and 7 (not a kind) means random like 0
  a[39] = 7;
  for (int k = 0; k < road::kTileCount; k += 3)
    b[static_cast<size_t>(k)] = 2;
  return {Layout(a, 1, 1, "a"), Layout(b, 3, 0, "b")};
}

TEST_F(RoadRepairGameTest, RandomStartFollowsTheDrawsInBoardOrder) {
  const std::vector<RoadMatrix> layouts = TwoLayouts();
  std::set<int> layoutsSeen;
  std::vector<std::set<int>> kindsSeen(road::kTileCount), turnsSeen(road::kTileCount);
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Begin(layouts, seed);
    const Deal deal = Replay(seed, layouts);
    const RoadMatrix& l = layouts[static_cast<size_t>(deal.layout)];
    ASSERT_EQ(game->currentIndex, deal.layout) << seed;
    EXPECT_EQ(game->startRow, l.startIndex + 35);
    EXPECT_EQ(game->endRow, l.endIndex);
    EXPECT_EQ(game->startObj->GetComponent<RectTransform>()->AnchoredPosition().x, l.startRow);
    EXPECT_EQ(game->endObj->GetComponent<RectTransform>()->AnchoredPosition().x, l.endRow);
    EXPECT_EQ(game->startObj->GetComponent<RectTransform>()->AnchoredPosition().y,
              road::kStartMarkerY);
    layoutsSeen.insert(deal.layout);
    road::BoardSides dealt{};
    for (int k = 0; k < road::kTileCount; ++k) {
      const Glyph g = deal.tiles[static_cast<size_t>(k)];
      RoadRepairItem* t = Tile(k);
      EXPECT_EQ(ImageOf(t)->sprite, g.kind == TileKind::Straight ? "tile_straight" : "tile_corner")
          << "seed " << seed << " tile " << k;
      EXPECT_FLOAT_EQ(Angle(t), 90.0f * g.turns) << "seed " << seed << " tile " << k;
      EXPECT_EQ((OpenSides{t->side1, t->side2}), road::SidesOf(g.kind, g.turns)) << k;
      for (int side = 0; side < 4; ++side) {
        const int n = road::Neighbour(k, side);
        EXPECT_EQ(t->neightbours[static_cast<size_t>(side)].Get(),
                  n < 0 ? nullptr : Tile(n)->GameObject());
      }
      dealt[static_cast<size_t>(k)] = road::SidesOf(g.kind, g.turns);
      turnsSeen[static_cast<size_t>(k)].insert(g.turns);
      if (deal.layout == 0)
        kindsSeen[static_cast<size_t>(k)].insert(static_cast<int>(g.kind));
    }
    // Every tile is white except the stretch joined to the start marker.
    std::vector<int> onRoad = road::TraceRoad(dealt, game->startRow, game->endRow).road;
    std::sort(onRoad.begin(), onRoad.end());
    EXPECT_EQ(GreenTiles(), onRoad) << seed;
    TearDown();
  }
  EXPECT_EQ(layoutsSeen.size(), 2u);
  // Layout "a": column 1 and tile 0 are fixed; every other tile (7 included) got both kinds.
  for (int k = 0; k < road::kTileCount; ++k) {
    const bool fixed = k == 0 || k % 5 == 1;
    EXPECT_EQ(kindsSeen[static_cast<size_t>(k)].size(), fixed ? 1u : 2u) << k;
  }
  EXPECT_EQ(*kindsSeen[0].begin(), static_cast<int>(TileKind::Curve));
  for (const std::set<int>& turns : turnsSeen)
    EXPECT_EQ(turns.size(), 4u);
}

TEST_F(RoadRepairGameTest, ARoadOffTheBoardElsewhereDoesNotWin) {
  Begin({Layout(std::vector<int>(road::kTileCount, 0), 1, 3)});
  // Straight up column 1, out of the top two columns away from the flag.
  Lay({"-|---", "-|---", "-|---", "-|---", "-|---", "-|---", "-|---", "-|---"});
  EXPECT_EQ(GreenTiles(), (std::vector<int>{1, 6, 11, 16, 21, 26, 31, 36}));
  // Out of the right edge, under the flag's column.
  Lay({"-----", "-----", "-----", "-r---", "-|---", "-|---", "-|---", "-|---"});
  EXPECT_EQ(GreenTiles(), (std::vector<int>{16, 17, 18, 19, 21, 26, 31, 36}));
  // Stopped by a curve that does not face it: the win test does not even run.
  Lay({"---|-", "---|-", "---|-", "---|-", "-r-L-", "-|---", "-|---", "-|---"});
  EXPECT_EQ(GreenTiles(), (std::vector<int>{21, 22, 26, 31, 36}));
  Frames(3);
  EXPECT_FALSE(Won());
  EXPECT_FALSE(game->roadWon);
  EXPECT_EQ(EndImage()->color, Color::White());
  EXPECT_FALSE(game->endSolvedMark->ActiveSelf());
  EXPECT_EQ(shell->save->PlayCount(), 0);

  // One tap on the curve below the flag's column closes the road.
  // A tile off the road, tapped just after, ends its turn once the road is closed and traces
  // the solved board again: still one win.
  RoadRepairItem* corner = Tile(23);
  RoadRepairItem* aside = Tile(0);
  Press(corner);
  Release(corner);
  Press(aside);
  Release(aside);
  Frames(20);
  EXPECT_FALSE(aside->IsTurning());
  EXPECT_EQ(GreenTiles(), (std::vector<int>{3, 8, 13, 18, 21, 22, 23, 26, 31, 36}));
  EXPECT_TRUE(Won());
  EXPECT_EQ(EndImage()->color, Color::Green());
  EXPECT_TRUE(game->endSolvedMark->ActiveSelf());
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_EQ(shell->records[static_cast<size_t>(GameType::RoadRepair)]->difficultyCounts.relaxCount,
            1);
  // Another trace of the same solved board does not count a second win.
  game->CheckRoad();
  EXPECT_EQ(shell->save->PlayCount(), 1);
}

TEST_F(RoadRepairGameTest, SidesChangeOnlyWhenTheTurnEnds) {
  Begin({Layout(std::vector<int>(road::kTileCount, 0), 2, 2)});
  // Column 2 is broken at tile 22; tile 0 lies off the road.
  Lay({"--|--", "--|--", "--|--", "--|--", "-----", "--|--", "--|--", "--|--"});
  RoadRepairItem* a = Tile(0);
  RoadRepairItem* b = Tile(22);
  const OpenSides aBefore{a->side1, a->side2};
  const OpenSides bBefore{b->side1, b->side2};
  ASSERT_EQ(GreenTiles(), (std::vector<int>{27, 32, 37}));
  const float angleBefore = Angle(a);

  Press(a);
  Release(a);  // the click: a starts turning in this frame
  ASSERT_TRUE(a->IsTurning());
  EXPECT_FALSE(ButtonOf(a)->Enabled());
  EXPECT_EQ(Playing(turn), 1);
  Press(b);
  Release(b);  // b starts two frames after a
  ASSERT_TRUE(b->IsTurning());
  // Tapping b again while it turns does nothing: no sound, no second turn.
  Press(b);
  Release(b);
  EXPECT_EQ(Playing(turn), 2);

  float smallest = 1, lastAngle = angleBefore;
  float turned = 0;
  int frames = 2;  // the turn began in the frame of a's release
  while (a->IsTurning() && frames < 60) {
    // Mid-turn the sides stay as they were, whatever the picture shows.
    EXPECT_EQ((OpenSides{a->side1, a->side2}), aBefore) << "frame " << frames;
    smallest = std::min(smallest, a->rectTransform->LocalScale().x);
    const float angle = Angle(a);
    EXPECT_LT(NormalizeAngle(angle - lastAngle), 45) << "frame " << frames;
    turned += NormalizeAngle(angle - lastAngle);
    lastAngle = angle;
    Frame();
    ++frames;
  }
  ASSERT_FALSE(a->IsTurning());
  turned += NormalizeAngle(Angle(a) - lastAngle);
  // Two halves of 0.1 s (a frame or so more each), shrinking to 0.4, a quarter turn in all,
  // always counter-clockwise.
  EXPECT_GE(frames, 12);
  EXPECT_LE(frames, 16);
  EXPECT_NEAR(smallest, 0.4f, 1e-4);
  EXPECT_NEAR(turned, 90, 1e-3);
  EXPECT_NEAR(a->rectTransform->LocalScale().x, 1, 1e-5);
  EXPECT_EQ((OpenSides{a->side1, a->side2}), road::TurnedSides(aBefore, 1));
  EXPECT_TRUE(ButtonOf(a)->Enabled());
  // a's trace ran while b was still turning: it used b's old sides, so the road stops below b.
  ASSERT_TRUE(b->IsTurning());
  EXPECT_EQ((OpenSides{b->side1, b->side2}), bBefore);
  EXPECT_EQ(GreenTiles(), (std::vector<int>{27, 32, 37}));
  EXPECT_FALSE(Won());

  Frames(5);
  ASSERT_FALSE(b->IsTurning());
  EXPECT_EQ((OpenSides{b->side1, b->side2}), road::TurnedSides(bBefore, 1));
  EXPECT_FLOAT_EQ(Angle(b), 90);
  EXPECT_EQ(GreenTiles(), (std::vector<int>{2, 7, 12, 17, 22, 27, 32, 37}));
  EXPECT_TRUE(Won());
}

TEST_F(RoadRepairGameTest, ARoadCompletedByTheDealIsWonDuringSetUp) {
  // A column of eight straights: the deal completes it when all eight stand upright.
  std::vector<int> codes(road::kTileCount, 0);
  for (int row = 0; row < road::kRows; ++row)
    codes[static_cast<size_t>(5 * row)] = 1;
  const std::vector<RoadMatrix> layouts = {Layout(codes, 0, 0)};
  uint64_t lucky = 0;
  for (uint64_t seed = 1; seed < 20000 && !lucky; ++seed) {
    const Deal d = Replay(seed, layouts);
    road::BoardSides sides{};
    for (size_t k = 0; k < sides.size(); ++k)
      sides[k] = road::SidesOf(d.tiles[k].kind, d.tiles[k].turns);
    if (road::TraceRoad(sides, road::StartTileOf(0), road::EndTileOf(0)).complete)
      lucky = seed;
  }
  ASSERT_NE(lucky, 0u);
  Begin(layouts, lucky);
  EXPECT_TRUE(Won());
  EXPECT_EQ(shell->save->PlayCount(), 1);
  EXPECT_EQ(GreenTiles(), (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35}));
}

// ---- layouts ---------------------------------------------------------------------------------

TEST(RoadMatrixLoader, ChecksEveryField) {
  const std::string zeros = "[" + [] {
    std::string s;
    for (int i = 0; i < 40; ++i)
      s += (i ? ",0" : "0");
    return s;
  }() + "]";
  auto text = [&](const std::string& matrix, const std::string& rest) {
    return "{\"matrix\":" + matrix + "," + rest + "}";
  };
  const std::string good = "\"startIndex\":1,\"startRow\":-146,\"endIndex\":4,\"endRow\":292";
  const RoadMatrix ok = ParseRoadMatrix(AssetReader::FromText(text(zeros, good), "dir/ok.json"));
  EXPECT_EQ(ok.name, "ok");
  EXPECT_EQ(ok.startIndex, 1);
  EXPECT_EQ(ok.endRow, 292);
  EXPECT_EQ(ok.matrix, std::vector<int>(40, 0));

  // A code other than 1 or 2 leaves the tile's kind to chance; it is kept as written.
  std::string withThree = zeros;
  withThree.replace(withThree.size() - 2, 1, "3");
  EXPECT_EQ(ParseRoadMatrix(AssetReader::FromText(text(withThree, good), "three.json")).matrix[39],
            3);
  struct Bad {
    std::string json, field;
  };
  const Bad bad[] = {
      {"{\"startIndex\":1,\"startRow\":-146,\"endIndex\":4,\"endRow\":292}", "matrix"},
      {text("[0,1,2]", good), "matrix"},
      {text(zeros.substr(0, zeros.size() - 2) + "0.5]", good), "matrix[39]"},
      {text(zeros, "\"startIndex\":5,\"startRow\":-146,\"endIndex\":4,\"endRow\":292"),
       "startIndex"},
      {text(zeros, "\"startIndex\":1,\"startRow\":-146,\"endIndex\":4,\"endRow\":0"), "endRow"},
      {text(zeros, "\"startIndex\":1,\"startRow\":1.5,\"endIndex\":4,\"endRow\":292"), "startRow"},
      {text(zeros, "\"startIndex\":1,\"startRow\":-146,\"endIndex\":4"), "endRow"},
      {text(zeros, good + ",\"endColumn\":4"), "endColumn"},
  };
  for (const Bad& b : bad) {
    try {
      ParseRoadMatrix(AssetReader::FromText(b.json, "bad.json"));
      ADD_FAILURE() << "accepted " << b.json;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find("\"" + b.field + "\""), std::string::npos) << what;
    }
  }
}

TEST(RoadMatrixLoader, ShipsAtLeastThreeLayouts) {
  const std::vector<RoadMatrix> layouts = LoadRoadMatrices(RoadMatricesFolder());
  EXPECT_GE(layouts.size(), 3u);
  std::set<std::string> names;
  for (const RoadMatrix& l : layouts)
    names.insert(l.name);
  EXPECT_EQ(names.size(), layouts.size());
}

// ---- the solver ------------------------------------------------------------------------------

road::LayoutCodes Codes(const std::vector<std::string>& rows) {
  road::LayoutCodes codes{};
  size_t k = 0;
  for (const std::string& row : rows)
    for (char c : row)
      codes[k++] = c == 's' ? 1 : c == 'c' ? 2 : 0;
  return codes;
}

TEST(RoadRepairSolver, ProvesAndMeasuresALayout) {
  // A column of straights: 8 tiles must be right, and the worst start has all 8 lying flat.
  const road::LayoutProof column = road::ProveLayout(
      Codes({"s....", "s....", "s....", "s....", "s....", "s....", "s....", "s...."}), 0, 0);
  ASSERT_TRUE(column.solvable) << column.reason;
  EXPECT_TRUE(column.fixedRoad);
  EXPECT_EQ(column.tilesToSet, 8);
  EXPECT_EQ(column.worstTaps, 8);
  EXPECT_EQ(column.hardestStartTaps, 8);
  EXPECT_EQ(
      road::CheapestRoad(column.hardestStart, road::StartTileOf(0), road::EndTileOf(0)).totalTaps,
      8);
  // A road with two curves: each may need three taps.
  const road::LayoutProof bend = road::ProveLayout(
      Codes({"...s.", "...s.", "...s.", "...s.", ".csc.", ".s...", ".s...", ".s..."}), 1, 3);
  ASSERT_TRUE(bend.solvable) << bend.reason;
  EXPECT_EQ(bend.tilesToSet, 10);
  EXPECT_EQ(bend.worstTaps, 8 + 2 * 3);
  EXPECT_LE(bend.hardestStartTaps, bend.worstTaps);
}

TEST(RoadRepairSolver, RejectsLayoutsSomeStartCannotSolve) {
  // Straights only run straight: no turns join column 0 to column 4.
  const road::LayoutProof straights = road::ProveLayout(
      Codes({"sssss", "sssss", "sssss", "sssss", "sssss", "sssss", "sssss", "sssss"}), 0, 4);
  EXPECT_FALSE(straights.solvable);
  EXPECT_NE(straights.reason.find("no road"), std::string::npos) << straights.reason;
  // The road needs tile 0 to be a curve, but the layout leaves its kind to chance.
  const road::LayoutProof lucky = road::ProveLayout(
      Codes({".csss", "sssss", "sssss", "sssss", "sssss", "sssss", "sssss", "sssss"}), 0, 1);
  EXPECT_FALSE(lucky.solvable);
  EXPECT_NE(lucky.reason.find("straights at 0 "), std::string::npos) << lucky.reason;
  // Too many open tiles to try every deal, and no road of fixed tiles.
  const road::LayoutProof open = road::ProveLayout(
      Codes({".....", ".....", ".....", ".....", ".....", ".....", ".....", "....."}), 0, 0);
  EXPECT_FALSE(open.solvable);
}

TEST(RoadRepairSolver, CheapestRoadFromAnyStartCompletesTheRoad) {
  const std::vector<RoadMatrix> layouts = LoadRoadMatrices(RoadMatricesFolder());
  for (const RoadMatrix& l : layouts) {
    road::LayoutCodes codes{};
    for (size_t k = 0; k < codes.size(); ++k)
      codes[k] = l.matrix[k];
    const road::LayoutProof proof = road::ProveLayout(codes, l.startIndex, l.endIndex);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      const Deal d = Replay(seed, {l});
      road::StartBoard start{};
      for (size_t k = 0; k < start.size(); ++k)
        start[k] = {d.tiles[k].kind, d.tiles[k].turns};
      const int startTile = road::StartTileOf(l.startIndex), endTile = road::EndTileOf(l.endIndex);
      const road::RoadPlan plan = road::CheapestRoad(start, startTile, endTile);
      ASSERT_TRUE(plan.found) << l.name << " seed " << seed;
      EXPECT_LE(plan.totalTaps, proof.worstTaps) << l.name;
      // Playing the plan's taps wins, and they add up to its total.
      road::BoardSides after{};
      int taps = 0;
      for (size_t k = 0; k < after.size(); ++k) {
        after[k] = road::SidesOf(start[k].kind, start[k].turns + plan.taps[k]);
        taps += plan.taps[k];
      }
      EXPECT_EQ(taps, plan.totalTaps);
      const road::RoadTrace trace = road::TraceRoad(after, startTile, endTile);
      EXPECT_TRUE(trace.complete) << l.name << " seed " << seed;
      EXPECT_EQ(trace.road, plan.road);
    }
  }
}

TEST(RoadRepairSolver, CheapestRoadMatchesEveryTurnTried) {
  // The two bottom rows are dealt at random; above them only column 2 leads to the flag, so
  // every road runs inside them up into tile 32. Trying all 4^10 turns of those rows finds the
  // fewest taps the long way.
  const std::vector<Glyph> above =
      Picture({"--|--", "--|--", "--|--", "--|--", "--|--", "--|--", "-----", "-----"});
  for (uint64_t seed : {3u, 11u}) {
    Random r(seed);
    road::StartBoard start{};
    for (size_t k = 0; k < start.size(); ++k)
      start[k] = {above[k].kind, above[k].turns};
    for (size_t k = 30; k < 40; ++k)
      start[k] = {road::KindFromDraw(r.Range(0, 2)), r.Range(0, 4)};
    const int startTile = road::StartTileOf(2), endTile = road::EndTileOf(2);

    int fewest = -1;
    road::BoardSides sides{};
    for (size_t k = 0; k < sides.size(); ++k)
      sides[k] = road::SidesOf(start[k].kind, start[k].turns);
    for (int combo = 0; combo < (1 << 20); ++combo) {
      int taps = 0;
      for (int t = 0; t < 10; ++t) {
        const int n = (combo >> (2 * t)) & 3;
        taps += n;
        const size_t k = static_cast<size_t>(30 + t);
        sides[k] = road::SidesOf(start[k].kind, start[k].turns + n);
      }
      if ((fewest < 0 || taps < fewest) && road::TraceRoad(sides, startTile, endTile).complete)
        fewest = taps;
    }
    const road::RoadPlan plan = road::CheapestRoad(start, startTile, endTile);
    ASSERT_EQ(plan.found, fewest >= 0) << "seed " << seed;
    EXPECT_EQ(plan.totalTaps, std::max(fewest, 0)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tb
