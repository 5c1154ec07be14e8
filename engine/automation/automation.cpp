// Automation commands: parsing, checking arguments and driving frames through the app host.
#include "engine/automation/automation.h"

#include <SDL_keyboard.h>

#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>

#include "engine/audio/audio_device.h"
#include "engine/automation/command_words.h"
#include "engine/automation/expectation.h"
#include "engine/automation/object_screen.h"
#include "engine/automation/scene_dump.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/app_host.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_system.h"

namespace tb {

namespace {

// One row per command. The name is matched exactly, and both argument bounds are inclusive and
// leave out the command word: "tap 10 20" splits into three words and counts as two arguments. The
// count error quotes only minArgs, which is exact as long as both bounds are equal, as they are in
// every row.
struct Usage {
  const char* name;
  size_t minArgs, maxArgs;
  const char* usage;
};

// Every command with its argument count; the usage text goes into argument errors.
constexpr Usage kCommands[] = {
    {"tap", 2, 2, "tap X Y"},
    {"press", 2, 2, "press X Y"},
    {"move", 2, 2, "move X Y"},
    {"release", 2, 2, "release X Y"},
    {"tap-on", 1, 1, "tap-on NAME"},
    {"key", 1, 1, "key NAME"},
    {"wait", 1, 1, "wait SECONDS"},
    {"frames", 1, 1, "frames N"},
    {"screenshot", 1, 1, "screenshot FILE"},
    {"dump", 0, 0, "dump"},
    {"expect", 3, 3, "expect NAME PROPERTY VALUE"},
    {"background", 1, 1, "background on|off"},
    {"resize", 2, 2, "resize WIDTH HEIGHT"},
    {"quit", 0, 0, "quit"},
};

// Built from the table, so a new row appears in the unknown-command error by itself. The row also
// needs its own branch in Dispatch: a name that no branch there handles falls through and answers
// ok without doing anything.
std::string CommandList() {
  std::string list;
  for (const Usage& u : kCommands) {
    if (!list.empty())
      list += ", ";
    list += u.name;
  }
  return list;
}

// The carriage return in the set lets a blank line from a file with Windows line ends count as
// blank too.
bool IsSkippable(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r\n");
  return first == std::string::npos || line[first] == '#';
}

std::string Dump(const nlohmann::ordered_json& j) {
  return json_detail::Dump(j);
}

}  // namespace

Automation::Automation(Scene& scene, AppHost& host) : scene_(scene), host_(host) {}

// Two sources end a session: the quit command sets quit_, and the game can ask through the scene.
bool Automation::QuitRequested() const {
  return quit_ || scene_.QuitRequested();
}

// Turns one command line into one JSON reply. Handlers fill `answer` as they go and may fail
// halfway, so a failure is reported in a fresh object and the half-filled fields are dropped,
// apart from the two copied below.
std::string Automation::Execute(const std::string& line) {
  Json answer = Json::object();
  answer["ok"] = true;
  if (IsSkippable(line))
    return Dump(answer);
  std::string error;
  bool ok = false;
  try {
    std::vector<std::string> words;
    // Dispatch runs only when the split succeeded; otherwise `error` holds the splitter's message.
    ok = SplitCommandWords(line, words, &error) && Dispatch(words, answer, error);
  } catch (const std::exception& e) {
    // Commands run game code; whatever it throws is reported, the session goes on.
    error = std::string("internal error: ") + e.what();
    ok = false;
  }
  if (!ok) {
    Json failed = Json::object();
    failed["ok"] = false;
    failed["error"] = error;
    // A tap that would have done nothing says why and on what, for a script to wait on.
    if (answer.contains("ignored")) {
      failed["ignored"] = answer["ignored"];
      failed["object"] = answer["object"];
    }
    return Dump(failed);
  }
  return Dump(answer);
}

// Reads the first word straight away, so `words` must not be empty; Execute answers blank and
// comment lines before it gets here. The name and argument count are checked before any handler
// runs, which is why handlers index `words` without checking its size.
bool Automation::Dispatch(const std::vector<std::string>& words, Json& answer, std::string& error) {
  const std::string& name = words.front();
  const Usage* usage = nullptr;
  for (const Usage& u : kCommands)
    if (name == u.name)
      usage = &u;
  if (!usage) {
    error = "unknown command \"" + name + "\" (commands: " + CommandList() + ")";
    return false;
  }
  const size_t args = words.size() - 1;
  if (args < usage->minArgs || args > usage->maxArgs) {
    error = name + ": expected " + std::to_string(usage->minArgs) + " argument" +
            (usage->minArgs == 1 ? "" : "s") + ", got " + std::to_string(args) +
            " (usage: " + usage->usage + ")";
    return false;
  }
  // RunStream and RunScript stop reading after a quit, so this answers callers that go on using
  // Execute directly.
  if (quit_) {
    error = name + ": the session has quit";
    return false;
  }

  bool ok = true;
  if (name == "tap" || name == "press" || name == "move" || name == "release") {
    ok = PointerCommand(words, answer, error);
  } else if (name == "tap-on") {
    ok = TapOn(words[1], answer, error);
  } else if (name == "key") {
    ok = Key(words[1], answer, error);
  } else if (name == "wait") {
    ok = Wait(words[1], error);
  } else if (name == "frames") {
    ok = Frames(words[1], error);
  } else if (name == "screenshot") {
    ok = Screenshot(words[1], answer, error);
  } else if (name == "background") {
    ok = Background(words[1], answer, error);
  } else if (name == "resize") {
    ok = Resize(words[1], words[2], answer, error);
  } else if (name == "dump") {
    // The dump's top-level keys are merged into the reply beside "ok", so a dump key with that
    // name would overwrite it. This branch returns early, without the "frame" field added below.
    Json dump = DumpScene(scene_);
    for (auto& [key, value] : dump.items())
      answer[key] = std::move(value);
    return true;
  } else if (name == "expect") {
    std::string message;
    if (!CheckExpectation(scene_, words[1], words[2], words[3], message)) {
      error = "expect " + message;
      return false;
    }
  } else if (name == "quit") {
    quit_ = true;
    answer["quit"] = true;
    return true;
  }
  if (!ok) {
    // Handlers word their errors without the command name, and it is put in front here: "N must
    // be..." becomes "frames: N must be...". An error that already starts with the name is left
    // alone.
    if (error.rfind(name, 0) != 0)
      error = name + ": " + error;
    return false;
  }
  // Read after the handler has stepped, so this is the frame the command ended on.
  answer["frame"] = scene_.GetClock().Frame();
  if (scene_.QuitRequested())
    answer["quit"] = true;
  return true;
}

// Each frame advances the game by the same fixed time, however long it really takes. The loop ends
// early when the game asks to quit, so fewer frames than requested may run.
void Automation::Step(int frames) {
  for (int i = 0; i < frames && !scene_.QuitRequested(); ++i)
    host_.StepFrame(kFrameSeconds, false);  // drawn only when a screenshot asks
}

bool Automation::ReadScreenPoint(const std::string& x, const std::string& y, Vec2& out,
                                 std::string& error) {
  double px, py;
  // The second word is parsed only if the first was valid, and both are set before the range check
  // reads them.
  if (!ParseNumberWord(x, px) || !ParseNumberWord(y, py)) {
    error = "X and Y must be numbers (screen pixels, origin bottom left), got " + QuotedText(x) +
            " " + QuotedText(y);
    return false;
  }
  const int w = scene_.GetInput().ScreenWidth(), h = scene_.GetInput().ScreenHeight();
  // The far edges are included: on an 800x600 screen the point (800, 600) is accepted and (801,
  // 600) is not.
  if (px < 0 || py < 0 || px > w || py > h) {
    error = "point (" + x + ", " + y + ") is outside the " + std::to_string(w) + "x" +
            std::to_string(h) + " screen";
    return false;
  }
  out = {static_cast<float>(px), static_cast<float>(py)};
  return true;
}

bool Automation::PointerCommand(const std::vector<std::string>& words, Json& answer,
                                std::string& error) {
  Vec2 p;
  if (!ReadScreenPoint(words[1], words[2], p, error))
    return false;
  InputState& input = scene_.GetInput();
  const std::string& name = words[0];
  if (name == "tap") {
    // Press and release go into separate frames, so the game sees the pointer held for one frame.
    // The shared Step below delivers the release, which makes a tap two frames long and the other
    // pointer commands one.
    input.QueuePointerDown(p);
    Step();
    input.QueuePointerUp(p);
  } else if (name == "press") {
    input.QueuePointerDown(p);
  } else if (name == "move") {
    input.QueuePointerMove(p);
  } else {
    input.QueuePointerUp(p);
  }
  Step();
  answer["x"] = json_detail::FloatForText(p.x);
  answer["y"] = json_detail::FloatForText(p.y);
  return true;
}

bool Automation::TapOn(const std::string& name, Json& answer, std::string& error) {
  // The first search takes active objects only; the second, without that limit, runs just to tell
  // an inactive object from a missing one in the error.
  SceneObject* object = scene_.Find(name, true);
  if (!object) {
    if (SceneObject* inactive = scene_.Find(name))
      error = QuotedText(inactive->Path()) + " is inactive";
    else
      error = "no object named " + QuotedText(name);
    return false;
  }
  Vec2 p;
  std::string why;
  if (!ObjectScreenPoint(*object, p, &why)) {
    error = "cannot place " + QuotedText(object->Path()) + " on screen: " + why;
    return false;
  }
  const int w = scene_.GetInput().ScreenWidth(), h = scene_.GetInput().ScreenHeight();
  // Written as a negated "inside" test so that a NaN coordinate, for which every comparison is
  // false, is rejected too.
  if (!(p.x >= 0 && p.y >= 0 && p.x <= w && p.y <= h)) {
    error = QuotedText(object->Path()) + " is off screen at (" +
            Dump(json_detail::FloatForText(p.x)) + ", " + Dump(json_detail::FloatForText(p.y)) +
            ")";
    return false;
  }
  // Set before the check below because Execute copies "object" into the failure reply whenever
  // "ignored" is present.
  answer["object"] = object->Path();
  if (!TapWouldBeTaken(*object, name, p, answer, error))
    return false;
  InputState& input = scene_.GetInput();
  input.QueuePointerDown(p);
  Step();
  input.QueuePointerUp(p);
  Step();
  answer["x"] = json_detail::FloatForText(p.x);
  answer["y"] = json_detail::FloatForText(p.y);
  return true;
}

// Predicts whether a tap at `p` would reach the object's control, without queueing input or
// stepping a frame, so a refused tap-on leaves the game where it was and can be repeated after a
// wait. The checks run from the outside in: control disabled, nothing hit, something else in
// front, control not interactable.
bool Automation::TapWouldBeTaken(SceneObject& object, const std::string& name, Vec2 p, Json& answer,
                                 std::string& error) {
  // World objects are read by the games themselves; only UI controls can be asked.
  if (!object.GetComponent<RectTransform>())
    return true;
  const std::string who = QuotedText(object.Path());
  // Always returns false, so each check can return its result directly. The "ignored" key it sets
  // is what Execute looks for to pass the reason on.
  auto ignored = [&](const char* reason, const std::string& why) {
    answer["ignored"] = reason;
    error = who + " would ignore the tap: " + why;
    return false;
  };
  Component* control = UiControlFor(object);
  if (!control) {
    // A control switched off on the object itself takes nothing; a plain picture or label is
    // tapped as asked (a panel that closes on any tap, a game's own piece).
    for (auto& c : object.Components())
      if (ComponentCast<Button>(c.get()) || ComponentCast<Toggle>(c.get()))
        return ignored("disabled", std::string("its ") + c->TypeName() + " is disabled");
    return true;
  }
  const std::vector<UiHit> hits = UiRaycastAll(scene_, p);
  if (hits.empty())
    return ignored("not drawn",
                   "nothing drawn there takes taps (its canvas is hidden, or it has no "
                   "raycast target)");
  // Controls are compared, not objects: a front hit on a different object still passes when it
  // belongs to the same control.
  if (UiControlFor(*hits.front().object) != control)
    return ignored("covered", QuotedText(hits.front().object->Path()) + " lies over it");
  if (!UiControlTakesTaps(*control))
    return ignored("not interactable",
                   std::string("its ") + control->TypeName() +
                       " is not interactable (a guard may still be closed: wait until `expect " +
                       name + " interactable true` passes)");
  return true;
}

bool Automation::Key(const std::string& name, Json& answer, std::string& error) {
  // Names as SDL spells them ("Escape", "Return", "A"); any case is accepted and normalised, so
  // the game sees the same name the window backend gives it.
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) {
    error = "unknown key name " + QuotedText(name) + " (SDL key names, e.g. Escape, Return, Space)";
    return false;
  }
  const std::string canonical = SDL_GetKeyName(code);
  // Only a key down is queued; no key up follows from here.
  scene_.GetInput().QueueKeyDown(canonical);
  Step();
  answer["key"] = canonical;
  return true;
}

