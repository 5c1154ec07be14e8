// The menu as it stands when built is what its first frame shows: the first screen is
// rasterised ahead from that list while the renderer starts, so every sprite and text the first
// frame draws must already be in it (the frame's Starts may only hide things), for a new player
// and a returning one alike.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "content/content.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"
#include "shell/singleton_base.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

// What a raster is made for: a sprite at its on-screen size, a text with its font and box.
using RasterKey = std::tuple<std::string, int, int, bool, int>;

std::set<RasterKey> RastersOf(Scene& scene) {
  DrawList list;
  list.screenWidth = 1080;
  list.screenHeight = 1920;
  EmitWorld(scene, list);
  EmitUi(scene, list);
  std::set<RasterKey> keys;
  for (const DrawCommand& c : list.commands) {
    if (c.kind == DrawCommand::Kind::Text) {
      keys.emplace("text:" + c.text, static_cast<int>(c.fontPixels * 100),
                   static_cast<int>(c.rectSize.x), c.bold, static_cast<int>(c.align));
    } else if (!c.sprite.empty()) {
      keys.emplace("sprite:" + c.sprite, static_cast<int>(c.pixelSize.x),
                   static_cast<int>(c.pixelSize.y), false, 0);
    }
  }
  return keys;
}

struct Player {
  const char* name;
  const char* prefs;  // the saved file, empty for a first start
};

const Player kPlayers[] = {
    {"first start", ""},
    {"second start", R"({"format":"tinkerbox-prefs","version":1,"ints":{"Story":1},"texts":{}})"},
    {"wins saved",
     R"({"format":"tinkerbox-prefs","version":1,"ints":{"Story":1,"fistStartPrefs":1,)"
     R"("playCount":4},"texts":{"Wheel":"{\"relaxCount\":2,\"hardCount\":1}",)"
     R"("Memory":"{\"impossibleCount\":1}","Slider":"{\"relaxCount\":1}"}})"},
};

TEST(MenuFirstListTest, TheFirstFrameDrawsNothingTheBuiltMenuDidNotShow) {
  for (const Player& player : kPlayers) {
    SCOPED_TRACE(player.name);
    TempFolder folder;
    if (*player.prefs)
      std::ofstream(folder / "prefs.json") << player.prefs;
    ResetAllSingletonSlotsForTests();
    Prefs prefs(folder.Path());
    UiSystem ui;
    Scene scene;
    scene.SetPrefs(&prefs);
    scene.AddSystem(&ui);
    scene.GetInput().SetScreenSize(1080, 1920);
    RegisterContent(scene);
    ASSERT_NE(scene.Instantiate("MainScene"), nullptr);
    const std::set<RasterKey> ahead = RastersOf(scene);
    scene.Frame(0.016);
    for (const RasterKey& key : RastersOf(scene))
      EXPECT_EQ(ahead.count(key), 1u) << std::get<0>(key) << " at " << std::get<1>(key);
    scene.SetPrefs(nullptr);
    ResetAllSingletonSlotsForTests();
  }
}

}  // namespace
}  // namespace tb
