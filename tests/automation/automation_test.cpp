// Automation commands on the demo scene: taps through the real input path, expectations, errors,
// waits, keys, screenshots and the dump.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "shell/tap_guard.h"
#include "tests/automation/automation_fixture.h"

namespace tb {
namespace {

using nlohmann::json;

// The label's text is the evidence that a click arrived, since it counts clicks. The second tap
// names the button by its full path, and it can only raise the count to 2 if the first tap also
// let go of the pointer.
TEST_F(AutomationTest, TapOnButtonClicksItThroughTheInputPath) {
  Passes("expect DemoLabel text \"Not clicked yet\"");
  json answer = Run("tap-on DemoButton");
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_EQ(answer["object"], "DemoCanvas/DemoButton");
  Passes("expect DemoLabel text \"Clicked 1\"");
  Passes("tap-on DemoCanvas/DemoButton");
  Passes("expect DemoLabel text \"Clicked 2\"");
}

TEST_F(AutomationTest, PressAndReleaseMakeAClickOnlyOnTheSameButton) {
  Vec2 c[4];
  // The corners come in order round the rectangle, so 0 and 2 are opposite and their mean is the
  // centre. Corners at (100, 200) and (300, 260) would give (200, 230).
  scene.Find("DemoButton")->GetComponent<RectTransform>()->ScreenCorners(c);
  const Vec2 centre = (c[0] + c[2]) * 0.5f;
  const std::string at = std::to_string(centre.x) + " " + std::to_string(centre.y);

  // The pointer stays down from one command to the next, so a gesture can be spread over several
  // lines. The release position decides whether the press becomes a click.
  Passes("press " + at);
  Passes("move 5 5");
  Passes("release 5 5");  // released away from the button: no click
  Passes("expect DemoLabel text \"Not clicked yet\"");

  Passes("press " + at);
  Passes("release " + at);
  Passes("expect DemoLabel text \"Clicked 1\"");
  // A tap does in one command what the press and release above do in two, and adds exactly one
  // click.
  Passes("tap " + at);
  Passes("expect DemoLabel text \"Clicked 2\"");
  Passes("tap 5 5");  // empty screen
  Passes("expect DemoLabel text \"Clicked 2\"");
}

TEST_F(AutomationTest, FailedExpectationNamesExpectedAndActualValues) {
  // Both values appear in quotes in the error, so a log line alone shows what was wanted and what
  // was found.
  const std::string error = Fails("expect DemoLabel text \"Clicked 5\"");
  EXPECT_NE(error.find("\"Clicked 5\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"Not clicked yet\""), std::string::npos) << error;

  // The text 0.25 does not contain 0.5, so the expected value alone cannot satisfy the second
  // search below; the ring's actual fill has to be in the message.
  const std::string fill = Fails("expect DemoRing fill 0.25");
  EXPECT_NE(fill.find("0.25"), std::string::npos) << fill;
  EXPECT_NE(fill.find("0.5"), std::string::npos) << fill;
}

TEST_F(AutomationTest, ExpectReadsEachKindOfProperty) {
  // These go straight into the Prefs object the fixture gave the scene. The name has a space in
  // it, so the matching expect line below has to quote it to keep it one argument.
  prefs->SetInt("best", 42);
  prefs->SetString("name", "Ada Lovelace");
  // Several rows differ only in spelling: 0.5 and 0.50 compare as numbers, and a colour ignores
  // letter case and counts as opaque when its alpha digits are left out. The row with exists false
  // shows that a missing object is an answer for that property, not an error.
  for (const char* line : {
           "expect Title text Tinkerbox",
           "expect DemoRing fill 0.5",
           "expect DemoRing fill 0.50",
           "expect DemoRing color #6FD3A8",
           "expect DemoRing color #6fd3a8ff",
           "expect DemoRing sprite progress_ring",
           "expect DemoButton interactable true",
           "expect DemoButton enabled true",
           "expect DemoButton text \"Tap me\"",  // the caption below the button
           "expect DemoButton active true",
           "expect DemoCanvas rendering true",
           "expect DemoButton exists true",
           "expect NoSuchThing exists false",
           "expect prefs pref:best 42",
           "expect prefs pref:name \"Ada Lovelace\"",
       }) {
    Passes(line);
  }
  // A key that was never set gets its own error instead of being compared with some default, so a
  // misspelt key cannot pass unnoticed.
  EXPECT_NE(Fails("expect prefs pref:missing 1").find("not set"), std::string::npos);
  EXPECT_NE(Fails("expect prefs pref:best 41").find("42"), std::string::npos);
  // A property that belongs to a component fails when the object lacks that component, and the
  // error names the component that was looked for.
  EXPECT_NE(Fails("expect DemoLabel isOn true").find("no Toggle"), std::string::npos);
  EXPECT_NE(Fails("expect DemoRing color red").find("#RRGGBB"), std::string::npos);
}

TEST_F(AutomationTest, WorldObjectsAreTappedWhereTheMainCameraSeesThem) {
  SceneObject* piece = scene.CreateObject("Piece");
  // The position is off the origin on both axes, so a tap that merely went to the middle of the
  // screen would miss the expected point.
  piece->GetTransform().SetPosition({2, 1, 0});
  piece->AddComponent<SpriteRenderer>()->color = Color::Red();
  // This has to run before the camera is created below: without a main camera a world position has
  // no place on the screen, and the command is refused.
  EXPECT_NE(Fails("tap-on Piece").find("no main camera"), std::string::npos);

  auto* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
  // The expected point is asked of the camera itself, so the test holds for whatever default
  // projection and screen size are in use.
  const Vec3 seen = camera->WorldToScreenPoint({2, 1, 0});
  json answer = Run("tap-on Piece");
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_NEAR(answer["x"].get<double>(), seen.x, 0.01);
  EXPECT_NEAR(answer["y"].get<double>(), seen.y, 0.01);
  EXPECT_GT(seen.x, scene.GetInput().ScreenWidth() / 2.0);  // not simply the screen centre
  Passes("expect Piece color #FF0000");
  Passes("expect Piece rendering true");

  json dump = Run("dump");
  // The checks inside the loop do not run if the object is absent from the dump. The count makes
  // that a failure, and a duplicate entry as well.
  int pieces = 0;
  for (const json& o : dump["objects"]) {
    if (o["name"] != "Piece")
      continue;
    ++pieces;
    EXPECT_EQ(o["position"]["x"], 2.0);
    EXPECT_NEAR(o["screen"]["y"].get<double>(), seen.y, 0.01);
  }
  EXPECT_EQ(pieces, 1);

  // At x = 100 the piece projects beyond the screen's edge, and the command fails instead of
  // tapping a point outside it.
  piece->GetTransform().SetPosition({100, 1, 0});
  EXPECT_NE(Fails("tap-on Piece").find("off screen"), std::string::npos);
}

TEST_F(AutomationTest, InactiveObjectsCannotBeTappedButCanBeChecked) {
  // Lookup has to find inactive objects too: the second Find below is dereferenced while the
  // button is still inactive.
  scene.Find("DemoButton")->SetActive(false);
  EXPECT_NE(Fails("tap-on DemoButton").find("inactive"), std::string::npos);
  Passes("expect DemoButton active false");
  Passes("expect DemoButton exists true");
  EXPECT_NE(Fails("expect DemoButton active true").find("actual false"), std::string::npos);
  scene.Find("DemoButton")->SetActive(true);
  Passes("tap-on DemoButton");
  Passes("expect DemoLabel text \"Clicked 1\"");
}

TEST_F(AutomationTest, ATapOnAGuardedButtonIsAnsweredAsIgnoredUntilTheGuardOpens) {
  // The guard is given its button before it is armed. From then on the button is not interactable
  // until enough frames have passed.
  auto* guard = scene.Find("DemoCanvas")->AddComponent<TapGuard>();
  guard->Clickable = scene.Find("DemoButton")->GetComponent<Button>();
  guard->Arm();
  // Kept to show that a refused tap-on runs no frames. That matters here because the guard opens
  // by elapsed frames, which are counted further down.
  const auto frame = scene.GetClock().Frame();

  const json answer = Run("tap-on DemoButton");
  EXPECT_FALSE(answer["ok"].get<bool>()) << answer.dump();
  // The answer carries the reason twice: as a short fixed word or phrase under "ignored", which a
  // script can compare, and within the longer "error" text for a reader.
  EXPECT_EQ(answer.value("ignored", ""), "not interactable") << answer.dump();
  EXPECT_EQ(answer.value("object", ""), "DemoCanvas/DemoButton") << answer.dump();
  EXPECT_NE(answer.value("error", "").find("not interactable"), std::string::npos) << answer.dump();
  EXPECT_EQ(scene.GetClock().Frame(), frame) << "an ignored tap-on sends nothing";
  Passes("expect DemoLabel text \"Not clicked yet\"");

  // A finger's tap on the guarded button still does nothing, as before.
  Vec2 c[4];
  scene.Find("DemoButton")->GetComponent<RectTransform>()->ScreenCorners(c);
  const Vec2 centre = (c[0] + c[2]) * 0.5f;
  // Unlike tap-on, a tap at coordinates is not tied to an object, so it answers ok even though the
  // button does not react.
  Passes("tap " + std::to_string(centre.x) + " " + std::to_string(centre.y));
  Passes("expect DemoLabel text \"Not clicked yet\"");

  // A script waits by reading the screen; the guard opens after its half second of frames.
  int frames = 2;  // the finger's tap
  // Each round runs one frame, and the expect itself runs none. The limit of 120 ends the loop if
  // the guard never opens, so the test fails below instead of hanging.
  while (!Run("expect DemoButton interactable true")["ok"].get<bool>() && frames < 120) {
    Passes("frames 1");
    ++frames;
  }
  // Half a second at sixty frames a second is 30. The cast cuts off any fraction, so a quotient
  // just under 30 becomes 29; the tolerance of one frame covers that.
  const int guardFrames = static_cast<int>(TapGuard::kSeconds / Automation::kFrameSeconds);
  EXPECT_NEAR(frames, guardFrames, 1);
  Passes("tap-on DemoButton");
  Passes("expect DemoLabel text \"Clicked 1\"");
}

TEST_F(AutomationTest, ATapOnAControlThatWouldNotTakeItSaysWhy) {
  // One way to make the button refuse a tap, and how to take it back. The functions capture
  // nothing and get the scene as an argument, so plain function pointers are enough. The short
  // reason must match exactly, while the last field need only occur in the error.
  struct Case {
    const char* what;
    void (*make)(Scene&);
    void (*undo)(Scene&);
    const char* ignored;
    const char* because;
  };
  const Case cases[] = {
      {"switched off",
       [](Scene& s) { s.Find("DemoButton")->GetComponent<Button>()->SetEnabled(false); },
       [](Scene& s) { s.Find("DemoButton")->GetComponent<Button>()->SetEnabled(true); }, "disabled",
       "Button is disabled"},
      {"hidden canvas",
       [](Scene& s) { s.Find("DemoCanvas")->GetComponent<Canvas>()->SetRenderingEnabled(false); },
       [](Scene& s) { s.Find("DemoCanvas")->GetComponent<Canvas>()->SetRenderingEnabled(true); },
       "not drawn", "nothing drawn there"},
      {"covered by a panel",
       [](Scene& s) {
         // A stretched image under the same canvas lies over the whole button. Undoing it only
         // deactivates the panel, which stays in the scene, and the error must give the path of
         // the object in the way.
         SceneObject* panel = s.Find("DemoCanvas")->CreateChild("Panel");
         panel->AddComponent<RectTransform>()->Stretch();
         panel->AddComponent<Image>();
       },
       [](Scene& s) { s.Find("Panel")->SetActive(false); }, "covered", "\"DemoCanvas/Panel\""},
  };
  // The rows share one scene, so clicks add up across them: the label reads "Not clicked yet"
  // during the first refusal, "Clicked 1" during the second and "Clicked 2" during the third.
  int clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(scene);
    Passes("frames 1");  // laid out as a player would see it
    const json answer = Run("tap-on DemoButton");
    EXPECT_FALSE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer.value("ignored", ""), c.ignored) << answer.dump();
    EXPECT_NE(answer.value("error", "").find(c.because), std::string::npos) << answer.dump();
    Passes("expect DemoLabel text \"" +
           (clicks == 0 ? std::string("Not clicked yet") : "Clicked " + std::to_string(clicks)) +
           "\"");
    // With the state undone the same command must succeed, which shows that this state alone
    // caused the refusal.
    c.undo(scene);
    Passes("frames 1");
    Passes("tap-on DemoButton");
    ++clicks;
    Passes("expect DemoLabel text \"Clicked " + std::to_string(clicks) + "\"");
  }
  // A label or picture without a control is tapped as asked: what takes the tap is up to the app.
  Passes("tap-on Title");
}

