// The player's language and the settings screen, through real taps: the system's language is
// the default, the gear opens the settings, each switch and the language are saved under their
// own "settings." keys and come back after a restart, Back and the back key close the screen,
// and resetting progress asks first and then forgets the progress, not the settings.
#include <gtest/gtest.h>

#include <string>

#include "content/kit/ui_kit.h"
#include "tests/e2e/automation_client.h"
#include "tests/engine/temp_folder.h"
#include "tests/platform/pixel_image.h"

namespace tb::e2e {
namespace {

using nlohmann::json;

// A returning player: the story's start seen, three wins of Pairs at Hard.
void WriteReturningPlayer(const TempFolder& prefs, const json& extraInts = json::object()) {
  json ints = {{"playCount", 3}, {"fistStartPrefs", 1}, {"Story", 1}};
  ints.update(extraInts);
  WritePrefs(prefs.Path(), ints,
             {{"Memory", R"({"relaxCount":0,"hardCount":3,"impossibleCount":0})"}});
}

TEST(PlayerLanguage, TheSystemsLanguageIsTheDefaultAndEnglishWhereNoneIsSupported) {
  struct Case {
    const char* locale;
    const char* gamesWon;
  };
  for (const Case& c : {Case{"de_DE.UTF-8", "Gewonnen"}, Case{"pt_PT.UTF-8", "Vitórias"},
                        Case{"ru_RU.UTF-8", "Выиграно"}, Case{"ja_JP.UTF-8", "Games won"},
                        Case{"C.UTF-8", "Games won"}}) {
    SCOPED_TRACE(c.locale);
    TempFolder prefs;
    WriteReturningPlayer(prefs);
    AutomationClient app(prefs.Path(), 1, {}, true, c.locale);
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must(std::string("expect WonLabel text \"") + c.gamesWon + "\"");
    EXPECT_FALSE(app.Dump()["prefs"]["texts"].contains("settings.language"))
        << "the system's choice is not saved";
  }
}

TEST(SettingsScreen, EachChoiceIsSavedOnItsOwnKeyAndComesBackAfterARestart) {
  TempFolder prefs;
  WriteReturningPlayer(prefs);
  {
    AutomationClient app(prefs.Path());
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must("expect SettingsCanvas active false");
    app.Must("tap-on SettingsGear");
    app.Must("expect SettingsCanvas active true");
    app.Must("expect Music/Switch isOn true");
    app.Must("expect ReduceMotion/Switch isOn false");
    app.Must("tap-on Music/Switch");
    app.Must("expect prefs pref:settings.music 0");
    app.Must("tap-on ReduceMotion/Switch");
    app.Must("expect prefs pref:settings.reduceMotion 1");
    EXPECT_FALSE(app.Dump()["prefs"]["ints"].contains("settings.effects"))
        << "a setting left alone is not written";
    // The language steps through the tables; every text follows at once, the menu's too.
    app.Must("expect Language/Next text \"English\"");
    app.Must("tap-on Language/Next");
    app.Must("expect Language/Next text \"Deutsch\"");
    app.Must("expect prefs pref:settings.language de");
    app.Must("expect SettingsCanvas/Title text \"Einstellungen\"");
    app.Must("expect WonLabel text \"Gewonnen\"");
    app.Must("tap-on SettingsBack");
    app.Must("expect SettingsCanvas active false");
    app.Must("expect MainCanvas active true");
    // The speaker button keeps its own saved state beside the switches.
    app.Must("tap-on Mute");
    app.Must("expect prefs pref:audioPrefs 1");
    app.Must("expect prefs pref:settings.music 0");
    app.Quit();
  }
  // A system in French: the saved German choice wins.
  AutomationClient app(prefs.Path(), 1, {}, true, "fr_FR.UTF-8");
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect WonLabel text \"Gewonnen\"");
  app.Must("tap-on SettingsGear");
  app.Must("expect Music/Switch isOn false");
  app.Must("expect Effects/Switch isOn true");
  app.Must("expect ReduceMotion/Switch isOn true");
  app.Must("expect Language/Next text \"Deutsch\"");
  // The back key closes the screen as Back does.
  app.Must("key Escape");
  app.Must("expect SettingsCanvas active false");
  app.Must("expect MainCanvas active true");
}

// How a tile lays its name out, from the dump: two lines or one, and the name's box height.
std::pair<bool, double> TileName(const json& dump, const std::string& game) {
  const json* tile = FindObject(dump, game + "Tile");
  const json* layout = tile ? FindComponent(*tile, "TileLayout") : nullptr;
  const json* name = FindObject(dump, game + "Tile/" + game + "Face/Title");
  if (!layout || !name)
    return {false, -1};
  return {layout->value("longName", false), (*name)["screenRect"].value("height", -1.0)};
}

TEST(SettingsScreen, AnotherLanguageLaysTheMenuTilesOutForItsNames) {
  TempFolder prefs;
  WriteReturningPlayer(prefs);
  AutomationClient app(prefs.Path());
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  // "Lock Pick" takes one line; German's "Schloss knacken" two, and back in English one again.
  const auto english = TileName(app.Dump(), "LockPick");
  EXPECT_FALSE(english.first);
  app.Must("tap-on SettingsGear");
  app.Must("tap-on Language/Next");
  app.Must("expect Language/Next text \"Deutsch\"");
  app.Must("tap-on SettingsBack");
  app.Must("frames 1");
  const auto german = TileName(app.Dump(), "LockPick");
  EXPECT_TRUE(german.first);
  EXPECT_GT(german.second, english.second * 1.5) << "the name's box holds two lines";
  for (int i = 0; i < 6; ++i) {  // on through the other languages, round to English
    app.Must("tap-on SettingsGear");
    app.Must("tap-on Language/Next");
    app.Must("tap-on SettingsBack");
  }
  app.Must("expect WonLabel text \"Games won\"");
  app.Must("frames 1");
  EXPECT_EQ(TileName(app.Dump(), "LockPick"), english);
}

TEST(SettingsScreen, ResettingProgressAsksFirstAndKeepsTheSettings) {
  TempFolder prefs;
  WriteReturningPlayer(prefs, {{"settings.music", 0}, {"audioPrefs", 1}});
  AutomationClient app(prefs.Path());
  ASSERT_TRUE(app.Running());
  app.Must("frames 2");
  app.Must("expect PlayCount text 3");
  app.Must("tap-on SettingsGear");
  app.Must("expect ResetConfirm active false");
  app.Must("tap-on ResetProgress");
  app.Must("expect ResetConfirm active true");
  // It names what is lost.
  app.Must(
      "expect ResetConfirm/Panel/Body text \"You lose every win, the stars of each game, the "
      "games you opened, the story and the how-to cards you put away. This cannot be undone.\"");
  app.Must("tap-on ResetCancel");
  app.Must("expect ResetConfirm active false");
  app.Must("expect prefs pref:playCount 3");
  app.Must("tap-on ResetProgress");
  app.Must("key Escape");
  app.Must("expect ResetConfirm active false");
  app.Must("expect SettingsCanvas active true");
  app.Must("tap-on ResetProgress");
  app.Must("tap-on ResetConfirmed");
  app.Must("expect ResetConfirm active false");
  app.Must("frames 2");
  const json d = app.Dump();
  EXPECT_FALSE(d["prefs"]["ints"].contains("playCount"));
  EXPECT_FALSE(d["prefs"]["texts"].contains("Memory"));
  EXPECT_FALSE(d["prefs"]["ints"].contains("howto.Memory"));
  EXPECT_EQ(d["prefs"]["ints"]["settings.music"], 0);
  EXPECT_EQ(d["prefs"]["ints"]["audioPrefs"], 1);
  app.Must("tap-on SettingsBack");
  app.Must("expect PlayCount text 0");
  app.Must("expect Memory/Lock active false");
  app.Must("expect Wheel/Lock active true");
}

// The question stands alone: nothing of the screen behind it (the orange button it was asked
// from, the rows) shows round its panel, on a small portrait phone as on a landscape one.
TEST(SettingsScreen, TheResetQuestionHidesTheScreenBehindIt) {
  for (const char* size : {"360x640", "640x360"}) {
    SCOPED_TRACE(size);
    TempFolder prefs;
    WriteReturningPlayer(prefs);
    AutomationClient app(prefs.Path(), 1, {"--size", size});
    ASSERT_TRUE(app.Running());
    app.Must("frames 2");
    app.Must("tap-on SettingsGear");
    app.Must("tap-on ResetProgress");
    app.Must("frames 2");
    const std::string png = (prefs.Path() / "reset.png").string();
    app.Must("screenshot " + png);
    const json d = app.Dump();
    const json* panel = FindObject(d, "ResetConfirm/Panel");
    ASSERT_NE(panel, nullptr);
    const json& r = (*panel)["screenRect"];
    const double x0 = r["x"], y0 = r["y"], x1 = x0 + r["width"].get<double>(),
                 y1 = y0 + r["height"].get<double>();
    test::PixelImage img(png);
    ASSERT_TRUE(img.Ok());
    int showing = 0;
    std::string first;
    for (int y = 0; y < img.Height(); y += 2)
      for (int x = 0; x < img.Width(); x += 2) {
        if (x >= x0 - 2 && x <= x1 + 2 && y >= y0 - 2 && y <= y1 + 2)
          continue;  // the panel and its edge
        const test::Rgba p = img.At(static_cast<float>(x), static_cast<float>(y));
        if (!test::Near(p, kit::kBackground, 4) && showing++ == 0)
          first = std::to_string(x) + "," + std::to_string(y) + " " + test::Describe(p);
      }
    EXPECT_EQ(showing, 0) << "first at " << first;
    app.Must("tap-on ResetCancel");
    EXPECT_EQ(app.Quit(), 0);
  }
}

}  // namespace
}  // namespace tb::e2e
