// The rotator's wheels: after the two hand-made ones, each level gets three set-ups (Relax, Hard,
// Impossible) with more lamps and fewer helpful buttons as the levels go on. A candidate is read
// back through the game's loader and graded with the level checker's search over every start;
// it is kept when each set-up's worst start lands in its level's window of fewest turns and the
// level is no easier than the one before it.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/rotator/rotator_grade.h"
#include "content/rotator/rotator_wheels.h"
#include "engine/core/data_asset.h"
#include "engine/core/random.h"
#include "tools/level_gen_b/level_gen.h"

namespace tb::levelgen {
namespace {

constexpr int kHandMade = 2;
const char* const kKept[] = {"01_lamps.json", "02_odd_lamps.json"};
const char* const kKeptTemplates[] = {"RotatorGame", "RotatorGameOdd"};

struct SetupPlan {
  const char* name;
  const char* difficulty;
  int items;
  int target;  // the worst start's fewest turns wanted
};

struct Candidate {
  std::vector<bool> start;
  std::vector<int> buttons;
};

Candidate RandomSetup(const SetupPlan& plan, bool relax, Random& rng) {
  Candidate c;
  const int n = plan.items;
  c.start.assign(static_cast<size_t>(n), true);
  if (relax) {
    // A Relax wheel starts as authored: a few lamps off, never all.
    const int off = rng.Range(2, n - 1);
    for (int k = 0; k < off; ++k)
      c.start[static_cast<size_t>(rng.Range(0, n))] = false;
  } else if (rng.Range(0, 3) == 0) {
    // Now and then one lamp off besides the scramble.
    c.start[static_cast<size_t>(rng.Range(1, n))] = false;
  }
  // Four or five buttons, at least two step counts each way; mirrored pairs read as one step
  // either way.
  const bool mirrored = rng.Range(0, 2) == 0;
  const int buttons = mirrored ? 4 : rng.Range(4, 6);
  std::set<int> forward, back;
  while (static_cast<int>(forward.size() + back.size()) < buttons || forward.size() < 2 ||
         back.size() < 2) {
    const int s = rng.Range(1, n);
    if (mirrored) {
      forward.insert(s);
      back.insert(-s);
    } else if (rng.Range(0, 2) == 0 || back.size() >= 3) {
      forward.insert(s);
    } else {
      back.insert(-s);
    }
    if (static_cast<int>(forward.size() + back.size()) > 5) {
      forward.clear();
      back.clear();
    }
  }
  std::set<int> steps(forward.begin(), forward.end());
  steps.insert(back.begin(), back.end());
  c.buttons.assign(steps.rbegin(), steps.rend());  // left to right: largest forward first
  return c;
}

std::string SetupText(const SetupPlan& plan, const Candidate& c) {
  std::string start, buttons;
  for (bool on : c.start)
    start += std::string(start.empty() ? "" : ", ") + (on ? "1" : "0");
  for (int b : c.buttons)
    buttons += (buttons.empty() ? "" : ", ") + std::to_string(b);
  return std::string("    {\"name\": \"") + plan.name + "\", \"difficulty\": \"" + plan.difficulty +
         "\", \"degree\": " + Number(360.0 / plan.items, 6) + ",\n     \"start\": [" + start +
         "], \"buttons\": [" + buttons + "]}";
}

std::string LevelText(const std::string& templateName, const std::vector<std::string>& setups) {
  std::string text =
      "{\n  \"template\": \"" + templateName + "\",\n  \"rotateSpeed\": 240,\n  \"setups\": [\n";
  for (size_t i = 0; i < setups.size(); ++i)
    text += setups[i] + (i + 1 < setups.size() ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

// The fewest turns a set-up's worst start needs, or -1 when the game's loader or the search
// refuses it. The loader wants a set-up for every difficulty: the two others are fillers it takes.
int GradeAny(const SetupPlan& plan, const Candidate& c) {
  const Candidate relaxFiller{{0, 1, 1, 1, 1, 1}, {1, -1}};
  const Candidate litFiller{{1, 1, 1, 1, 1, 1}, {1, -1}};
  std::string text =
      "{\"template\": \"T\", \"rotateSpeed\": 240, \"setups\": [" + SetupText(plan, c);
  for (const char* d : {"Relax", "Hard", "Impossible"})
    if (plan.difficulty != std::string(d))
      text += ",\n" + SetupText({d, d, 6, 0}, d == std::string("Relax") ? relaxFiller : litFiller);
  text += "]}";
  RotatorWheelsData data;
  std::string error;
  if (!TryLoad([&] { data = ReadRotatorWheels(AssetReader::FromText(text, "candidate")); }, &error))
    return -1;
  const RotatorGrade grade = GradeRotatorSetup(data.setups.front());
  return grade.solvable ? grade.worst : -1;
}

}  // namespace

GeneratedLevels GenerateRotator(uint64_t seed, int levels) {
  GeneratedLevels out;
  out.folder = "content/rotator/wheels";
  out.catalogue = "content/catalogue/pattern_wheel.json";
  for (int i = 0; i < kHandMade; ++i) {
    out.kept.push_back(kKept[i]);
    out.templates.push_back(kKeptTemplates[i]);
  }
  Random rng(seed);
  std::set<std::string> seen;
  int previousSum = 21;  // the second hand-made wheel's: 6 + 6 + 9 turns
  for (int level = kHandMade + 1; level <= std::min(levels, kLevelCount); ++level) {
    const double t =
        static_cast<double>(level - kHandMade - 1) / (kLevelCount - kHandMade - 1);  // 0 .. 1
    const SetupPlan plans[] = {
        {"RelaxWheel", "Relax", 6 + static_cast<int>(t * 4.99), 5 + static_cast<int>(t * 4.99)},
        {"HardWheel", "Hard", 8 + static_cast<int>(t * 3.99), 7 + static_cast<int>(t * 4.99)},
        {"ImpossibleWheel", "Impossible", 9 + static_cast<int>(t * 3.99),
         9 + static_cast<int>(t * 5.99)},
    };
    const std::string templateName = "RotatorGame" + std::to_string(level);
    std::vector<std::string> setups;
    int sum = 0;
    // Each set-up in turn until one lands in its window; the level's sum then must not fall.
    for (int attempt = 0;; ++attempt) {
      setups.clear();
      sum = 0;
      for (const SetupPlan& plan : plans) {
        for (int tries = 0;; ++tries) {
          // A window the wheel's size makes rare widens a turn at a time.
          const int slack = tries / 200 + (attempt < 40 ? 0 : 1);
          const Candidate c = RandomSetup(plan, plan.difficulty == std::string("Relax"), rng);
          const int worst = GradeAny(plan, c);
          if (worst >= plan.target - slack && worst <= plan.target + 1 + slack) {
            setups.push_back(SetupText(plan, c));
            sum += worst;
            break;
          }
        }
      }
      const std::string key = setups[0] + setups[1] + setups[2];
      if (sum >= previousSum && sum <= previousSum + 3 && !seen.count(key)) {
        seen.insert(key);
        break;
      }
    }
    previousSum = sum;
    out.templates.push_back(templateName);
    out.files[FilePrefix(level) + "wheel.json"] = LevelText(templateName, setups);
  }
  return out;
}

}  // namespace tb::levelgen
