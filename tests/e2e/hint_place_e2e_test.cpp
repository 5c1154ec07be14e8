// Where the hint's words show, in every game at the four phone sizes, measured from the real app's
// dump: their box lies clear of the game's title and level caption, of the pieces the hint points
// at and of everything that takes a tap, inside the screen; the "-10 s" stays in the bar; every
// line the game can say fits its box in every language at the box's own text size (measured with
// the shipped font); and the line shown is the table's own for the player's language.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/render/text_cache.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Right() const { return x + w; }
  double Top() const { return y + h; }
};

bool HeldInPlace(const json& o) {
  for (const json& c : o["components"])
    if (c.value("FixPosition", false))
      return true;
  return false;
}

bool Overlap(const Box& a, const Box& b) {
  constexpr double e = 0.5;  // rectangles that only touch do not overlap
  return a.x < b.Right() - e && b.x < a.Right() - e && a.y < b.Top() - e && b.y < a.Top() - e;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.x << ", " << b.y << " " << b.w << "x" << b.h << "]";
}

bool RectOf(const json& o, const char* key, Box& out) {
  if (!o.contains(key))
    return false;
  const json& r = o[key];
  out = {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
  return true;
}

const json& Hints(const json& dump) {
  static const json none = json::object();
  const json* canvas = FindObject(dump, "GameCanvas");
  const json* hints = canvas ? FindComponent(*canvas, "HintController") : nullptr;
  return hints ? *hints : none;
}

bool Has(const json& o, const std::string& typeFragment) {
  for (const json& c : o["components"])
    if (c.value("type", "").find(typeFragment) != std::string::npos)
      return true;
  return false;
}

// Each game, and the prefix of the string table keys its hint says.
struct GameHints {
  const char* game;
  const char* keys;
};
const GameHints kGames[] = {
    {"Wheel", "hint.wheel."},          {"Memory", "hint.memory."},
    {"LockPick", "hint.lockPick."},    {"RoadRepair", "hint.roadRepair."},
    {"Decrypter", "hint.decrypter."},  {"Labyrinth", "hint.labyrinth."},
    {"Boolean", "hint.boolean."},      {"VisitOnce", "hint.visitOnce."},
    {"PatternWheel", "hint.rotator."}, {"Slider", "hint.slider."},
    {"Demo", "hint.difference."},
};
const char* const kLanguages[] = {"en", "de", "fr", "es", "pt-BR", "it", "ru"};

json Table(const std::string& language) {
  std::ifstream in(std::string(TB_SOURCE_DIR) + "/content/strings/" + language + ".json");
  return json::parse(in, nullptr, false)["strings"];
}

// The lines a game's hint can show in one language: its own, and the notes any game may show.
std::vector<std::string> LinesOf(const json& table, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : table.items())
    if (key.rfind(prefix, 0) == 0 || key == "hint.noTime" || key == "hint.none")
      lines.push_back(value.get<std::string>());
  return lines;
}

