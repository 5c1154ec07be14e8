// The games whose layouts are dealt in bands of rising size, one template a band: every band
// needs a layout, and the catalogue may name only the bands' templates.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

struct Bands {
  GameType game;
  int count;
  std::function<std::string(int band)> templateName;
  std::function<bool(int band)> empty;  // no shipped layout falls in it
  std::string layoutWord;               // "variant": "no variant falls in this band"
  std::string gameWords;                // in "the catalogue names it but ... only builds"
};

// A failure for each band with no layout and for each template the catalogue names for the game
// that no band builds.
inline std::vector<LevelResult> CheckBands(const Bands& bands) {
  std::vector<LevelResult> results;
  std::set<std::string> built;
  for (int band = 0; band < bands.count; ++band) {
    built.insert(bands.templateName(band));
    if (!bands.empty(band))
      continue;
    LevelResult r;
    r.level = bands.templateName(band);
    r.detail = "no " + bands.layoutWord + " falls in this band: ship at least one " +
               bands.layoutWord + " per band";
    results.push_back(std::move(r));
  }
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  for (const std::string& name : catalogue[static_cast<size_t>(bands.game)]->name) {
    if (built.count(name))
      continue;
    LevelResult r;
    r.level = name;
    r.detail = "the catalogue names it but " + bands.gameWords + " only builds " +
               bands.templateName(0) + " to " + bands.templateName(bands.count - 1);
    results.push_back(std::move(r));
  }
  return results;
}

}  // namespace tb::levelcheck
