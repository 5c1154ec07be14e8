// One place where every object template of the app is registered by name.
#include "content/content.h"

#include "content/boolean/boolean_content.h"
#include "content/decrypter/decrypter_content.h"
#include "content/difference/difference_content.h"
#include "content/labyrinth/labyrinth_content.h"
#include "content/lock_pick/lock_pick_content.h"
#include "content/memory/memory_content.h"
#include "content/road_repair/road_repair_content.h"
#include "content/rotator/rotator_content.h"
#include "content/scene/main_scene.h"
#include "content/slider/slider_content.h"
#include "content/visit_once/visit_once_content.h"
#include "content/wheel/wheel_content.h"
#include "engine/core/scene.h"

namespace tb {

void RegisterContent(Scene& scene) {
  RegisterMainScene(scene);
  // Game templates, under the names the catalogue uses.
  RegisterMemoryTemplates(scene);
  RegisterLockPickTemplates(scene);
  RegisterRoadRepairTemplates(scene);
  RegisterDecrypterTemplates(scene);
  RegisterRotatorTemplates(scene);
  RegisterVisitOnceTemplates(scene);
  RegisterDifferenceTemplates(scene);
  RegisterBooleanTemplates(scene);
  RegisterWheelTemplates(scene);
  RegisterLabyrinthTemplates(scene);
  RegisterSliderTemplates(scene);
}

}  // namespace tb
