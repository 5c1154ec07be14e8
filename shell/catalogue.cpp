// Reading the catalogue records from content JSON, every field checked.
#include "shell/catalogue.h"

#include <string>

#include "engine/core/assets.h"

namespace tb {

namespace {

float NonNegativeSeconds(const AssetReader& reader, const char* field) {
  const float seconds = reader.Float(field);
  if (seconds < 0)
    reader.FailField(field, "a countdown length cannot be negative");
  return seconds;
}

// A counter's start value, 0 when left out, within what the saved counters may hold.
int32_t StartCount(const AssetReader& counts, const char* field) {
  const int count = counts.Int(field, 0);
  if (count < 0 || count > GameData::kMaxCount)
    counts.FailField(field, "must be from 0 to " + std::to_string(GameData::kMaxCount));
  return count;
}

// The code name of the game that does not count towards the story.
const char* ExtraGameName() {
  for (const GameInfo& game : kGames)
    if (!game.counted)
      return game.code;
  return "";
}

}  // namespace

GameData ParseGameData(const AssetReader& reader) {
  reader.ExpectObject();
  reader.AllowOnly({"type", "difficultyCounts", "name", "relaxDuration", "hardDuration",
                    "impossibleDuration", "playLimit", "IsDemo"});
  GameData data;
  const std::string typeName = reader.String("type");
  if (!GameData::ParseGameType(typeName, &data.type)) {
    reader.FailField("type", "no game type named \"" + typeName + "\"");
  }

  // Start values of the win counters; a counter (or the whole object) left out starts at 0.
  if (reader.Has("difficultyCounts")) {
    const AssetReader counts = reader.Object("difficultyCounts");
    counts.AllowOnly({DifficultyCountKey(DifficultyType::Relax),
                      DifficultyCountKey(DifficultyType::Hard),
                      DifficultyCountKey(DifficultyType::Impossible)});
    for (DifficultyType d : kDifficulties)
      *data.difficultyCounts.Counter(d) = StartCount(counts, DifficultyCountKey(d));
  }

  data.name = reader.Strings("name");
  if (data.name.empty())
    reader.FailField("name", "needs at least one template name");
  for (size_t i = 0; i < data.name.size(); ++i) {
    if (data.name[i].empty()) {
      reader.FailField(("name[" + std::to_string(i) + "]").c_str(), "empty template name");
    }
  }

  data.relaxDuration = NonNegativeSeconds(reader, "relaxDuration");
  data.hardDuration = NonNegativeSeconds(reader, "hardDuration");
  data.impossibleDuration = NonNegativeSeconds(reader, "impossibleDuration");
  data.IsDemo = reader.Bool("IsDemo");
  // The menu unlocks the extra game's button by progress, every other one by the play count,
  // and progress ends the story once every counted game is won: a record marked the other way
  // never unlocks, or leaves the story one game short. The list of games says which is which.
  const bool extra = !FindGame(data.type)->counted;
  if (data.IsDemo != extra)
    reader.FailField(
        "IsDemo",
        data.IsDemo ? "only the " + std::string(ExtraGameName()) + " record is the extra game; \"" +
                          typeName + "\" must count towards progress (false)"
                    : "the " + typeName + " record is the extra game, unlocked by progress (true)");
  if (data.IsDemo) {
    // The extra game opens when the story ends, once every counted game is won: that goal
    // decides its limit too (the wins from which its difficulty lights show).
    data.playLimit = reader.Int("playLimit", kCountedGameCount);
    if (data.playLimit != kCountedGameCount)
      reader.FailField("playLimit",
                       "the extra game opens with the story's end: leave it out or give " +
                           std::to_string(kCountedGameCount));
  } else {
    data.playLimit = reader.Int("playLimit", data.playLimit);  // unlocked after one win if unset
    if (data.playLimit < 0)
      reader.FailField("playLimit", "cannot be negative");
  }
  return data;
}

CatalogueRecords LoadCatalogue(const std::filesystem::path& folder) {
  CatalogueRecords records(GameData::kGameTypeCount);
  std::vector<std::string> sources(GameData::kGameTypeCount);
  for (const auto& file : ListJsonFiles(folder)) {
    const AssetReader reader(file);
    GameData data = ParseGameData(reader);
    const auto index = static_cast<size_t>(data.type);
    if (records[index]) {
      reader.FailField("type", "\"" + data.Key() + "\" is already given by " + sources[index]);
    }
    sources[index] = reader.Source();
    records[index] = std::make_shared<GameData>(std::move(data));
  }
  for (int i = 0; i < GameData::kGameTypeCount; ++i) {
    if (!records[static_cast<size_t>(i)]) {
      throw ContentError(folder.string() + ": no record for game type \"" +
                         GameData::GameTypeName(static_cast<GameType>(i)) + "\"");
    }
  }
  return records;
}

const CatalogueRecords& SharedCatalogue() {
  // Initialised on the first call only. If loading throws, the static stays uninitialised and the
  // next call tries again.
  static const CatalogueRecords records = LoadCatalogue(ContentPath("catalogue"));
  return records;
}

// Skipping records shifts the later ones down, so an index here is no longer a GameType value:
// with a demo at 3, type 4 lands at 3.
CatalogueRecords CountedGames(const CatalogueRecords& all) {
  CatalogueRecords counted;
  for (const auto& record : all) {
    if (record && !record->IsDemo)
      counted.push_back(record);
  }
  return counted;
}

}  // namespace tb