TEST_F(AutomationTest, MalformedCommandsFailClearlyAndTheSessionGoesOn) {
  struct Case {
    const char* line;
    const char* errorHas;
  };
  // The number of arguments is checked before their values, so "tap x" complains of the count and
  // "tap x 5" of the number. 1e9 is a valid number but lies off the screen, whereas nan is not
  // accepted as a number at all.
  const Case cases[] = {
      {"tap x", "expected 2 arguments, got 1"},
      {"tap x 5", "must be numbers"},
      {"tap 1", "expected 2 arguments, got 1"},
      {"tap 1 2 3", "usage: tap X Y"},
      {"tap 1e9 5", "outside"},
      {"tap nan 5", "must be numbers"},
      {"frobnicate", "unknown command \"frobnicate\""},
      {"wait -1", "SECONDS must be a number from 0"},
      {"wait soon", "SECONDS"},
      {"wait 99999", "SECONDS"},
      {"frames 1.5", "whole number"},
      {"frames -3", "whole number"},
      {"expect", "expected 3 arguments, got 0"},
      {"expect DemoLabel text", "expected 3 arguments"},
      {"expect DemoLabel colour #FFFFFF", "unknown property \"colour\""},
      {"expect Nobody text x", "no object named \"Nobody\""},
      {"tap-on Nobody", "no object named \"Nobody\""},
      {"key NotAKeyAtAll", "unknown key name"},
      {"expect DemoLabel text \"open", "unterminated quote"},
      {"dump now", "expected 0 arguments"},
      {"screenshot /no/such/folder/x.png", "could not write"},
      {"resize 390", "expected 2 arguments, got 1"},
      {"resize 0 844", "whole numbers of pixels from 1 to 16384"},
      {"resize 390 tall", "WIDTH and HEIGHT"},
      {"resize 390.5 844", "WIDTH and HEIGHT"},
      {"resize 20000 844", "WIDTH and HEIGHT"},
  };
  for (const Case& c : cases) {
    const std::string error = Fails(c.line);
    EXPECT_NE(error.find(c.errorHas), std::string::npos)
        << c.line << " -> " << error << " (wanted: " << c.errorHas << ")";
  }
  // The first click still counts as 1, so none of the refused lines clicked the button or left the
  // pointer down.
  Passes("tap-on DemoButton");
  Passes("expect DemoLabel text \"Clicked 1\"");
}

