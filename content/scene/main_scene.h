// The main scene: the shell's services and every screen of the app (menu, difficulty choice,
// game bar, win, fail, locked notice, story screens).
#pragma once

#include <memory>
#include <vector>

#include "content/howto/how_to_loader.h"
#include "shell/catalogue.h"

namespace tb {
class Scene;
class SceneObject;

// The files the main scene is made from, read and checked: the catalogue's records (each build
// needs its own, as they count the player's wins) and the how-to cards.
struct MainSceneFiles {
  CatalogueRecords catalogue;
  std::vector<HowToPage> howToPages;
};
MainSceneFiles ReadMainSceneFiles();

std::shared_ptr<SceneObject> BuildMainScene(MainSceneFiles files);
// Registers "MainScene" with its files read now: the app registers its content on a worker while
// the window opens, so the first build finds them read; later builds read them again.
void RegisterMainScene(Scene& scene);
}  // namespace tb
