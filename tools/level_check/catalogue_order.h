// The games that play one level a template: the level files, in name order, are dealt to the
// catalogue's templates one band each (content/kit/level_templates.h), so the catalogue must name
// exactly one template a file. With fewer, a template would hold several levels and play one of
// them at random; with more, some would play the same one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "shell/catalogue.h"
#include "tools/level_check/level_check.h"

namespace tb::levelcheck {

inline std::vector<LevelResult> CheckOneLevelATemplate(GameType game, size_t levels) {
  const CatalogueRecords catalogue = LoadCatalogue(ContentPath("catalogue"));
  const size_t listed = catalogue[static_cast<size_t>(game)]->name.size();
  if (listed == levels)
    return {};
  LevelResult r;
  r.level = "catalogue";
  r.detail = "lists " + std::to_string(listed) + " template(s) for " + std::to_string(levels) +
             " level(s): each level needs a template of its own, in file order";
  return {r};
}

}  // namespace tb::levelcheck
