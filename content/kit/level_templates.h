// The one way a game's levels reach its templates: the catalogue names the game's templates in the
// order it plays them, and template b plays band b of the level files in name order (bands.h), so
// the files' order is the rotation's. With fewer files than templates every template plays them
// all. A refused file costs only itself: it is logged and its band plays without it, and a
// template left with no level is not registered, so the game skips it; a game with no level at
// all has no template and the menu shows it unavailable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/kit/bands.h"
#include "content/kit/level_folder.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "shell/catalogue.h"
#include "shell/level_rotation.h"

namespace tb::kit {

// The templates the catalogue names for `game`, in play order.
std::vector<std::string> TemplateNames(GameType game);

// One template's share of the levels.
template <class Level>
struct Dealt {
  std::string name;           // the template's name
  std::vector<Level> levels;  // its band, in file order
  size_t first = 0;           // the band's first file among the folder's (0 first)
};

// The levels of `folder` dealt to `names` as above; templates that get no level are left out.
template <class Level>
std::vector<Dealt<Level>> DealLevels(const std::vector<std::string>& names,
                                     const LevelFolder<Level>& folder) {
  std::vector<Dealt<Level>> dealt;
  const int bands = static_cast<int>(names.size());
  const bool shared = folder.files < names.size();
  std::vector<size_t> files(folder.files);
  for (size_t i = 0; i < files.size(); ++i)
    files[i] = i;
  for (int b = 0; b < bands; ++b) {
    const std::vector<size_t> band = shared ? files : Band(files, b, bands);
    Dealt<Level> d{names[static_cast<size_t>(b)], {}, band.empty() ? 0 : band.front()};
    for (size_t i = 0; i < folder.levels.size(); ++i)
      if (!band.empty() && folder.place[i] >= band.front() && folder.place[i] <= band.back())
        d.levels.push_back(folder.levels[i]);
    if (!d.levels.empty())
      dealt.push_back(std::move(d));
  }
  return dealt;
}

// What a template does with its band: plays each of its levels in turn (the run's place inside
// the band, GameController::LevelInTemplate), or plays only the band's first level.
enum class BandPlay { EveryLevel, FirstLevel };

// Logs every refusal of `folder` under the game's name and registers one template per dealt
// band, built by `build(name, levels, first)` (the arguments of a Dealt), with the number of
// levels it plays, so the game's level rotation counts them.
template <class Level, class Build>
void RegisterLevelTemplates(Scene& scene, GameType game, const LevelFolder<Level>& folder,
                            Build build, BandPlay play = BandPlay::EveryLevel) {
  for (const std::string& problem : folder.refused)
    Log::Error(std::string(GameData::GameTypeName(game)) + ": " + problem);
  for (Dealt<Level>& d : DealLevels(TemplateNames(game), folder)) {
    const size_t levels = play == BandPlay::FirstLevel ? 1 : d.levels.size();
    TemplateLevels::Record(scene, d.name, static_cast<int>(levels));
    scene.RegisterTemplate(d.name, [build, d](Scene&) { return build(d.name, d.levels, d.first); });
  }
}

}  // namespace tb::kit
