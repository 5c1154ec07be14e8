// GameData: one catalogue record (templates, countdown lengths, unlock threshold) and its saved
// win counters; GameType and DifficultyType, the enumerations the whole app uses.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/json_fields.h"
#include "shell/game_list.h"

namespace tb {

class Prefs;
class Scene;

// 0 is what a difficulty holds before one is chosen; it has no member.
enum class DifficultyType : int32_t { Relax = 1, Hard = 2, Impossible = 3 };
// Every difficulty, easiest first.
inline constexpr DifficultyType kDifficulties[] = {DifficultyType::Relax, DifficultyType::Hard,
                                                   DifficultyType::Impossible};
// "Relax", "Hard", "Impossible": the difficulty's button on the difficulty screen and its name in
// level files; "" for a value outside the enumeration.
const char* DifficultyName(DifficultyType difficulty);
// "relaxCount", "hardCount", "impossibleCount": the key its win counter is saved under and the
// catalogue's start value is read from; "" for a value outside the enumeration.
const char* DifficultyCountKey(DifficultyType difficulty);

class GameData {
 public:
  // The value is also the record's index in the catalogue and its menu button's index: the
  // games' places in the list of games (shell/game_list.h), Wheel 0 to Demo 10.
  enum class GameType : int32_t {
#define TB_GAME_MEMBER(code, ...) code,
    TB_GAME_LIST(TB_GAME_MEMBER)
#undef TB_GAME_MEMBER
  };
#define TB_GAME_ONE(...) +1
  static constexpr int kGameTypeCount = 0 TB_GAME_LIST(TB_GAME_ONE);
#undef TB_GAME_ONE
  // No player wins a game a million times at one difficulty: a saved counter beyond this is
  // damage. Counters read from the store are clamped into [0, kMaxCount] and a win saturates here,
  // so no counter can overflow.
  static constexpr int32_t kMaxCount = 1'000'000;

  // Win counters per difficulty, saved as compact JSON under the record's type name.
  struct DifCounts {
    int32_t relaxCount = 0;
    int32_t hardCount = 0;
    int32_t impossibleCount = 0;
    TB_JSON_FIELDS(DifCounts, relaxCount, hardCount, impossibleCount)
    bool operator==(const DifCounts&) const = default;
    // The counter of that difficulty; nullptr for a value outside the enumeration.
    int32_t* Counter(DifficultyType difficulty);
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
  // The place of the next start in the game's level rotation (0 first). The flow controller
  // saves it as "level.<GameType>" and reads it back from the store; this copy serves a run
  // without one.
  int32_t nextLevel = 0;

  float GetDuration(DifficultyType difficultyType) const;
  // The next template name, cycling through `name` (empty text when there is none).
  std::string GetTemplateName();
  // One more win at that difficulty; false when nothing was counted (no such difficulty, or the
  // counter already at kMaxCount).
  bool SetDifCount(DifficultyType difficultyType);
  int64_t TotalWins() const;  // the three counters together
  bool HasWon() const;
  // Whether any of its templates is registered with `scene`, or may be once its levels are
  // read (Scene::MayHaveTemplate): content that failed to load registers none, and the menu
  // then shows the game unavailable.
  bool Playable(const Scene& scene) const;

  // Through the shell's store; without one nothing happens.
  void Save() const;
  // Returns true when the stored entry was damaged and something was dropped or clamped.
  bool Load();
  void SaveTo(Prefs& store) const;
  // Member by member: a counter that is an integer is taken, clamped into [0, kMaxCount]; a
  // member that is not one is dropped and its counter keeps its value; an entry that is not a
  // JSON object is dropped whole. One information line per dropped or clamped value, naming it.
  bool LoadFrom(const Prefs& store);

  // The storage key: the game's saved key, today the member name of `type`.
  std::string Key() const {
    return SavedKey(type);
  }

  // "Wheel" ... "Demo", the member name; "" for a value outside the enumeration.
  static const char* GameTypeName(GameType type);
  // The key a game's counters are saved under ("" outside the enumeration).
  static const char* SavedKey(GameType type);
  // The member of that name; false when there is none.
  static bool ParseGameType(const std::string& text, GameType* out);
};

using GameType = GameData::GameType;

// One line of the list of games (shell/game_list.h).
struct GameInfo {
  GameType type;
  const char* code;      // the GameType member's name
  const char* savedKey;  // never changes once shipped: saves are keyed by it
  const char* tile;      // the menu tile's name
  const char* title;     // the full name (how-to card)
  const char* icon;      // the menu tile's sprite
  const char* accent;    // #RRGGBB
  bool counted;          // counts towards the story (every game but the extra one)
};

// Every game in menu order: kGames[i].type has the value i.
inline constexpr GameInfo kGames[] = {
#define TB_GAME_INFO(code, savedKey, tile, title, icon, accent, content, counted) \
  {GameType::code, #code, savedKey, tile, title, icon, accent, counted},
    TB_GAME_LIST(TB_GAME_INFO)
#undef TB_GAME_INFO
};
static_assert(std::size(kGames) == GameData::kGameTypeCount);

// The games whose wins count towards the story: winning each of them ends it.
inline constexpr int kCountedGameCount = [] {
  int n = 0;
  for (const GameInfo& g : kGames)
    n += g.counted ? 1 : 0;
  return n;
}();

// The game's line; nullptr for a value outside the enumeration.
inline const GameInfo* FindGame(GameType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < GameData::kGameTypeCount ? &kGames[i] : nullptr;
}

}  // namespace tb
