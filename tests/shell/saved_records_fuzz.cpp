// Fuzz targets for what the shell reads back: a game's stored counters text and a catalogue
// record. Neither may crash the app, and a loaded record must be safe to play with.
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "shell/catalogue.h"
#include "shell/game_data.h"
#include "tests/engine/temp_folder.h"
#include "tests/fuzz/fuzz_content.h"

using namespace tb;

TB_FUZZ_TARGET(counters_text) {
  static TempFolder folder;  // stays empty: the store is only used in memory
  static Prefs store(folder.Path());
  Log::Quiet(true);
  GameData record;
  record.type = GameType::Memory;
  store.SetString(record.Key(), std::string(fuzz::AsText(data, size)));
  record.LoadFrom(store);
  // More wins on top of whatever was stored, as the game does; counting must stay defined.
  for (DifficultyType d : {DifficultyType::Relax, DifficultyType::Hard, DifficultyType::Impossible})
    record.SetDifCount(d);
  record.SaveTo(store);
  GameData again;
  again.type = GameType::Memory;
  again.LoadFrom(store);
  if (!(again.difficultyCounts == record.difficultyCounts))
    __builtin_trap();
  Log::Quiet(false);
  return 0;
}

TB_FUZZ_TARGET(catalogue_record) {
  return fuzz::FuzzContent(
      data, size, [](const AssetReader& r) { return ParseGameData(r); },
      [](GameData record) {
        for (size_t i = 0; i < record.name.size() + 1; ++i)
          (void)record.GetTemplateName();
        for (int d = 0; d <= 3; ++d)
          (void)record.GetDuration(static_cast<DifficultyType>(d));
        (void)record.Key();
      });
}