TEST_F(AutomationTest, BlankLinesAndCommentsDoNothing) {
  // Blank lines and comments still get an answer that parses and says ok, so a caller can read one
  // reply per line sent. The unchanged counter shows that they run no frames.
  const uint64_t frame = scene.GetClock().Frame();
  Passes("");
  Passes("   ");
  Passes("# tap-on DemoButton");
  EXPECT_EQ(scene.GetClock().Frame(), frame);
  Passes("expect DemoLabel text \"Not clicked yet\"");
}

TEST_F(AutomationTest, WaitsAndFramesAdvanceWholeSixtiethFrames) {
  uint64_t frame = scene.GetClock().Frame();
  const double time = scene.GetClock().GameTime();
  // At sixty frames a second, 0.5 s is 30 frames, and game time moves by the same half second.
  Passes("wait 0.5");
  EXPECT_EQ(scene.GetClock().Frame() - frame, 30u);
  EXPECT_NEAR(scene.GetClock().GameTime() - time, 0.5, 1e-6);
  frame = scene.GetClock().Frame();
  // 0.01 s is 0.6 of a frame and is rounded up to one.
  Passes("wait 0.01");  // less than a frame still runs one
  EXPECT_EQ(scene.GetClock().Frame() - frame, 1u);
  frame = scene.GetClock().Frame();
  Passes("frames 7");
  // A wait of zero is valid and runs nothing, so the total below is the 7 frames of the command
  // before it.
  Passes("wait 0");
  EXPECT_EQ(scene.GetClock().Frame() - frame, 7u);
  // The answer reports the frame counter as it stands after the command's own frames have run.
  json answer = Run("frames 1");
  EXPECT_EQ(answer["frame"].get<uint64_t>(), scene.GetClock().Frame());
}

