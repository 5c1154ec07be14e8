// Every menu tile leads to a game: each template the catalogue names is registered.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/scene.h"
#include "shell/catalogue.h"

namespace tb {
namespace {

TEST(CatalogueTemplates, EveryNamedTemplateIsRegistered) {
  Scene scene;
  RegisterContent(scene);
  const CatalogueRecords& catalogue = SharedCatalogue();
  ASSERT_EQ(catalogue.size(), size_t{GameData::kGameTypeCount});
  for (const auto& record : catalogue) {
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->name.empty()) << record->Key();
    for (const std::string& name : record->name)
      EXPECT_TRUE(scene.HasTemplate(name)) << record->Key() << " names " << name;
  }
}

}  // namespace
}  // namespace tb
