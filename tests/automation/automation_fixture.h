// A demo scene running on the headless backend with an automation driver, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/demo/demo_scene.h"
#include "engine/automation/automation.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/platform/app_host.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/temp_folder.h"

namespace tb {

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<Prefs>(prefsFolder.Path());
    scene.SetPrefs(prefs.get());
    scene.AddSystem(&ui);
    PlatformOptions options;
    options.headless = true;
    ASSERT_TRUE(host.Init(options));
    BuildDemoScene(scene);
    host.StepFrame(Automation::kFrameSeconds);  // first layout and Starts
  }

  // Runs a command and returns its parsed answer.
  nlohmann::json Run(const std::string& line) {
    const std::string reply = automation.Execute(line);
    EXPECT_EQ(reply.find('\n'), std::string::npos) << reply;
    return nlohmann::json::parse(reply);
  }
  // The error of a command that must fail.
  std::string Fails(const std::string& line) {
    nlohmann::json answer = Run(line);
    EXPECT_FALSE(answer["ok"].get<bool>()) << line << " -> " << answer.dump();
    return answer.value("error", std::string());
  }
  void Passes(const std::string& line) {
    nlohmann::json answer = Run(line);
    EXPECT_TRUE(answer["ok"].get<bool>()) << line << " -> " << answer.dump();
  }

  TempFolder prefsFolder;
  std::unique_ptr<Prefs> prefs;
  UiSystem ui;  // outlives the scene that calls it
  Scene scene;
  AppHost host{scene};
  Automation automation{scene, host};
};

}  // namespace tb