// Counts the frames on which a key went down.
class KeyWatcher : public Component {
 public:
  int escapes = 0;
  void Update() override {
    if (Input::GetKeyDown("Escape"))
      ++escapes;
  }
};

TEST_F(AutomationTest, KeyReachesComponentsUnderItsSdlName) {
  auto* watcher = scene.CreateObject("Watcher")->AddComponent<KeyWatcher>();
  // The name is matched without regard to case, and the answer gives it back in its standard
  // spelling.
  json answer = Run("key escape");
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_EQ(answer["key"], "Escape");
  // The extra frames would raise the count if the key were reported as newly pressed more than
  // once.
  Passes("frames 2");
  EXPECT_EQ(watcher->escapes, 1);
}

TEST_F(AutomationTest, QuitEndsTheSession) {
  EXPECT_FALSE(automation.QuitRequested());
  // Quitting only sets a flag for the caller to read. The object lives on, and it refuses later
  // commands with an error that mentions the quit.
  json answer = Run("quit");
  EXPECT_TRUE(answer["ok"].get<bool>());
  EXPECT_TRUE(automation.QuitRequested());
  EXPECT_NE(Fails("tap-on DemoButton").find("quit"), std::string::npos);
}

TEST_F(AutomationTest, ScreenshotWritesAPng) {
  const auto file = prefsFolder / "shot.png";
  json answer = Run("screenshot " + file.string());
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  const std::string bytes = ReadBytes(file);
  // A PNG file starts with an 8-byte signature whose second to fourth bytes are the letters PNG.
  // The size is asserted first because substr throws when its start lies past the end.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The whole picture is there: it decodes back at the screen's size.
  SDL_Surface* back = IMG_Load(file.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, host.GetPlatform()->PixelWidth());
  EXPECT_EQ(back->h, host.GetPlatform()->PixelHeight());
  SDL_FreeSurface(back);
}

