// The automation dump: every object of the scene with its flags, placement and component state,
// and the whole preferences store, as one JSON value.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tb {

class Scene;

// {"frame":N,"screen":{...},"objects":[...depth first...],"prefs":{"ints":{...},"texts":{...}}}
nlohmann::ordered_json DumpScene(Scene& scene);

}  // namespace tb
