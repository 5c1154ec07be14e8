// A folder of level files, read the one way every game reads its levels: each *.json in name order
// through the game's parser, a file that fails refused on its own with the reader's message (file
// and field), a name that an earlier level already holds refused, and an empty folder a problem of
// its own. The game plays what is left; the level checker and the tests take the strict view.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_asset.h"

namespace tb::kit {

// A field in which no two levels of a folder may agree, such as the layouts' "name". A clash is
// refused as `before` "value" `clash`: `"Zigzag" is used by another layout`.
template <class Level>
struct UniqueField {
  const char* field;
  std::function<std::string(const Level&)> value;
  std::string clash;
  std::string before = "";
};

// How one game reads its level files.
template <class Level>
struct LevelFiles {
  std::function<Level(const AssetReader&)> parse;  // throws ContentError naming file and field
  std::string emptyFolder;                         // "no layouts": "<folder>: no layouts"
  std::vector<UniqueField<Level>> unique;
};

template <class Level>
struct LevelFolder {
  std::vector<Level> levels;  // the files that read cleanly, in name order
  std::vector<size_t> place;  // each level's place among all the folder's files
  size_t files = 0;           // the folder's *.json files, refused ones too
  // One message per refused file, or the folder's own problem (missing, empty), in file order.
  std::vector<std::string> refused;

  // Every level when nothing was refused; else the first refusal, thrown.
  const std::vector<Level>& All() const {
    if (!refused.empty())
      throw ContentError(refused.front());
    return levels;
  }
};

// A level set read from one file that holds the whole set (the difference game's pictures).
template <class Level>
LevelFolder<Level> ReadLevelFile(const std::filesystem::path& file,
                                 const std::function<Level(const AssetReader&)>& parse) {
  LevelFolder<Level> out;
  out.files = 1;
  std::string error;
  if (TryLoad([&] { out.levels.push_back(parse(AssetReader(file))); }, &error))
    out.place.push_back(0);
  else
    out.refused.push_back(error);
  return out;
}

// Reads `folder` as `how` says; throws nothing for bad content.
template <class Level>
LevelFolder<Level> ReadLevelFolder(const std::filesystem::path& folder,
                                   const LevelFiles<Level>& how) {
  LevelFolder<Level> out;
  std::vector<std::filesystem::path> files;
  std::string error;
  if (!TryLoad([&] { files = ListJsonFiles(folder); }, &error)) {
    out.refused.push_back(error);
    return out;
  }
  out.files = files.size();
  if (files.empty())
    out.refused.push_back(folder.string() + ": " + how.emptyFolder);
  std::vector<std::set<std::string>> seen(how.unique.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const bool read = TryLoad(
        [&] {
          const AssetReader reader(files[i]);
          Level level = how.parse(reader);
          // Claimed only once the whole file is good, so a refused file takes no name with it.
          std::vector<std::string> values;
          for (size_t u = 0; u < how.unique.size(); ++u) {
            const UniqueField<Level>& rule = how.unique[u];
            values.push_back(rule.value(level));
            if (seen[u].count(values.back()))
              reader.FailField(rule.field, rule.before + "\"" + values.back() + "\" " + rule.clash);
          }
          for (size_t u = 0; u < values.size(); ++u)
            seen[u].insert(values[u]);
          out.levels.push_back(std::move(level));
          out.place.push_back(i);
        },
        &error);
    if (!read)
      out.refused.push_back(error);
  }
  return out;
}

}  // namespace tb::kit
