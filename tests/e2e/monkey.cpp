// The monkey player and its invariants.
#include "tests/e2e/monkey.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/random.h"
#include "shell/game_data.h"
#include "tests/e2e/automation_client.h"

namespace tb::e2e {

using nlohmann::json;

// The same list serves two uses: CheckInvariants allows at most one of these to be active at a
// time, and RunMonkey records which of them a run has seen. A layer added here takes part in both.
const std::vector<std::string>& ExclusiveLayers() {
  static const std::vector<std::string> layers = {"MainCanvas", "DifficultyCanvas", "GameCanvas",
                                                  "WinCanvas",  "FailCanvas",       "LockedCanvas"};
  return layers;
}

namespace {

// With 3, dumps and checks follow events 2, 5, 8 and so on; the last event and an app restart
// force one as well.
constexpr int kEventsPerCheck = 3;

// An object that is absent from the dump counts as not shown.
bool Shown(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  return o && o->value("activeInHierarchy", false);
}

// Sum of every game's stored counters; -1 when an entry is not readable counters.
int CounterSum(const json& texts) {
  int sum = 0;
  // A game without an entry adds nothing, while one unreadable entry makes the whole result -1.
  // Real sums are expected to be zero or more, so callers can test the sign.
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    const std::string key = GameData::GameTypeName(static_cast<GameType>(i));
    if (!texts.contains(key))
      continue;
    // The false argument turns off parse exceptions: bad text yields a discarded value, which
    // fails the is_object test below.
    const json counts = json::parse(texts[key].get<std::string>(), nullptr, false);
    if (!counts.is_object())
      return -1;
    for (const char* field : {"relaxCount", "hardCount", "impossibleCount"})
      sum += counts.value(field, 0);
  }
  return sum;
}

// Somewhere a finger could go: the centre of an active button, toggle or world object.
struct Spot {
  double x, y;
};

// Hidden objects are skipped. One with a screenRect must carry a Button or Toggle, while one with
// just a screen point needs at least one component.
std::vector<Spot> TouchableSpots(const json& dump) {
  std::vector<Spot> spots;
  const double w = dump["screen"]["width"].get<double>(),
               h = dump["screen"]["height"].get<double>();
  for (const json& o : dump["objects"]) {
    if (!o.value("activeInHierarchy", false))
      continue;
    double x = 0, y = 0;
    if (o.contains("screenRect")) {
      const bool control = FindComponent(o, "Button") || FindComponent(o, "Toggle");
      if (!control)
        continue;
      std::tie(x, y) = ScreenCentre(o);
    } else if (o.contains("screen") && !o["components"].empty()) {
      x = o["screen"]["x"].get<double>();
      y = o["screen"]["y"].get<double>();
    } else {
      continue;
    }
    // The far edges are excluded, so on a screen 1080 wide x = 1080 is dropped. Point then cuts
    // off the fraction, which keeps 1079.6 on the screen as 1079.
    if (x >= 0 && y >= 0 && x < w && y < h)
      spots.push_back({x, y});
  }
  return spots;
}

std::string Point(double x, double y) {
  std::ostringstream s;
  s << static_cast<int>(x) << " " << static_cast<int>(y);
  return s.str();
}

}  // namespace

// The part of playCount that the stored counters do not explain: a count of 5 with 3 wins stored
// gives 2. A recorded win should raise both numbers by one, so the difference has to stay constant
// through a run.
int PlayCountSlack(const json& prefs) {
  const int sum = CounterSum(prefs["texts"]);
  return prefs["ints"].value("playCount", 0) - sum;
}

