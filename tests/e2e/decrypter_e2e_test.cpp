// The decrypter played in the real app from the menu to a recorded win: a returning player (three
// games won) opens it, reads every piece's angle from the dump, works out from the shipped layout
// how many turns each piece needs and taps them with real taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "content/decrypter/decrypter_layouts.h"
#include "games/decrypter/decrypter_rules.h"
#include "games/decrypter/decrypter_solver.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

struct PieceOnScreen {
  std::string path;  // the piece: what turns
  double x = 0, y = 0;
  float angle = 0;
};

float PieceAngle(const json& d, const std::string& path) {
  const json* piece = FindObject(d, path);
  const json* rect = piece ? FindComponent(*piece, "RectTransform") : nullptr;
  return rect ? (*rect)["rect"]["localEulerAngles"].get<float>() : -1;
}

const json* ItemState(const json& d, const std::string& piecePath, const std::string& id) {
  const json* item = FindObject(d, piecePath + "/" + id + "Item");
  return item ? FindComponent(*item, "DecrypterItem") : nullptr;
}

// The layout shown and each piece's place and angle on screen.
std::vector<PieceOnScreen> ReadBoard(const json& d, const DecrypterLayout& layout) {
  std::vector<PieceOnScreen> out;
  for (const DecrypterPieceData& p : layout.pieces) {
    PieceOnScreen s;
    s.path = "DecrypterGame/Board/" + layout.name + "/" + p.id;
    const json* item = FindObject(d, s.path + "/" + p.id + "Item");
    if (!item) {
      ADD_FAILURE() << "no item for " << s.path;
      return {};
    }
    std::tie(s.x, s.y) = ScreenCentre(*item);
    s.angle = PieceAngle(d, s.path);
    out.push_back(s);
  }
  return out;
}

