// LevelRotation: numbering a game's levels across its templates, and reading its saved place.
#include "shell/level_rotation.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace tb {

void TemplateLevels::Record(Scene& scene, const std::string& templateName, int levels) {
  scene.OwnedSystem<TemplateLevels>().levels_[templateName] = levels;
}

// The lookup never adds a table, so a scene where nothing was recorded is handled here. Counts
// below 1 also read as 1, which keeps every slot at least one level wide.
int TemplateLevels::Of(const Scene& scene, const std::string& templateName) {
  const TemplateLevels* table = scene.FindSystem<TemplateLevels>();
  if (!table)
    return 1;
  const auto it = table->levels_.find(templateName);
  return it == table->levels_.end() || it->second < 1 ? 1 : it->second;
}

LevelRotation::LevelRotation(const GameData& data, const Scene& scene) {
  for (size_t i = 0; i < data.name.size(); ++i) {
    if (!scene.HasTemplate(data.name[i]))
      continue;
    const int levels = TemplateLevels::Of(scene, data.name[i]);
    // `first` is the running total before this template is added, so bands touch without gaps:
    // templates of 3 and 2 levels start at 0 and 3, with a count of 5. `i` still counts skipped
    // names.
    slots_.push_back({i, data.name[i], count_, levels});
    count_ += levels;
  }
}

const LevelRotation::Slot* LevelRotation::SlotOf(int place) const {
  // Half-open bands: with those two slots, place 2 is in the first, 3 in the second, and 5 in
  // none.
  for (const Slot& slot : slots_)
    if (place >= slot.first && place < slot.first + slot.levels)
      return &slot;
  return nullptr;
}

int LevelRotation::NextSlotStart(const Slot& slot) const {
  const int next = slot.first + slot.levels;
  return next < count_ ? next : 0;
}

std::string LevelRotation::Key(GameType type) {
  return std::string(kKeyPrefix) + GameData::GameTypeName(type);
}

int LevelRotation::ReadPlace(const Prefs& store, GameType type, int count) {
  const std::string key = Key(type);
  if (!store.HasKey(key))
    return 0;
  auto firstLevel = [&key](const std::string& why) {
    Log::Info("saved level place under \"" + key + "\": " + why + "; starting at the first level");
    return 0;
  };
  // The key exists but not among the integers, so this must come before GetInt.
  if (store.Ints().count(key) == 0)
    return firstLevel("not a whole number");
  const int place = store.GetInt(key);
  // With a count of 0 every saved place falls back to 0, for which SlotOf gives null.
  if (place < 0 || place >= count)
    return firstLevel(std::to_string(place) + " is outside the game's " + std::to_string(count) +
                      " levels");
  return place;
}

}  // namespace tb
