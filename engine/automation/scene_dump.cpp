// Building the scene dump from the object tree, component descriptions and the preferences.
#include "engine/automation/scene_dump.h"

#include "engine/automation/object_screen.h"
#include "engine/core/component.h"
#include "engine/core/json.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/world/camera.h"

namespace tb {

namespace {

using json = nlohmann::ordered_json;

json Num(float v) {
  return json_detail::FloatForText(v);
}

// An object with room for its keys: the library keeps an ordered object's members in a vector
// whose pairs are copied, not moved, when it grows, so a growing entry would copy every nested
// value it already holds (the dump of a game took most of an end-to-end test's time that way).
json ObjectWithRoom(size_t keys) {
  json o = json::object();
  o.get_ref<json::object_t&>().reserve(keys);
  return o;
}

void DumpObject(const SceneObject& o, const Camera* camera, json& out) {
  if (!o.IsAlive())
    return;
  json entry = ObjectWithRoom(10);
  entry["name"] = o.Name();
  entry["path"] = o.Path();
  entry["activeSelf"] = o.ActiveSelf();
  entry["activeInHierarchy"] = o.ActiveInHierarchy();
  entry["tag"] = o.Tag();
  entry["layer"] = o.Layer();
  ScreenRect rect;
  if (UiScreenRect(o, rect)) {
    entry["screenRect"] = {{"x", Num(rect.min.x)},
                           {"y", Num(rect.min.y)},
                           {"width", Num(rect.size.x)},
                           {"height", Num(rect.size.y)}};
  } else {
    const Vec3 p = o.GetTransform().Position();
    entry["position"] = {{"x", Num(p.x)}, {"y", Num(p.y)}, {"z", Num(p.z)}};
    if (camera) {
      const Vec2 s = camera->WorldToScreenPoint(p).XY();
      entry["screen"] = {{"x", Num(s.x)}, {"y", Num(s.y)}};
      ScreenRect sprite;
      if (SpriteScreenRect(o, *camera, sprite))
        entry["spriteScreenRect"] = {{"x", Num(sprite.min.x)},
                                     {"y", Num(sprite.min.y)},
                                     {"width", Num(sprite.size.x)},
                                     {"height", Num(sprite.size.y)}};
    }
  }
  json components = json::array();
  for (const auto& c : o.Components()) {
    json state = ObjectWithRoom(32);
    state["type"] = c->TypeName();
    state["enabled"] = c->Enabled();
    c->DescribeState(state);
    components.push_back(std::move(state));
  }
  entry["components"] = std::move(components);
  out.push_back(std::move(entry));
  for (const auto& child : o.Children())
    DumpObject(*child, camera, out);
}

}  // namespace

nlohmann::ordered_json DumpScene(Scene& scene) {
  json dump = ObjectWithRoom(6);
  dump["frame"] = scene.GetClock().Frame();
  dump["gameTime"] = scene.GetClock().GameTime();
  dump["screen"] = {{"width", scene.GetInput().ScreenWidth()},
                    {"height", scene.GetInput().ScreenHeight()}};
  json objects = json::array();
  const Camera* camera = Camera::Main(scene);
  for (const auto& root : scene.Roots())
    DumpObject(*root, camera, objects);
  dump["objects"] = std::move(objects);
  json prefs = json::object();
  if (const Prefs* p = scene.GetPrefs()) {
    json ints = json::object();
    for (const auto& [key, value] : p->Ints())
      ints[key] = value;
    json texts = json::object();
    for (const auto& [key, value] : p->Texts())
      texts[key] = value;
    prefs["ints"] = std::move(ints);
    prefs["texts"] = std::move(texts);
  }
  dump["prefs"] = std::move(prefs);
  return dump;
}

}  // namespace tb