void Tap(AutomationClient& app, const PieceOnScreen& p) {
  app.Must("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  app.Must("wait 0.3");  // the turn ends and the piece is tappable again
}

TEST(DecrypterE2E, AReturningPlayerSolvesTheBoardFromTheMenuWithRealTaps) {
  const std::vector<DecrypterLayout> layouts = LoadDecrypterLayouts(DecrypterLayoutsFolder());
  for (int seed : {2, 5, 9}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder prefs;
    WritePrefs(prefs.Path(), {{"playCount", 3}, {"fistStartPrefs", 1}, {"Story", 1}});
    AutomationClient app(prefs.Path(), seed);
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must("expect Decrypter enabled true");  // three wins open it
    app.Must("tap-on Decrypter");
    app.Must("tap-on Relax");
    app.Must("frames 2");
    if (seed == 5)
      app.Must("screenshot " + (prefs.Path() / "decrypter_start.png").string());

    json d = app.Dump();
    const json* root = FindObject(d, "DecrypterGame");
    ASSERT_NE(root, nullptr);
    const json* controller = FindComponent(*root, "DecrypterController");
    ASSERT_NE(controller, nullptr);
    const std::string shown = (*controller)["layout"].get<std::string>();
    const DecrypterLayout* layout = nullptr;
    for (const DecrypterLayout& l : layouts)
      if (l.name == shown)
        layout = &l;
    ASSERT_NE(layout, nullptr) << "the dump shows the layout \"" << shown << "\"";
    EXPECT_EQ((*controller)["pieces"].get<size_t>(), layout->pieces.size());
    for (const DecrypterLayout& l : layouts) {
      const json* other = FindObject(d, "DecrypterGame/Board/" + l.name);
      ASSERT_NE(other, nullptr);
      EXPECT_EQ(other->value("activeSelf", false), l.name == shown) << l.name;
    }

    // Each piece's turns from the angle the dump shows, by the layout's own geometry.
    const DecrypterBoardModel board = DecrypterModel(*layout);
    const std::vector<PieceOnScreen> pieces = ReadBoard(d, *layout);
    ASSERT_EQ(pieces.size(), layout->pieces.size());
    std::vector<int> taps;
    int total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const float turned = NormalizeAngle(pieces[i].angle - board.pieces[i].authoredAngle);
      EXPECT_TRUE(turned == 60 || turned == 120 || turned == 180 || turned == 240)
          << pieces[i].path << " starts turned by " << turned;
      const json* item = ItemState(d, pieces[i].path, layout->pieces[i].id);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ((*item)["isDone"].get<bool>(), PieceInPlaceAt(board, i, pieces[i].angle))
          << pieces[i].path;
      taps.push_back(TapsUntilInPlace(board, i, pieces[i].angle, 0));
      ASSERT_GE(taps.back(), 0) << pieces[i].path;
      total += taps.back();
    }
    ASSERT_GT(total, 0) << "these layouts never start solved";

    int done = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      for (int t = 0; t < taps[i]; ++t) {
        app.Must("expect WinCanvas active false");
        Tap(app, pieces[i]);
        ++done;
        if (done == total / 2) {
          if (seed == 5)
            app.Must("screenshot " + (prefs.Path() / "decrypter_mid.png").string());
          // Half way: the tapped piece moved by 60 degrees a tap, nothing is locked yet.
          d = app.Dump();
          float expected = pieces[i].angle;
          for (int k = 0; k <= t; ++k)
            expected = AngleAfterTap(expected);
          EXPECT_FLOAT_EQ(PieceAngle(d, pieces[i].path), expected) << pieces[i].path;
          EXPECT_FALSE(
              (*FindComponent(*FindObject(d, "DecrypterGame"), "DecrypterController"))["solved"]
                  .get<bool>());
        }
      }
    }

    // The last turn ended with every piece in place: green, checked, locked and recorded.
    app.Must("expect WinCanvas active true");
    d = app.Dump();
    controller = FindComponent(*FindObject(d, "DecrypterGame"), "DecrypterController");
    EXPECT_TRUE((*controller)["solved"].get<bool>());
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string& id = layout->pieces[i].id;
      const json* piece = FindObject(d, pieces[i].path);
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ((*FindComponent(*piece, "Image"))["color"], json::array({0.0, 1.0, 0.0, 1.0}))
          << pieces[i].path;
      const json* item = FindObject(d, pieces[i].path + "/" + id + "Item");
      EXPECT_FALSE((*FindComponent(*item, "Button"))["enabled"].get<bool>()) << pieces[i].path;
      EXPECT_TRUE((*FindComponent(*item, "DecrypterItem"))["isDone"].get<bool>());
      const json* check = FindObject(d, "DecrypterGame/Board/" + layout->name + "/" + id + "Check");
      ASSERT_NE(check, nullptr);
      EXPECT_TRUE(check->value("activeInHierarchy", false)) << id << "Check";
    }
    const json& texts = d["prefs"]["texts"];
    ASSERT_TRUE(texts.contains("Decrypter")) << d["prefs"].dump();
    const json counts = SavedCounts(d, "Decrypter");
    EXPECT_EQ(counts.value("relaxCount", -1), 1);
    EXPECT_EQ(counts.value("hardCount", -1), 0);
    EXPECT_EQ(d["prefs"]["ints"].value("playCount", 0), 4);
    if (seed == 5) {
      app.Must("wait 0.4");
      app.Must("screenshot " + (prefs.Path() / "decrypter_solved.png").string());
    }

    app.Must("wait 1.5");  // the win screen's reveal
    app.Must("tap-on WinContinue");
    app.Must("frames 2");
    d = app.Dump();
    EXPECT_EQ(FindObject(d, "DecrypterGame"), nullptr) << "the game is gone after the win";
    EXPECT_EQ(app.Quit(), 0);

    // Screenshots of one run for a person to look at, when asked for.
    if (const char* keep = std::getenv("TB_E2E_SCREENSHOTS"); keep && seed == 5) {
      for (const char* name : {"decrypter_start.png", "decrypter_mid.png", "decrypter_solved.png"})
        std::filesystem::copy_file(prefs.Path() / name, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace tb::e2e
