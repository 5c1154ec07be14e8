// GameData: template rotation, win counters and their saved record.
#include "shell/game_data.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "shell/shell_prefs.h"

namespace tb {

namespace {
// A stored value as the log shows it, cut short: a damaged entry may hold anything.
std::string Shown(const nlohmann::json& value) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw from inside a
  // log line.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}
// A difficulty's names, in the order of DifficultyType's values from 1.
struct DifficultyNames {
  const char* name;      // its button and its name in level files
  const char* countKey;  // its win counter's saved key
};
constexpr DifficultyNames kDifficultyNames[] = {
    {"Relax", "relaxCount"}, {"Hard", "hardCount"}, {"Impossible", "impossibleCount"}};
// Checks only that the lengths agree; the order of the rows has to be kept by hand, since NamesOf
// finds them by position.
static_assert(std::size(kDifficultyNames) == std::size(kDifficulties));

const DifficultyNames* NamesOf(DifficultyType difficulty) {
  // Relax, value 1, lands on row 0. The value 0, held before a difficulty is chosen, gives -1 and
  // so nullptr.
  const int i = static_cast<int>(difficulty) - 1;
  return i >= 0 && i < static_cast<int>(std::size(kDifficultyNames)) ? &kDifficultyNames[i]
                                                                     : nullptr;
}
}  // namespace

const char* DifficultyName(DifficultyType difficulty) {
  const DifficultyNames* names = NamesOf(difficulty);
  return names ? names->name : "";
}

const char* DifficultyCountKey(DifficultyType difficulty) {
  const DifficultyNames* names = NamesOf(difficulty);
  return names ? names->countKey : "";
}

// The pointer leads into this object, so SetDifCount and LoadFrom change the counter through it;
// it is valid only as long as the object is.
int32_t* GameData::DifCounts::Counter(DifficultyType difficulty) {
  switch (difficulty) {
    case DifficultyType::Relax:
      return &relaxCount;
    case DifficultyType::Hard:
      return &hardCount;
    case DifficultyType::Impossible:
      return &impossibleCount;
  }
  return nullptr;
}

float GameData::GetDuration(DifficultyType difficultyType) const {
  switch (difficultyType) {
    case DifficultyType::Relax:
      return relaxDuration;
    case DifficultyType::Hard:
      return hardDuration;
    case DifficultyType::Impossible:
      return impossibleDuration;
  }
  // With no valid difficulty the length is 0, the same value as a game without a countdown.
  return 0;
}

std::string GameData::GetTemplateName() {
  if (name.empty())
    return {};  // the catalogue loader never lets this through
  // Stepping before reading makes the initial -1 yield the first name. With three names, index 2
  // steps to 3, which wraps to 0.
  ++currentIndex;
  if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(name.size()))
    currentIndex = 0;
  return name[static_cast<size_t>(currentIndex)];
}

bool GameData::SetDifCount(DifficultyType difficultyType) {
  int32_t* counter = difficultyCounts.Counter(difficultyType);
  // The null test must come first, as the counter is read right after it. OnWin relies on the
  // false result to leave the play count alone too.
  if (!counter || *counter >= kMaxCount)
    return false;
  ++*counter;
  return true;
}

int64_t GameData::TotalWins() const {
  // Widening the first operand makes both additions run in 64 bits.
  return int64_t{difficultyCounts.relaxCount} + difficultyCounts.hardCount +
         difficultyCounts.impossibleCount;
}

bool GameData::Playable(const Scene& scene) const {
  for (const std::string& n : name)
    if (scene.MayHaveTemplate(n))
      return true;
  return false;
}

bool GameData::HasWon() const {
  return difficultyCounts.relaxCount > 0 || difficultyCounts.hardCount > 0 ||
         difficultyCounts.impossibleCount > 0;
}

void GameData::Save() const {
  if (Prefs* store = ShellPrefs())
    SaveTo(*store);
}

bool GameData::Load() {
  Prefs* store = ShellPrefs();
  return store && LoadFrom(*store);
}

void GameData::SaveTo(Prefs& store) const {
  store.SetString(Key(), Json::ToJson(difficultyCounts));
}

bool GameData::LoadFrom(const Prefs& store) {
  const std::string key = Key();
  // Nothing saved yet is not damage: the counters keep the start values they already hold.
  if (!store.HasKey(key))
    return false;
  auto dropped = [&key](const std::string& what) {
    Log::Info("saved counters under \"" + key + "\": " + what);
  };
  // The key exists but not among the texts, so it was stored as another kind of value and is not
  // parsed.
  if (store.Texts().count(key) == 0) {
    dropped("not a text, dropped");
    return true;
  }
  // The false argument turns parse exceptions off; malformed text comes back as a discarded value,
  // tested next.
  const nlohmann::json parsed = nlohmann::json::parse(store.GetString(key), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    dropped("not a JSON object, dropped");
    return true;
  }
  bool damaged = false;
  auto take = [&](const char* member, int32_t& counter) {
    const auto it = parsed.find(member);
    if (it == parsed.end())
      return;  // left out: the counter keeps its value
    // Numbers written with a fraction, such as 3.0, and quoted ones, such as "3", fail this test
    // as well.
    if (!it->is_number_integer()) {
      dropped(std::string(member) + " is not an integer (" + Shown(*it) + "), dropped");
      damaged = true;
      return;
    }
    // Read wide, so any stored integer is clamped without overflow.
    const int64_t value =
        it->is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX))
            : it->get<int64_t>();
    // A stored -5 becomes 0 and 2000000 becomes 1000000; either one marks the entry as damaged,
    // yet the clamped value is still used.
    const int64_t clamped = std::clamp<int64_t>(value, 0, kMaxCount);
    if (clamped != value) {
      dropped(std::string(member) + " " + Shown(*it) + " is out of range, set to " +
              std::to_string(clamped));
      damaged = true;
    }
    counter = static_cast<int32_t>(clamped);
  };
  // Counter is dereferenced unchecked because kDifficulties holds only values it knows. One bad
  // member does not stop the others from being read.
  for (DifficultyType d : kDifficulties)
    take(DifficultyCountKey(d), *difficultyCounts.Counter(d));
  return damaged;
}

const char* GameData::GameTypeName(GameType type) {
  const GameInfo* game = FindGame(type);
  return game ? game->code : "";
}

const char* GameData::SavedKey(GameType type) {
  const GameInfo* game = FindGame(type);
  return game ? game->savedKey : "";
}

bool GameData::ParseGameType(const std::string& text, GameType* out) {
  for (const GameInfo& game : kGames) {
    // Compares the exact, case-sensitive code name, not the saved key; out is written only on a
    // match.
    if (text == game.code) {
      *out = game.type;
      return true;
    }
  }
  return false;
}

}  // namespace tb
