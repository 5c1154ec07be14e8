// TriggerPairs: which collider pairs with a trigger among them overlap, kept from one physics
// step to the next so that beginnings and ends can be told. It tests shapes itself instead of
// reading Box2D contacts: Box2D makes no contact between two bodies that are not dynamic, and
// pieces moved by code (static colliders, kinematic bodies) must still report their overlaps.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace tb {
class Collider2D;
class SceneObject;
}  // namespace tb

namespace tb::phys {

struct ShapeGeom;

struct TriggerCandidate {
  Collider2D* collider;
  const void* owner;  // colliders with the same owner (one rigidbody) never pair
  const std::vector<ShapeGeom>* shapes;
  b2AABB bounds;
};

struct TriggerEvent {
  std::shared_ptr<Collider2D> a, b;
  std::shared_ptr<SceneObject> objectA, objectB;  // their memory stays while the event is sent
  bool begin = false;
};

class TriggerPairs {
 public:
  // Given every active collider in hierarchy order, appends the ends (in the order the pairs
  // began) and then the beginnings (in hierarchy order) since the last update.
  void Update(const std::vector<TriggerCandidate>& candidates, std::vector<TriggerEvent>& events);
  // The collider stops taking part now: each of its pairs ends (events appended).
  void Remove(const Collider2D& collider, std::vector<TriggerEvent>& events);
  size_t Count() const { return touching_.size(); }

 private:
  struct Pair {
    const Collider2D* a;
    const Collider2D* b;
    std::weak_ptr<Collider2D> wa, wb;
  };
  static void AppendEvent(const Pair& p, bool begin, std::vector<TriggerEvent>& events);
  std::vector<Pair> touching_;  // in the order the pairs began
};

}  // namespace tb::phys
