// GameData: template rotation, win counters and their saved record.
#include "shell/game_data.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "shell/shell_prefs.h"

namespace tb {

namespace {
constexpr const char* kTypeNames[GameData::kGameTypeCount] = {
    "Wheel",   "Memory",    "LockPick",     "RoadRepair", "Decrypter", "Labyrinth",
    "Boolean", "VisitOnce", "PatternWheel", "Slider",     "Demo"};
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
  return 0;
}

std::string GameData::GetTemplateName() {
  if (name.empty())
    return {};  // the catalogue loader never lets this through
  ++currentIndex;
  if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(name.size()))
    currentIndex = 0;
  return name[static_cast<size_t>(currentIndex)];
}

void GameData::SetDifCount(DifficultyType difficultyType) {
  switch (difficultyType) {
    case DifficultyType::Relax:
      ++difficultyCounts.relaxCount;
      break;
    case DifficultyType::Hard:
      ++difficultyCounts.hardCount;
      break;
    case DifficultyType::Impossible:
      ++difficultyCounts.impossibleCount;
      break;
  }
}

bool GameData::HasWon() const {
  return difficultyCounts.relaxCount > 0 || difficultyCounts.hardCount > 0 ||
         difficultyCounts.impossibleCount > 0;
}

void GameData::Save() const {
  if (Prefs* store = ShellPrefs())
    SaveTo(*store);
}

void GameData::Load() {
  if (Prefs* store = ShellPrefs())
    LoadFrom(*store);
}

void GameData::SaveTo(Prefs& store) const {
  store.SetString(Key(), Json::ToJson(difficultyCounts));
}

void GameData::LoadFrom(const Prefs& store) {
  const std::string key = Key();
  if (!store.HasKey(key))
    return;
  std::string error;
  // An unreadable entry leaves the counters as they are; the next save rewrites it.
  if (!Json::FromJsonOverwrite(store.GetString(key), difficultyCounts, &error)) {
    Log::Info("saved counters under \"" + key + "\" not readable (" + error + "), kept");
  }
}

const char* GameData::GameTypeName(GameType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kGameTypeCount ? kTypeNames[i] : "";
}

bool GameData::ParseGameType(const std::string& text, GameType* out) {
  for (int i = 0; i < kGameTypeCount; ++i) {
    if (text == kTypeNames[i]) {
      *out = static_cast<GameType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace tb
