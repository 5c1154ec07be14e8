// PhysicsWorld: the 2D physics of one scene on Box2D, stepped at the fixed step (0.02 s).
//
// Each step, in order:
//  1. Sync: bodies are built, rebuilt or dropped to match the enabled colliders and rigidbodies
//     of active objects. Poses that code changed since the last step go into the bodies:
//     static bodies (and colliders without a rigidbody) jump there; a kinematic body gets the
//     velocity that carries it to the new pose by the end of the frame's physics steps (one step
//     in a short frame, shared among all of a long frame's), so the dynamic bodies it meets are
//     pushed instead of being passed through (jumps beyond one world unit or 30 degrees in one
//     frame are teleports); a dynamic body moved by code jumps there, keeping its velocity.
//  2. The Box2D step (8 velocity, 3 position iterations; sleeping off).
//  3. Dynamic and self-moving kinematic bodies write their poses back into their transforms.
//  4. Trigger overlaps are tested on the shapes (any pair with a trigger, whatever the bodies),
//     and ends, then beginnings, go to OnTriggerEnter2D / OnTriggerExit2D of every component
//     (enabled or not, as in Unity) on both colliders' objects, and on their rigidbodies'
//     objects when those differ. Disabling a collider (or deactivating or destroying its object)
//     ends its overlaps at once; the exits are sent at the next step, before the new ones.
//
// The scene owns its world: PhysicsWorld::Of(scene) makes it on first use (enabling any collider
// or rigidbody does too). Ray and point queries are in physics_2d.h.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_walk.h"
#include "engine/physics/shape_geometry.h"
#include "engine/physics/trigger_pairs.h"

class b2World;
class b2Body;
class b2Fixture;

namespace tb {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The scene's world, made on first use; it lives as long as the scene.
  static PhysicsWorld& Of(Scene& scene);
  // The scene's world if one was made, else null.
  static PhysicsWorld* Find(const Scene& scene);

  Vec2 Gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity);

  void FixedStep(Scene& scene, float step) override;

  // Overlapping trigger pairs now (for tests and the automation dump).
  size_t TouchingTriggerPairs() const { return triggers_.Count(); }
  // Box2D fixtures made so far: a collider gets new ones only when its shape changes in its
  // body's frame (for tests).
  size_t FixturesBuilt() const { return fixturesBuilt_; }

  // Called by a collider being disabled.
  void OnColliderDisabled(Collider2D& collider);
  // Called by colliders and rigidbodies as they are enabled and disabled: a step walks only the
  // scene roots that hold an enabled one (none at all in a scene of UI alone).
  void OnPartEnabled(Component& part);
  void OnPartDisabled(Component& part);
  size_t EnabledParts() const { return parts_.size(); }

 private:
  struct Pose {
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
  };
  struct BodyRec {
    const Component* key = nullptr;
    std::weak_ptr<Component> owner;  // the Rigidbody2D, or the collider that is its own body
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    Pose synced;  // the transform pose the body last matched
    bool seen = false;
    bool drivenThisStep = false;  // kinematic: moving to a pose code set
    bool catchingUp = false;      // kinematic: still short of that pose, more steps this frame
    bool fixturesChanged = false;
    float massApplied = -1;
  };
  struct ColliderRec {
    std::weak_ptr<Collider2D> collider;
    const Component* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<phys::ShapeGeom> local;  // shapes in the body's frame the fixtures were made from
    bool trigger = false;
    float friction = 0, bounciness = 0;
    bool seen = false;
  };

  void Sync(float step);
  BodyRec& EnsureBody(const Component* key, Rigidbody2D* rb, Component& ownerComponent);
  void SyncBodyPose(BodyRec& rec, float step);
  void SyncCollider(const phys::ColliderEntry& e, const std::vector<phys::ShapeGeom>& world);
  void ApplyMass(BodyRec& rec);
  void DropUnseen();
  void DestroyBody(BodyRec& rec);
  void WriteBack();
  void UpdateTriggers();
  void Deliver(const std::vector<phys::TriggerEvent>& events);

  std::unique_ptr<b2World> world_;
  Vec2 gravity_{0, -9.81f};
  std::unordered_map<const Component*, BodyRec> bodies_;
  std::unordered_map<const Collider2D*, ColliderRec> colliders_;
  phys::TriggerPairs triggers_;
  int stepsLeft_ = 1;
  size_t fixturesBuilt_ = 0;  // physics steps this frame still runs, this one included
  std::vector<phys::TriggerEvent> pendingExits_;  // from colliders disabled since the last step
  struct Part {
    const Component* key;
    std::weak_ptr<Component> ref;
  };
  void CollectParts(Scene& scene);
  std::vector<Part> parts_;  // enabled colliders and rigidbodies, in the order they were enabled
  // Reused every step.
  std::vector<const SceneObject*> partRoots_;
  std::vector<phys::ColliderEntry> entries_;
  std::vector<Rigidbody2D*> rigidbodies_;
  std::vector<std::vector<phys::ShapeGeom>> shapes_;
};

}  // namespace tb
