// Plays the memory game in the running app the way a player with a perfect memory would: turns
// cards with real taps, reads each picture from the dump once its card has flipped, as the screen
// shows it, and checks what the game makes of every attempt. Shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "tests/e2e/automation_client.h"
#include "tests/e2e/game_flow.h"

namespace tb::e2e {

class MemoryPlayer {
 public:
  MemoryPlayer(AutomationClient& app, std::string root) : app_(app), root_(std::move(root)) {
    const nlohmann::json d = app_.Dump();
    const nlohmann::json* rootObject = FindObject(d, root_);
    const nlohmann::json* game = rootObject ? FindComponent(*rootObject, "MemoryGame") : nullptr;
    if (!game) {
      ADD_FAILURE() << "no " << root_ << " with a MemoryGame";
      return;
    }
    pairs_ = (*game)["pairs"].get<int>();
    for (int i = 0; i < 2 * pairs_; ++i) {
      const nlohmann::json* card = FindObject(d, CardPath(i));
      if (!card) {
        ADD_FAILURE() << "no " << CardPath(i);
        return;
      }
      centres_[i] = ScreenCentre(*card);
      EXPECT_EQ(Sprite(d, i), "card_back") << "every card starts face down";
    }
  }

  int Pairs() const { return pairs_; }
  // Called once, when half the pairs are found (screenshots of the game halfway).
  std::function<void()> atHalf;
  int Mismatches() const { return mismatches_; }

  // Plays until every pair is found; returns false if the game stopped making progress.
  bool PlayToWin() {
    int guard = 8 * pairs_;
    while (static_cast<int>(found_.size()) < 2 * pairs_ && guard-- > 0) {
      int a = -1, b = -1;
      if (!KnownPair(a, b))
        a = NextUnseen(-1);
      if (a < 0)
        return false;
      const std::string pa = FirstCard(a);
      if (b < 0)
        b = SeenWith(pa, a);
      if (b < 0)
        b = NextUnseen(a);
      if (b < 0)
        return false;
      SecondCard(a, pa, b);
    }
    return static_cast<int>(found_.size()) == 2 * pairs_;
  }

 private:
  std::string CardPath(int i) const { return root_ + "/Board/Card" + std::to_string(i); }

  std::string Sprite(const nlohmann::json& d, int i) const {
    const nlohmann::json* card = FindObject(d, CardPath(i));
    const nlohmann::json* image = card ? FindComponent(*card, "Image") : nullptr;
    return image ? (*image)["sprite"].get<std::string>() : "";
  }
  const nlohmann::json* Item(const nlohmann::json& d, int i) const {
    const nlohmann::json* card = FindObject(d, CardPath(i));
    return card ? FindComponent(*card, "MemoryItem") : nullptr;
  }

  void Tap(int i) {
    const auto& [x, y] = centres_.at(i);
    app_.Must("tap " + std::to_string(x) + " " + std::to_string(y));
  }

  // Turns the first card of an attempt and reads its picture once the flip is over.
  std::string FirstCard(int a) {
    Tap(a);
    app_.Must("wait 0.3");
    const nlohmann::json d = app_.Dump();
    const std::string picture = Sprite(d, a);
    EXPECT_NE(picture, "card_back") << CardPath(a) << " did not turn";
    return picture;
  }

  // Turns the second card, which decides the attempt at once, and checks what the game made of
  // it: a match stays up, found for good; a mismatch turns both cards back.
  void SecondCard(int a, const std::string& pa, int b) {
    // The last two cards left always match, and the win is reported inside their tap.
    const bool last = static_cast<int>(found_.size()) + 2 == 2 * pairs_;
    Tap(b);
    app_.Must(std::string("expect WinCanvas active ") + (last ? "true" : "false"));
    app_.Must("wait 0.3");
    const nlohmann::json d = app_.Dump();
    const std::string pb = Sprite(d, b);
    EXPECT_NE(pb, "card_back") << CardPath(b) << " did not turn";
    const bool match = pa == pb;
    EXPECT_TRUE(match || !last);
    for (int i : {a, b}) {
      const nlohmann::json* item = Item(d, i);
      ASSERT_NE(item, nullptr) << CardPath(i);
      EXPECT_EQ((*item)["itemFinished"].get<bool>(), match) << CardPath(i);
      EXPECT_EQ((*item)["activeObject"].get<bool>(), match) << CardPath(i);
      const nlohmann::json* mark = FindObject(d, CardPath(i) + "/Found");
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->value("activeInHierarchy", !match), match) << CardPath(i);
    }
    // Cards found earlier stay found.
    for (int i : found_) {
      const nlohmann::json* item = Item(d, i);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE((*item)["itemFinished"].get<bool>()) << CardPath(i);
    }
    if (match) {
      seen_.erase(a);
      seen_.erase(b);
      found_.insert(a);
      found_.insert(b);
      if (atHalf && static_cast<int>(found_.size()) == 2 * (pairs_ / 2))
        atHalf();
      return;
    }
    ++mismatches_;
    seen_[a] = pa;
    seen_[b] = pb;
    app_.Must("wait 0.8");  // red, then the flip back
    for (int i : {a, b})
      app_.Must("expect " + CardPath(i) + " sprite card_back");
  }

  // Two cards remembered with the same picture.
  bool KnownPair(int& a, int& b) const {
    for (auto& [i, p] : seen_) {
      const int j = SeenWith(p, i);
      if (j >= 0) {
        a = i;
        b = j;
        return true;
      }
    }
    return false;
  }

  int NextUnseen(int except) const {
    for (int i = 0; i < 2 * pairs_; ++i)
      if (i != except && !found_.count(i) && !seen_.count(i))
        return i;
    return -1;
  }
  int SeenWith(const std::string& picture, int except) const {
    for (auto& [i, p] : seen_)
      if (i != except && p == picture)
        return i;
    return -1;
  }

  AutomationClient& app_;
  std::string root_;
  int pairs_ = 0;
  std::map<int, std::pair<double, double>> centres_;
  std::map<int, std::string> seen_;  // turned once, not found yet
  std::set<int> found_;
  int mismatches_ = 0;
};

// From a running memory game (any deck) to its win; returns the mismatches made on the way.
inline int WinMemory(AutomationClient& app) {
  MemoryPlayer player(app, CurrentGameName(app.Dump()));
  EXPECT_TRUE(player.PlayToWin());
  return player.Mismatches();
}

}  // namespace tb::e2e