bool Automation::Background(const std::string& onOff, Json& answer, std::string& error) {
  if (onOff != "on" && onOff != "off") {
    error = "say on or off, got " + QuotedText(onOff);
    return false;
  }
  // As a desktop window losing the focus: the app stays in sight and shows its paused state.
  host_.SetBackground(onOff == "on");
  // One frame runs after the switch so the game can react. The reply then reads the state back
  // from the host and the audio device instead of repeating the request.
  Step();
  answer["background"] = host_.InBackground();
  answer["audioPaused"] = AudioDevice::Paused();
  return true;
}

bool Automation::Resize(const std::string& width, const std::string& height, Json& answer,
                        std::string& error) {
  int w, h;
  // The order matters: `w` and `h` have no value until both words have parsed, and the range tests
  // come after that.
  if (!ParseIntWord(width, w) || !ParseIntWord(height, h) || w < 1 || h < 1 || w > kMaxScreenSide ||
      h > kMaxScreenSide) {
    error = "WIDTH and HEIGHT must be whole numbers of pixels from 1 to " +
            std::to_string(kMaxScreenSide) + ", got " + QuotedText(width) + " " +
            QuotedText(height);
    return false;
  }
  if (!host_.Resize(w, h, error))
    return false;
  // The frame that takes the new size in, as after a real resize: layouts follow it there.
  Step();
  const InputState& input = scene_.GetInput();
  answer["width"] = input.ScreenWidth();
  answer["height"] = input.ScreenHeight();
  // The host may accept the call and still end up at another size; that counts as a failure, and
  // the message carries the real size because Execute drops the fields set above.
  if (input.ScreenWidth() != w || input.ScreenHeight() != h) {
    error = "asked for " + std::to_string(w) + "x" + std::to_string(h) + ", the screen is " +
            std::to_string(input.ScreenWidth()) + "x" + std::to_string(input.ScreenHeight());
    return false;
  }
  return true;
}