// The size of `text` as the painter draws it: the shipped font at `pixels`, wrapped at `width`.
bool Measure(const std::string& text, int pixels, int width, int& w, int& h) {
  TTF_Font* font = OpenTextFont(pixels, false);
  if (!font)
    return false;
  SDL_Surface* s = RenderText(font, text, width, TextAlign::Center);
  TTF_CloseFont(font);
  if (!s)
    return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

struct HintRun {
  const char* size;
  const char* language;
};

class HintPlace : public ::testing::TestWithParam<HintRun> {
 protected:
  void SetUp() override {
    SetDataRoot(TB_BINARY_DIR);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override {
    TTF_Quit();
    SetDataRoot({});
  }
};

TEST_P(HintPlace, TheWordsStayClearOfTheBoardAndTitleFitTheirBoxAndComeFromTheTable) {
  const HintRun run = GetParam();
  const json table = Table(run.language);
  std::set<std::string> englishLines, ownLines;
  for (const GameHints& g : kGames) {
    for (const std::string& line : LinesOf(Table("en"), g.keys))
      englishLines.insert(line);
    for (const std::string& line : LinesOf(table, g.keys))
      ownLines.insert(line);
  }

  TempFolder prefs;
  WritePrefs(prefs.Path(),
             {{"playCount", 10}, {"fistStartPrefs", 1}, {"Story", 1}, {"storyEnd", 1}}, [&] {
               json texts = EveryCountedGameWonOnce();
               texts["settings.language"] = run.language;
               return texts;
             }());
  AutomationClient app(prefs.Path(), 1, {"--size", run.size});
  ASSERT_TRUE(app.Running());
  app.Must("frames 3");
  for (const GameHints& g : kGames) {
    SCOPED_TRACE(std::string(g.game) + " at " + run.size + " in " + run.language);
    app.Must(std::string("tap-on ") + g.game);
    app.Must("tap-on Hard");
    app.Must("wait 0.7");  // the start slides
    app.Must("tap-on GameCanvas/Bar/Hint");
    json d = app.Dump();
    // Worked out on a side task: bounded only so a broken build cannot hang the suite.
    for (int frame = 0; frame < 20000 && !Hints(d).value("showing", false); ++frame) {
      if (frame == 0)
        EXPECT_TRUE(Hints(d).value("pulsing", false) || Hints(d).value("showing", false))
            << "the bulb shows it heard the tap";
      app.Must("frames 1");
      d = app.Dump();
    }
    Shot(app, std::string("hint_place_") + run.size + "_" + run.language + "_" + g.game + ".png");
    const json hint = Hints(d);
    ASSERT_TRUE(hint.value("showing", false));
    EXPECT_FALSE(hint.value("pulsing", true)) << "the pulse ends with the answer";

    const std::string line = hint.value("line", "");
    EXPECT_EQ(ownLines.count(line), 1u) << "\"" << line << "\" is not a hint line of the table";
    if (std::string(run.language) != "en")
      EXPECT_EQ(englishLines.count(line), 0u) << "\"" << line << "\" is English";

    const json* lineBox = FindObject(d, "HintLayer/Line");
    const json* words = FindObject(d, "HintLayer/Line/Text");
    ASSERT_TRUE(lineBox && words);
    Box box, text;
    ASSERT_TRUE(RectOf(*lineBox, "screenRect", box) && RectOf(*words, "screenRect", text));
    const double width = d["screen"]["width"], height = d["screen"]["height"];
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.Right() <= width && box.Top() <= height) << box;

    // What the box must not hide: the title, the level caption, the hint's own marks, and every
    // piece or control of the game and the bar.
    std::vector<std::pair<std::string, Box>> kept;
    const json* gc = FindObject(d, "GameController");
    const json* controller = gc ? FindComponent(*gc, "GameController") : nullptr;
    const std::string root = controller ? controller->value("currentGame", "") : "";
    ASSERT_FALSE(root.empty());
    for (const json& o : d["objects"]) {
      if (!o.value("activeInHierarchy", false))
        continue;
      const std::string path = o.value("path", "");
      const bool inGame = path.rfind(root + "/", 0) == 0;
      const bool onBar = path.find("GameCanvas/Bar/") != std::string::npos;
      const std::string name = o.value("name", "");
      const bool caption = inGame && (name == "Title" || Has(o, "LevelCaption"));
      const bool piece = (inGame || onBar) && (Has(o, "Button") || Has(o, "Toggle") ||
                                               Has(o, "Collider2D") || Has(o, "Placement"));
      Box b;
      if ((caption || piece) && (RectOf(o, "screenRect", b) || RectOf(o, "spriteScreenRect", b))) {
        // A gear held in place turns, and its picture's upright box grows by up to 1.41 times as
        // it does: the gear is measured by the upright box of the smallest disc it may be.
        if (HeldInPlace(o)) {
          const double side = std::min(b.w, b.h) / std::sqrt(2.0);
          b = Box{b.x + (b.w - side) / 2, b.y + (b.h - side) / 2, side, side};
        }
        kept.emplace_back(path, b);
      }
    }
    for (const json& m : hint["marks"])
      kept.emplace_back("hint mark", Box{m[0].get<double>() - m[2].get<double>() / 2,
                                         m[1].get<double>() - m[3].get<double>() / 2,
                                         m[2].get<double>(), m[3].get<double>()});
    EXPECT_GT(kept.size(), 3u);
    for (const auto& [what, b] : kept)
      EXPECT_FALSE(Overlap(box, b))
          << "the hint's words " << box << " lie over " << what << " " << b;

    // The "-10 s" is drawn in the bar, over the countdown.
    Box bar, flash;
    const json* barObject = FindObject(d, "GameCanvas/Bar");
    const json* flashObject = FindObject(d, "HintPenalty");
    ASSERT_TRUE(barObject && flashObject);
    ASSERT_TRUE(RectOf(*barObject, "screenRect", bar) && RectOf(*flashObject, "screenRect", flash));
    EXPECT_TRUE(flash.y >= bar.y - 0.5 && flash.Top() <= bar.Top() + 0.5) << flash << " " << bar;

    // Every line this game's hint can say, in every language, fits the box at its text size.
    const json* textComponent = FindComponent(*words, "Text");
    ASSERT_NE(textComponent, nullptr);
    const double fontPixels = textComponent->value("fontPixels", 0.0);
    EXPECT_GE(fontPixels, 14 - 0.05) << "a sentence at the phone's floor";
    for (const char* language : kLanguages)
      for (const std::string& said : LinesOf(Table(language), g.keys)) {
        int w = 0, h = 0;
        ASSERT_TRUE(Measure(said, static_cast<int>(std::lround(fontPixels)),
                            static_cast<int>(std::floor(text.w)), w, h))
            << TTF_GetError();
        EXPECT_TRUE(w <= text.w + 0.5 && h <= text.h + 0.5)
            << language << " \"" << said << "\" takes " << w << "x" << h << " in " << text;
      }

    app.Must("tap-on GameCanvas/Bar/Close");
    app.Must("wait 0.8");
    if (Active(app.Dump(), "LockedCanvas"))
      app.Must("tap-on LockedOk");
  }
  EXPECT_EQ(app.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, HintPlace,
                         ::testing::Values(HintRun{"360x640", "de"}, HintRun{"390x844", "en"},
                                           HintRun{"640x360", "ru"}, HintRun{"844x390", "de"}),
                         [](const auto& info) {
                           std::string name =
                               std::string(info.param.size) + "_" + info.param.language;
                           for (char& c : name)
                             if (c == 'x' || c == '-')
                               c = '_';
                           return name;
                         });

}  // namespace
}  // namespace tb::e2e
