// Plays the decrypter in the running app the way a player who reads the board would: every
// piece's angle from the dump, the turns each needs by the shipped layout's own geometry, then real
// taps, checking the board half way and at the end. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "content/decrypter/decrypter_layouts.h"
#include "games/decrypter/decrypter_rules.h"
#include "games/decrypter/decrypter_solver.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

struct PieceOnScreen {
  std::string path;  // the piece: what turns
  double x = 0, y = 0;
  float angle = 0;
};

inline float PieceAngle(const nlohmann::json& d, const std::string& path) {
  const nlohmann::json* piece = FindObject(d, path);
  const nlohmann::json* rect = piece ? FindComponent(*piece, "RectTransform") : nullptr;
  return rect ? (*rect)["rect"]["localEulerAngles"].get<float>() : -1;
}

inline const nlohmann::json* ItemState(const nlohmann::json& d, const std::string& piecePath,
                                       const std::string& id) {
  const nlohmann::json* item = FindObject(d, piecePath + "/" + id + "Item");
  return item ? FindComponent(*item, "DecrypterItem") : nullptr;
}

// The layout shown and each piece's place and angle on screen.
inline std::vector<PieceOnScreen> ReadDecrypterBoard(const nlohmann::json& d,
                                                     const DecrypterLayout& layout) {
  std::vector<PieceOnScreen> out;
  for (const DecrypterPieceData& p : layout.pieces) {
    PieceOnScreen s;
    s.path = "DecrypterGame/Board/" + layout.name + "/" + p.id;
    const nlohmann::json* item = FindObject(d, s.path + "/" + p.id + "Item");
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

inline void TapPiece(AutomationClient& app, const PieceOnScreen& p) {
  app.Must("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
  app.Must("wait 0.3");  // the turn ends and the piece is tappable again
}

// From a running decrypter game to its win, through real taps. `moment`, when given, is called
// at "mid" (half the taps done) so a test can take a screenshot.
inline void WinDecrypter(AutomationClient& app,
                         const std::function<void(const char*)>& moment = {}) {
  const std::vector<DecrypterLayout> layouts = LoadDecrypterLayouts(DecrypterLayoutsFolder());
  nlohmann::json d = app.Dump();
  const nlohmann::json* root = FindObject(d, "DecrypterGame");
  ASSERT_NE(root, nullptr);
  const nlohmann::json* controller = FindComponent(*root, "DecrypterController");
  ASSERT_NE(controller, nullptr);
  const std::string shown = (*controller)["layout"].get<std::string>();
  const DecrypterLayout* layout = nullptr;
  for (const DecrypterLayout& l : layouts)
    if (l.name == shown)
      layout = &l;
  ASSERT_NE(layout, nullptr) << "the dump shows the layout \"" << shown << "\"";
  EXPECT_EQ((*controller)["pieces"].get<size_t>(), layout->pieces.size());
  // Each level's template holds its own layout alone, shown.
  for (const DecrypterLayout& l : layouts) {
    const nlohmann::json* other = FindObject(d, "DecrypterGame/Board/" + l.name);
    if (l.name != shown) {
      EXPECT_EQ(other, nullptr) << l.name;
      continue;
    }
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->value("activeSelf", false)) << l.name;
  }

  // Each piece's turns from the angle the dump shows, by the layout's own geometry.
  const DecrypterBoardModel board = DecrypterModel(*layout);
  const std::vector<PieceOnScreen> pieces = ReadDecrypterBoard(d, *layout);
  ASSERT_EQ(pieces.size(), layout->pieces.size());
  std::vector<int> taps;
  int total = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const float turned = NormalizeAngle(pieces[i].angle - board.pieces[i].authoredAngle);
    EXPECT_TRUE(turned == 60 || turned == 120 || turned == 180 || turned == 240)
        << pieces[i].path << " starts turned by " << turned;
    const nlohmann::json* item = ItemState(d, pieces[i].path, layout->pieces[i].id);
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
      TapPiece(app, pieces[i]);
      ++done;
      if (done == total / 2) {
        if (moment)
          moment("mid");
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
    const nlohmann::json* piece = FindObject(d, pieces[i].path);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ((*FindComponent(*piece, "Image"))["color"],
              nlohmann::json::array({0.0, 1.0, 0.0, 1.0}))
        << pieces[i].path;
    const nlohmann::json* item = FindObject(d, pieces[i].path + "/" + id + "Item");
    EXPECT_FALSE((*FindComponent(*item, "Button"))["enabled"].get<bool>()) << pieces[i].path;
    EXPECT_TRUE((*FindComponent(*item, "DecrypterItem"))["isDone"].get<bool>());
    const nlohmann::json* check =
        FindObject(d, "DecrypterGame/Board/" + layout->name + "/" + id + "Check");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->value("activeInHierarchy", false)) << id << "Check";
  }
}

}  // namespace tb::e2e
