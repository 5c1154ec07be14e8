// GameData: one catalogue record (templates, countdown lengths, unlock threshold) and its saved
// win counters; GameType and DifficultyType, the enumerations the whole app uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace tb {

class Prefs;

// 0 is what a difficulty holds before one is chosen; it has no member.
enum class DifficultyType : int32_t { Relax = 1, Hard = 2, Impossible = 3 };

class GameData {
 public:
  // The value is also the record's index in the catalogue and its menu button's index.
  enum class GameType : int32_t {
    Wheel = 0,
    Memory = 1,
    LockPick = 2,
    RoadRepair = 3,
    Decrypter = 4,
    Labyrinth = 5,
    Boolean = 6,
    VisitOnce = 7,
    PatternWheel = 8,
    Slider = 9,
    Demo = 10,
  };
  static constexpr int kGameTypeCount = 11;

  // Win counters per difficulty, saved as compact JSON under the record's type name.
  struct DifCounts {
    int32_t relaxCount = 0;
    int32_t hardCount = 0;
    int32_t impossibleCount = 0;
    TB_JSON_FIELDS(DifCounts, relaxCount, hardCount, impossibleCount)
    bool operator==(const DifCounts&) const = default;
  };

  GameType type = GameType::Wheel;
  DifCounts difficultyCounts;
  std::vector<std::string> name;  // template names (variants), handed out in turn
  float relaxDuration = 0;        // countdown seconds; 0 runs without a countdown
  float hardDuration = 0;
  float impossibleDuration = 0;
  int32_t playLimit = 1;      // play count from which the menu button unlocks
  bool IsDemo = false;        // the extra game, unlocked by progress
  int32_t currentIndex = -1;  // last template handed out; never stored

  float GetDuration(DifficultyType difficultyType) const;
  // The next template name, cycling through `name` (empty text when there is none).
  std::string GetTemplateName();
  void SetDifCount(DifficultyType difficultyType);
  bool HasWon() const;

  // Through the shell's store; without one nothing happens.
  void Save() const;
  void Load();
  void SaveTo(Prefs& store) const;
  void LoadFrom(const Prefs& store);

  // The storage key: the member name of `type`.
  std::string Key() const { return GameTypeName(type); }

  // "Wheel" ... "Demo"; "" for a value outside the enumeration.
  static const char* GameTypeName(GameType type);
  // The member of that name; false when there is none.
  static bool ParseGameType(const std::string& text, GameType* out);
};

using GameType = GameData::GameType;

}  // namespace tb