// Returns an empty string when everything holds, otherwise a description of the first broken rule.
// The ok test comes first because the later steps index straight into the dump's fields.
std::string CheckInvariants(const json& dump, const std::filesystem::path& prefsDir, int slack) {
  if (!dump.value("ok", false))
    return "the app did not answer a dump: " + dump.dump();
  std::vector<std::string> shown;
  for (const std::string& layer : ExclusiveLayers())
    if (Shown(dump, layer))
      shown.push_back(layer);
  if (shown.size() > 1) {
    std::string list;
    for (const std::string& s : shown)
      list += " " + s;
    return "more than one screen shown at once:" + list;
  }
  const json& prefs = dump["prefs"];
  // This must precede the slack comparison: the -1 for an unreadable entry would otherwise enter
  // the subtraction and show up as a misleading play count mismatch.
  if (CounterSum(prefs["texts"]) < 0)
    return "a stored counters entry is not readable: " + prefs["texts"].dump();
  const int nowSlack = PlayCountSlack(prefs);
  if (nowSlack != slack)
    return "play count " + std::to_string(prefs["ints"].value("playCount", 0)) +
           " no longer matches the counters (" + std::to_string(CounterSum(prefs["texts"])) +
           " wins stored, " + std::to_string(slack) + " more in the starting file)";
  // What the app holds has reached the disk whole (every change is written at its frame's end).
  std::ifstream in(prefsDir / "prefs.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. A file that cannot be opened gives empty text, which the parse below rejects.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const json file = json::parse(text, nullptr, false);
  if (!file.is_object())
    return "the saved file does not parse: " + text.substr(0, 200);
  if (file["ints"] != prefs["ints"] || file["texts"] != prefs["texts"])
    return "the saved file differs from the app's preferences: " + file.dump() + " vs " +
           prefs.dump();
  return {};
}

MonkeyReport RunMonkey(const MonkeyRun& run) {
  MonkeyReport report;
  const int appSeed = static_cast<int>(run.seed % 100000);
  auto app = std::make_unique<AutomationClient>(run.prefsDir, appSeed);
  if (!app->Running()) {
    report.failure = "the app did not start";
    return report;
  }
  Random rng(run.seed);
  std::deque<std::string> recent;  // the last commands, for the failure message
  std::set<std::string> seen;
  int longWaits = 0;  // each costs thousands of frames, so a run has at most two
  json dump = app->Send("dump");
  int slack = dump.value("ok", false) ? PlayCountSlack(dump["prefs"]) : 0;
  const int startCount = dump.value("ok", false) ? dump["prefs"]["ints"].value("playCount", 0) : 0;

  auto send = [&](const std::string& command) {
    recent.push_back(command);
    if (recent.size() > 25)
      recent.pop_front();
    const json answer = app->Send(command);
    if (!answer.contains("ok")) {
      report.failure = "no proper answer to " + command + ": " + answer.dump();
    } else if (!answer["ok"].get<bool>()) {
      report.failure = "the app refused or died at " + command + ": " + answer.dump();
    } else if (answer.value("quit", false)) {
      // The back key on the menu leaves the app, as on a phone: start it again on the same
      // file, which must bring everything back.
      const int code = app->Quit();
      if (code != 0) {
        report.failure = "the app exited with code " + std::to_string(code) + " at " + command;
        return;
      }
      app = std::make_unique<AutomationClient>(run.prefsDir, appSeed);
      ++report.restarts;
      recent.push_back("(restarted)");
    }
  };

  for (int event = 0; event < run.events && report.failure.empty(); ++event) {
    const double w = dump["screen"]["width"].get<double>();
    const double h = dump["screen"]["height"].get<double>();
    const std::vector<Spot> spots = TouchableSpots(dump);
    auto somewhere = [&]() -> Spot {
      if (!spots.empty() && rng.Range(0, 4) != 0)
        return spots[static_cast<size_t>(rng.Range(0, static_cast<int>(spots.size())))];
      return {rng.Value() * w, rng.Value() * h};
    };
    const int roll = rng.Range(0, 100);
    if (roll < 55) {
      const Spot s = somewhere();
      send("tap " + Point(s.x, s.y));
    } else if (roll < 75) {
      // A drag with a few steps, sometimes held still for a moment (the labyrinth's controls).
      const Spot from = somewhere(), to = somewhere();
      send("press " + Point(from.x, from.y));
      const int steps = rng.Range(1, 8);
      for (int i = 1; i <= steps && report.failure.empty(); ++i) {
        const double t = static_cast<double>(i) / steps;
        send("move " + Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
      }
      if (rng.Range(0, 3) == 0)
        send("frames " + std::to_string(rng.Range(5, 90)));
      send("release " + Point(to.x, to.y));
    } else if (roll < 82) {
      send("key Escape");
    } else if (roll < 98 || longWaits >= 2 || !Shown(dump, "GameCanvas")) {
      send("wait " + std::to_string(rng.Range(1, 25) / 10.0));
    } else {
      // Now and then long enough for a game's countdown to run out.
      ++longWaits;
      send("wait " + std::to_string(rng.Range(30, 95)));
    }
    if (!report.failure.empty())
      break;
    // A dump costs more than the events between them: check every few events and at the end;
    // the spots to touch come from the latest one.
    if (event % kEventsPerCheck != kEventsPerCheck - 1 && event != run.events - 1 &&
        recent.back() != "(restarted)")
      continue;
    dump = app->Send("dump");
    for (const std::string& layer : ExclusiveLayers())
      if (Shown(dump, layer))
        seen.insert(layer);
    // The settings' reset forgets the play count and every counter: the starting file's extra
    // wins went with them.
    if (dump.value("ok", false) && !dump["prefs"]["ints"].contains("playCount") &&
        CounterSum(dump["prefs"]["texts"]) == 0)
      slack = 0;
    const std::string broken = CheckInvariants(dump, run.prefsDir, slack);
    if (!broken.empty())
      report.failure = "after event " + std::to_string(event) + ": " + broken;
  }
  if (report.failure.empty())
    report.eventsDone = run.events;
  if (dump.value("ok", false))
    report.wins = dump["prefs"]["ints"].value("playCount", 0) - startCount;
  report.screensSeen.assign(seen.begin(), seen.end());
  if (!report.failure.empty()) {
    std::string tail;
    for (const std::string& c : recent)
      tail += "\n    " + c;
    report.failure +=
        "\n  last commands:" + tail + "\n  replay: TB_MONKEY_SEEDS=" + std::to_string(run.seed) +
        " TB_MONKEY_EVENTS=" + std::to_string(run.events) + " tools/scripts/monkey.sh";
  } else if (app->Quit() != 0) {
    report.failure = "the app did not exit cleanly after the run";
  }
  return report;
}

}  // namespace tb::e2e