// Waits in game time by running frames, not by sleeping. A part of a frame is rounded up, so at 60
// frames a second 0.01 s is 0.6 frames and runs one, while 0 runs none. The range check comes
// first and bounds the frame count.
bool Automation::Wait(const std::string& seconds, std::string& error) {
  double s;
  if (!ParseNumberWord(seconds, s) || s < 0 || s > kMaxWaitSeconds) {
    error = "SECONDS must be a number from 0 to " + std::to_string(int(kMaxWaitSeconds)) +
            ", got " + QuotedText(seconds);
    return false;
  }
  // Whole frames covering the time; the small slack keeps 0.5 s at 30 frames, not 31.
  Step(static_cast<int>(std::ceil(s / kFrameSeconds - 1e-6)));
  return true;
}

bool Automation::Frames(const std::string& count, std::string& error) {
  int n;
  // The longest wait expressed in frames, so both commands share one ceiling.
  const int limit = static_cast<int>(kMaxWaitSeconds / kFrameSeconds);
  if (!ParseIntWord(count, n) || n < 0 || n > limit) {
    error = "N must be a whole number from 0 to " + std::to_string(limit) + ", got " +
            QuotedText(count);
    return false;
  }
  Step(n);
  return true;
}

bool Automation::Screenshot(const std::string& file, Json& answer, std::string& error) {
  std::string why;
  // Step runs its frames undrawn, so the picture is left entirely to the host, and no frame is
  // stepped here.
  if (!host_.Screenshot(file, &why)) {
    error = "could not write " + QuotedText(file) + ": " + why;
    return false;
  }
  answer["file"] = file;
  return true;
}

