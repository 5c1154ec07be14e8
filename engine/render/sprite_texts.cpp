// The made sprites' texts, shared by the renderer and the threads that rasterise ahead of it.
#include "engine/render/sprite_texts.h"

#include <map>
#include <mutex>

namespace tb {

namespace {

struct Texts {
  std::mutex lock;
  std::map<std::string, std::string> byId;
};

Texts& Made() {
  static Texts texts;
  return texts;
}

}  // namespace

void SetSpriteText(const std::string& id, std::string svg) {
  Texts& t = Made();
  std::lock_guard<std::mutex> hold(t.lock);
  t.byId[id] = std::move(svg);
}

bool FindSpriteText(const std::string& id, std::string& svg) {
  Texts& t = Made();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.byId.find(id);
  if (it == t.byId.end())
    return false;
  svg = it->second;
  return true;
}

void ClearSpriteTexts() {
  Texts& t = Made();
  std::lock_guard<std::mutex> hold(t.lock);
  t.byId.clear();
}

}  // namespace tb
