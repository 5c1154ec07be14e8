// Every menu tile leads to a game: each template the catalogue names is registered.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/scene.h"
#include "shell/catalogue.h"
#include "shell/level_rotation.h"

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

// A browser start reads the games' levels only when asked: each template then exists, and plays
// as many levels, exactly as when everything is read at once.
TEST(CatalogueTemplates, LevelsReadWhenAskedGiveTheSameTemplatesAndLevels) {
  Scene now;
  Scene later;
  RegisterContent(now);
  RegisterContent(later, GameLevels::WhenAsked);
  for (const auto& record : SharedCatalogue()) {
    ASSERT_NE(record, nullptr);
    for (const std::string& name : record->name) {
      EXPECT_TRUE(later.MayHaveTemplate(name)) << name;
      EXPECT_EQ(later.HasTemplate(name), now.HasTemplate(name)) << name;
      EXPECT_EQ(TemplateLevels::Of(later, name), TemplateLevels::Of(now, name)) << name;
    }
  }
  EXPECT_FALSE(later.RegisterNextWaiting());  // every game was read by the questions above
}

}  // namespace
}  // namespace tb