// Answers every line, blank and comment lines included, so a driving program can count on one
// reply per line. A failed command does not end the session. Quitting is tested before reading, so
// the loop does not block on input once the session is over.
int Automation::RunStream(std::istream& in, std::ostream& out) {
  std::string line;
  while (!QuitRequested() && std::getline(in, line)) {
    out << Execute(line) << '\n';
    // Without the flush a program waiting for this reply before sending its next line could wait
    // forever.
    out.flush();
  }
  return 0;
}

// Unlike RunStream, stops at the first failing command. Returns 2 when the script cannot be read,
// 1 on a failed command, and 0 when it reaches the end or quits.
int Automation::RunScript(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::ifstream in(file);
  if (!in) {
    err << file.string() << ": cannot read the script\n";
    return 2;
  }
  std::string line;
  int number = 0;
  while (!QuitRequested() && std::getline(in, line)) {
    // Counted before skipping, so the number in an error matches the line in the script file.
    ++number;
    if (IsSkippable(line))
      continue;
    const std::string reply = Execute(line);
    out << reply << '\n';
    // Execute hands back only text, so the reply is parsed again to learn whether it failed. By
    // then the full reply is already in `out`; `err` gets the short form with file and line.
    const Json parsed = Json::parse(reply);
    if (!parsed["ok"].get<bool>()) {
      err << file.string() << ":" << number << ": " << line << ": "
          << parsed["error"].get<std::string>() << '\n';
      return 1;
    }
  }
  out.flush();
  return 0;
}

}  // namespace tb
