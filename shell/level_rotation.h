// A game's level rotation: the catalogue's templates in order, each playing a band of the game's
// levels, numbered 1..N across all of them; and the saved place of the game's next start, kept as
// "level.<GameType>" beside the game's record so each start takes the next level across launches.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "shell/game_data.h"

namespace tb {

class Prefs;

// How many levels each template plays, kept by the scene the templates are registered with (the
// content registers one template per band of level files).
class TemplateLevels : public SceneSystem {
 public:
  static void Record(Scene& scene, const std::string& templateName, int levels);
  // What was recorded, else 1: a template that recorded nothing plays one level.
  static int Of(const Scene& scene, const std::string& templateName);

 private:
  std::map<std::string, int> levels_;
};

class LevelRotation {
 public:
  // One registered template's share of the rotation.
  struct Slot {
    size_t nameIndex = 0;  // its place in the record's template names
    std::string templateName;
    int first = 0;   // the rotation's place of its first level (0 first)
    int levels = 1;  // how many it plays
  };

  // The record's templates that `scene` has, in the record's order; the others play no level.
  LevelRotation(const GameData& data, const Scene& scene);

  int Count() const { return count_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  // The slot that plays level `place` (0 first); null outside [0, Count()).
  const Slot* SlotOf(int place) const;
  // The first place of the slot after `slot`, the first slot's after the last.
  int NextSlotStart(const Slot& slot) const;

  // The saved places' keys: the prefix and the GameType member name ("level.Wheel"). The dot
  // keeps them apart from the game records, whose keys are member names.
  static constexpr const char* kKeyPrefix = "level.";
  static std::string Key(GameType type);
  // The place of the game's next start in a rotation of `count` levels. Nothing saved gives 0
  // (the first level). A saved value that is not a whole number in [0, count) (levels may have
  // been removed since it was saved) also gives 0, with one log line naming the key; it costs
  // nothing else.
  static int ReadPlace(const Prefs& store, GameType type, int count);

 private:
  std::vector<Slot> slots_;
  int count_ = 0;
};

}  // namespace tb