// A resize goes where a resized window goes: the next frame's pump hands the size to the
// scene, the UI is laid out for it, taps land where things are now drawn and the picture has
// the new size.
TEST_F(AutomationTest, ResizeGivesTheScreenANewSizeTheSceneIsLaidOutFor) {
  // Landscape comes first and portrait last, and the checks after the loop rely on the screen
  // being left at 390 x 844.
  for (const auto& [w, h] : {std::pair{844, 390}, std::pair{390, 844}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    json answer = Run("resize " + std::to_string(w) + " " + std::to_string(h));
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["width"], w);
    EXPECT_EQ(answer["height"], h);
    // No frames command comes between, so the resize must already have brought the scene up to the
    // new size before it answered.
    const json dump = Run("dump");
    EXPECT_EQ(dump["screen"]["width"], w);
    EXPECT_EQ(dump["screen"]["height"], h);
    // This stays a null value unless the button is found, which the is_object check turns into a
    // clear failure before the fields are read.
    json rect;
    for (const json& o : dump["objects"])
      if (o["name"] == "DemoButton")
        rect = o["screenRect"];
    ASSERT_TRUE(rect.is_object());
    // The button stays centred across the screen: its middle is expected at 422 for a width of 844
    // and at 195 for 390.
    EXPECT_NEAR(rect["x"].get<double>() + rect["width"].get<double>() / 2, w / 2.0, 1);
    EXPECT_LE(rect["width"].get<double>(), w);

    const auto file = prefsFolder / "resized.png";
    Passes("screenshot " + file.string());
    // Both rounds write to the same path, so the second size check also shows that the earlier
    // picture was replaced.
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, w);
    EXPECT_EQ(back->h, h);
    SDL_FreeSurface(back);
  }
  Passes("tap-on DemoButton");
  Passes("expect DemoLabel text \"Clicked 1\"");
  // The point (500, 600) has an x that fitted the earlier 844-wide screen but not the present 390,
  // so the limits must follow the latest resize.
  EXPECT_NE(Fails("tap 500 600").find("outside the 390x844 screen"), std::string::npos);
}

