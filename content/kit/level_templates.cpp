// The catalogue's template names for a game, read once for the whole run.
#include "content/kit/level_templates.h"

namespace tb::kit {

std::vector<std::string> TemplateNames(GameType game) {
  const CatalogueRecords& catalogue = SharedCatalogue();
  const auto index = static_cast<size_t>(game);
  return index < catalogue.size() && catalogue[index] ? catalogue[index]->name
                                                      : std::vector<std::string>{};
}

}  // namespace tb::kit
