// Trigger pair tracking by shape overlap tests.
#include "engine/physics/trigger_pairs.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/shape_geometry.h"

namespace tb::phys {

namespace {

using Key = std::pair<const Collider2D*, const Collider2D*>;
// Ordered by address so that a pair has one key even if its colliders swap places in the candidate
// list between steps.
Key MakeKey(const Collider2D* a, const Collider2D* b) {
  return a < b ? Key{a, b} : Key{b, a};
}

bool Touch(const TriggerCandidate& x, const TriggerCandidate& y) {
  // The cheap box test spares most distant pairs the shape-by-shape tests below.
  if (!b2TestOverlap(x.bounds, y.bounds))
    return false;
  for (const ShapeGeom& s : *x.shapes)
    for (const ShapeGeom& t : *y.shapes)
      if (Overlap(s, t))
        return true;
  return false;
}

// Gives null when the collider is null or has no object, so receivers of the event must allow for
// that.
std::shared_ptr<SceneObject> ObjectOf(const std::shared_ptr<Collider2D>& c) {
  SceneObject* o = c ? c->GameObject() : nullptr;
  return o ? o->shared_from_this() : nullptr;
}

}  // namespace

void TriggerPairs::AppendEvent(const Pair& p, bool begin, std::vector<TriggerEvent>& events) {
  // Locking gives the event its own strong references, so both colliders outlive the handlers it
  // is sent to.
  auto a = p.wa.lock(), b = p.wb.lock();
  if (!a || !b)
    return;  // a collider whose memory is gone cannot be named as the other one
  events.push_back({a, b, ObjectOf(a), ObjectOf(b), begin});
}

void TriggerPairs::Update(const std::vector<TriggerCandidate>& candidates,
                          std::vector<TriggerEvent>& events) {
  // A pair whose collider died went through Remove; drop any left so an address reused by a new
  // collider is never mistaken for the old one.
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                 [](const Pair& p) { return p.wa.expired() || p.wb.expired(); }),
                  touching_.end());

  std::vector<Pair> now;
  std::set<Key> nowKeys;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const TriggerCandidate& x = candidates[i];
    // Starting at i + 1 visits each pair once and never a collider with itself.
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      const TriggerCandidate& y = candidates[j];
      if (!x.collider->isTrigger && !y.collider->isTrigger)
        continue;
      // The owner check comes first, so colliders of one body skip the shape tests.
      if (x.owner == y.owner || !Touch(x, y))
        continue;
      now.push_back({x.collider, y.collider,
                     std::static_pointer_cast<Collider2D>(x.collider->shared_from_this()),
                     std::static_pointer_cast<Collider2D>(y.collider->shared_from_this())});
      nowKeys.insert(MakeKey(x.collider, y.collider));
    }
  }

  std::vector<Pair> kept;
  std::set<Key> keptKeys;
  // Old pairs are walked first: that puts ends before beginnings in events and keeps touching_ in
  // starting order. If AB and BC touched and now AB and AC do, BC ends, AC begins, and AB sends
  // nothing.
  for (const Pair& p : touching_) {
    if (nowKeys.count(MakeKey(p.a, p.b))) {
      kept.push_back(p);
      keptKeys.insert(MakeKey(p.a, p.b));
    } else {
      AppendEvent(p, false, events);
    }
  }
  for (const Pair& p : now) {
    if (keptKeys.count(MakeKey(p.a, p.b)))
      continue;
    kept.push_back(p);
    AppendEvent(p, true, events);
  }
  touching_ = std::move(kept);
}

// Must run while the collider can still be locked, or AppendEvent has no one to name and the end
// is lost. Removed pairs are forgotten, so Update does not end them twice; if the collider returns
// still overlapping, the pair begins anew.
void TriggerPairs::Remove(const Collider2D& collider, std::vector<TriggerEvent>& events) {
  std::vector<Pair> kept;
  for (const Pair& p : touching_) {
    if (p.a == &collider || p.b == &collider)
      AppendEvent(p, false, events);
    else
      kept.push_back(p);
  }
  touching_ = std::move(kept);
}

}  // namespace tb::phys
