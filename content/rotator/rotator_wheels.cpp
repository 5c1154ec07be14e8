// Reading and checking the rotator's wheels.
#include "content/rotator/rotator_wheels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>

#include "engine/core/assets.h"

namespace tb {

namespace {

// Turns the rotator's asset files into checked RotatorWheelsData, failing at the first value that
// breaks a rule. LoadRotatorWheels has each file of a folder read by ReadRotatorWheels, which
// passes every set-up to ReadSetup. Checks sit at the level that can see the conflict: values
// within a set-up, then names and difficulties across a file, then template names across the
// folder.
constexpr float kMaxSpeed = 1440;  // four turns a second: faster reads as a jump

DifficultyType ReadDifficulty(const AssetReader& setup) {
  const std::string name = setup.String("difficulty");
  for (DifficultyType d : kDifficulties)
    if (name == DifficultyName(d))
      return d;
  std::string names;  // "Relax", "Hard" or "Impossible"
  for (DifficultyType d : kDifficulties)
    names += std::string(names.empty()           ? ""
                         : d == kDifficulties[2] ? " or "
                                                 : ", ") +
             "\"" + DifficultyName(d) + "\"";
  setup.Fail("field \"difficulty\" must be " + names + ", not \"" + name + "\"");
}

RotatorSetupData ReadSetup(const AssetReader& item) {
  item.ExpectObject();
  item.AllowOnly({"name", "difficulty", "degree", "start", "buttons"});
  RotatorSetupData s;
  s.name = item.String("name");
  if (s.name.empty())
    item.Fail("field \"name\" is empty");
  s.difficulty = ReadDifficulty(item);
  for (int v : item.Ints("start")) {
    if (v != 0 && v != 1)
      item.Fail("field \"start\" holds 1 (on) or 0 (off) for each item, not " + std::to_string(v));
    s.start.push_back(v == 1);
  }
  const int n = s.ItemCount();
  if (n < RotatorWheelsData::kMinItems || n > RotatorWheelsData::kMaxItems)
    item.Fail("field \"start\" must list from " + std::to_string(RotatorWheelsData::kMinItems) +
              " to " + std::to_string(RotatorWheelsData::kMaxItems) + " items, not " +
              std::to_string(n));
  s.degree = item.Float("degree");
  // Items a step apart all round the wheel, so a full turn of steps brings each one back.
  if (std::fabs(std::fabs(s.degree) * static_cast<float>(n) - 360) > 0.01f)
    item.Fail("field \"degree\" must be 360 / " + std::to_string(n) +
              " (either sign) so the items go once round the wheel");
  s.buttons = item.Ints("buttons");
  if (s.buttons.size() < RotatorWheelsData::kMinButtons ||
      s.buttons.size() > RotatorWheelsData::kMaxButtons)
    item.Fail("field \"buttons\" needs from " + std::to_string(RotatorWheelsData::kMinButtons) +
              " to " + std::to_string(RotatorWheelsData::kMaxButtons) + " step counts");
  std::set<int> seen;
  for (int b : s.buttons) {
    if (std::abs(b) > n)
      item.Fail("field \"buttons\": a step count of " + std::to_string(b) +
                " is more than a full turn of " + std::to_string(n) + " items");
    if (!seen.insert(b).second)
      item.Fail("field \"buttons\": the step count " + std::to_string(b) + " is listed twice");
  }
  // Turns only ever move the pinger by multiples of the steps' common divisor with the item
  // count, so with a divisor above 1 some items never come round to be switched.
  int divisor = n;
  for (int b : s.buttons)
    divisor = std::gcd(divisor, std::abs(b));
  if (divisor > 1) {
    // At Relax the authored states play: a lamp that never comes round must already be on. The
    // other difficulties scramble any lamp but item 0, so every one must come round.
    for (int i = 1; i < n; ++i)
      if (i % divisor != 0 &&
          (s.difficulty != DifficultyType::Relax || !s.start[static_cast<size_t>(i)]))
        item.Fail("field \"buttons\": with steps that are all multiples of " +
                  std::to_string(divisor) + " on a wheel of " + std::to_string(n) +
                  " items, item " + std::to_string(i) + " never comes round to the pinger" +
                  (s.difficulty == DifficultyType::Relax ? " and starts off" : ""));
  }
  // The authored start is what Relax plays: all on leaves nothing to do.
  if (s.difficulty == DifficultyType::Relax &&
      std::find(s.start.begin(), s.start.end(), false) == s.start.end())
    item.Fail("field \"start\": every item is on already, so a Relax run starts solved");
  return s;
}

}  // namespace

RotatorWheelsData ReadRotatorWheels(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"template", "rotateSpeed", "setups"});
  RotatorWheelsData data;
  data.source = reader.Source();
  data.templateName = reader.String("template");
  if (data.templateName.empty())
    reader.Fail("field \"template\" is empty");
  data.rotateSpeed = reader.Float("rotateSpeed");
  if (!(data.rotateSpeed > 0) || data.rotateSpeed > kMaxSpeed)
    reader.Fail("field \"rotateSpeed\" must be above 0 and at most " +
                std::to_string(static_cast<int>(kMaxSpeed)) + " degrees a second");
  std::set<std::string> names;
  std::set<DifficultyType> difficulties;
  for (const AssetReader& item : reader.Items("setups")) {
    RotatorSetupData s = ReadSetup(item);
    if (!names.insert(s.name).second)
      item.Fail("the name \"" + s.name + "\" is used twice");
    // Two set-ups of one difficulty would both be shown, one wheel over the other.
    if (!difficulties.insert(s.difficulty).second)
      item.Fail("a second set-up for " + std::string(DifficultyName(s.difficulty)));
    data.setups.push_back(std::move(s));
  }
  for (DifficultyType d : kDifficulties)
    if (!difficulties.count(d))
      reader.Fail("field \"setups\" has no set-up for " + std::string(DifficultyName(d)));
  return data;
}

kit::LevelFolder<RotatorWheelsData> ReadRotatorWheelsFolder(const std::filesystem::path& folder) {
  return kit::ReadLevelFolder<RotatorWheelsData>(
      folder, {ReadRotatorWheels,
               "holds no wheel",
               {{"template", [](const RotatorWheelsData& l) { return l.templateName; },
                 "is used by another file too"}}});
}

std::vector<RotatorWheelsData> LoadRotatorWheels(const std::filesystem::path& folder) {
  return ReadRotatorWheelsFolder(folder).All();
}

std::filesystem::path RotatorWheelsFolder() {
  return ContentPath("rotator/wheels");
}

}  // namespace tb
