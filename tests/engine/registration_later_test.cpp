// Templates whose registration waits until one of its names is asked for: every answer is the
// one an earlier registration would have given, and each registration runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/scene.h"
#include "tests/engine/log_capture.h"

namespace tb {
namespace {

class RegistrationLaterTest : public ::testing::Test {
 protected:
  // A registration standing for a game's: it registers `registers` (a subset of the names it
  // was left for) and counts its runs under `id`.
  std::function<void(Scene&)> Registration(std::string id, std::vector<std::string> registers) {
    return [this, id, registers](Scene& s) {
      runs.push_back(id);
      for (const std::string& name : registers)
        s.RegisterTemplate(name, [name](Scene&) { return SceneObject::Create(name); });
    };
  }
  Scene scene;
  std::vector<std::string> runs;
};

TEST_F(RegistrationLaterTest, AQuestionRunsOnlyTheRegistrationNamingIt) {
  scene.RegisterLater({"a1", "a2"}, Registration("a", {"a1", "a2"}));
  scene.RegisterLater({"b1", "b2"}, Registration("b", {"b1"}));  // b2's files were refused
  EXPECT_TRUE(scene.MayHaveTemplate("b2"));
  EXPECT_FALSE(scene.MayHaveTemplate("c"));
  EXPECT_TRUE(runs.empty());  // looking does not read

  const int before = scene.TemplatesChanged();
  EXPECT_FALSE(scene.HasTemplate("b2"));
  EXPECT_EQ(runs, std::vector<std::string>{"b"});
  EXPECT_GT(scene.TemplatesChanged(), before);
  EXPECT_FALSE(scene.MayHaveTemplate("b2"));  // now known to be missing
  EXPECT_TRUE(scene.HasTemplate("b1"));
  EXPECT_FALSE(scene.HasTemplate("c"));
  EXPECT_EQ(runs, std::vector<std::string>{"b"});  // once, and nothing for unknown names

  SceneObject* built = scene.Instantiate("a2");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Name(), "a2");
  EXPECT_EQ(runs, (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(scene.RegisterNextWaiting());
}

TEST_F(RegistrationLaterTest, WaitingOnesRunOldestFirstOnePerCall) {
  scene.RegisterLater({"a"}, Registration("a", {"a"}));
  scene.RegisterLater({"b"}, Registration("b", {"b"}));
  scene.RegisterLater({"c"}, Registration("c", {"c"}));
  EXPECT_TRUE(scene.HasTemplate("b"));
  EXPECT_TRUE(scene.RegisterNextWaiting());
  EXPECT_EQ(runs, (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(scene.RegisterNextWaiting());
  EXPECT_FALSE(scene.RegisterNextWaiting());
  EXPECT_EQ(runs, (std::vector<std::string>{"b", "a", "c"}));
  for (const char* name : {"a", "b", "c"})
    EXPECT_TRUE(scene.HasTemplate(name)) << name;
}

// Damaged content found late is reported, not thrown into the frame that asked; a registration
// that asks about its own names does not run itself again.
TEST_F(RegistrationLaterTest, ContentErrorsAreLoggedAndARegistrationMayAskAboutItsNames) {
  LogCapture log;
  scene.RegisterLater({"bad"}, [this](Scene&) {
    runs.push_back("bad");
    throw ContentError("levels/x.json: \"pegs\": missing");
  });
  scene.RegisterLater({"self"}, [this](Scene& s) {
    runs.push_back("self");
    EXPECT_FALSE(s.HasTemplate("self"));
    s.RegisterTemplate("self", [](Scene&) { return SceneObject::Create("self"); });
  });
  EXPECT_EQ(scene.Instantiate("bad"), nullptr);
  EXPECT_TRUE(scene.HasTemplate("self"));
  EXPECT_EQ(runs, (std::vector<std::string>{"bad", "self"}));
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);  // the registration's error, then the unknown template
  EXPECT_NE(errors[0].find("levels/x.json: \"pegs\": missing"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tb