TEST_F(AutomationTest, ScreenshotThatCannotBeWrittenWholeFailsWithTheReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  // The two rows fail at different steps: the Linux device can be opened but refuses the data,
  // while the missing folder already prevents opening. Each must pass on the system's own reason.
  const Case cases[] = {
      {"/dev/full", "No space left on device"},  // every write fails, as on a full disk
      {"/no/such/folder/x.png", "No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string error = Fails(std::string("screenshot ") + c.file);
    EXPECT_NE(error.find("could not write"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(AutomationTest, DumpListsObjectsComponentsAndPrefs) {
  // The dump groups prefs by type, so the integer is looked up under "ints" and the string under
  // "texts".
  prefs->SetInt("wins", 3);
  prefs->SetString("last", "memory");
  Passes("tap-on DemoButton");
  json dump = Run("dump");
  ASSERT_TRUE(dump["ok"].get<bool>());
  EXPECT_EQ(dump["prefs"]["ints"]["wins"], 3);
  EXPECT_EQ(dump["prefs"]["texts"]["last"], "memory");

  // These point into the dump's own array, so the dump must stay alive and unchanged while they
  // are in use.
  const json* button = nullptr;
  const json* label = nullptr;
  for (const json& o : dump["objects"]) {
    if (o["path"] == "DemoCanvas/DemoButton")
      button = &o;
    if (o["name"] == "DemoLabel")
      label = &o;
  }
  ASSERT_NE(button, nullptr) << dump.dump();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE((*button)["activeSelf"].get<bool>());
  EXPECT_TRUE((*button)["activeInHierarchy"].get<bool>());
  EXPECT_EQ((*button)["tag"], "Untagged");
  const json& rect = (*button)["screenRect"];
  // A size above zero shows that layout has run for the button and that the rectangle is not just
  // a default.
  EXPECT_GT(rect["width"].get<double>(), 0);
  EXPECT_GT(rect["height"].get<double>(), 0);
  std::vector<std::string> types;
  for (const json& c : (*button)["components"])
    types.push_back(c["type"]);
  EXPECT_NE(std::find(types.begin(), types.end(), "Button"), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), "Image"), types.end());
  // The whole component is searched as text, so this check does not depend on which field holds
  // the label's string.
  bool sawText = false;
  for (const json& c : (*label)["components"])
    if (c["type"] == "Text")
      sawText = c.dump().find("Clicked 1") != std::string::npos;
  EXPECT_TRUE(sawText) << label->dump();

  // The tap's centre lies inside the rectangle the dump reports.
  json tap = Run("tap-on DemoButton");
  // The rectangle comes from the dump taken before this tap, which works because the button does
  // not move between the two. Edges count as inside.
  const double x = tap["x"], y = tap["y"];
  EXPECT_GE(x, rect["x"].get<double>());
  EXPECT_LE(x, rect["x"].get<double>() + rect["width"].get<double>());
  EXPECT_GE(y, rect["y"].get<double>());
  EXPECT_LE(y, rect["y"].get<double>() + rect["height"].get<double>());
}

}  // namespace
}  // namespace tb
