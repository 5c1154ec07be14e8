// PhysicsWorld: syncing scene objects into Box2D bodies, stepping, writing poses back and
// sending trigger begin/end.
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace tb {

using namespace phys;

namespace {

// Keeps a Box2D world in step with the scene's transforms. Each fixed step collects the physics
// parts, brings bodies and fixtures up to date, steps Box2D, writes moved poses back and then
// reports trigger overlaps. Records are keyed by component address and hold a weak reference,
// because an address can be reused once its component is gone. The pose last exchanged with a
// transform, kept as synced, tells a move made by code from one made by the simulation.
constexpr float kPi = 3.14159265358979323846f;
// Kinematic moves beyond these in one step are jumps, not motion (Box2D caps a step at 2 units).
constexpr float kMaxDrivenDistance = 1.0f;
constexpr float kMaxDrivenAngle = 30.0f * kDegToRad;
constexpr float kPoseEpsilon = 1e-6f;

// Brings an angle into -pi to pi, so a turn from 350 to 10 degrees counts as 20 and not as -340.
float WrapAngle(float radians) {
  return std::remainder(radians, 2 * kPi);
}

b2BodyType ToB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic:
      return b2_dynamicBody;
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

// Disabled components are called too: only IsAlive is asked, and afresh for each one, because an
// earlier callback may have destroyed it.
void SendTo(SceneObject& o, Collider2D* other, bool begin) {
  auto components = o.Components();  // a callback may add components
  for (auto& c : components) {
    if (!c->IsAlive())
      continue;
    if (begin)
      c->OnTriggerEnter2D(other);
    else
      c->OnTriggerExit2D(other);
  }
}

// Calls the collider's object, then the object of its body when that is another one, so a body
// hears of overlaps on its child colliders and no object is called twice. If the collider's object
// is no longer active, neither is called, not even for an exit.
void Send(Collider2D& self, Collider2D* other, bool begin) {
  SceneObject* o = self.GameObject();
  if (!o || !o->IsAlive() || !o->ActiveInHierarchy())
    return;
  SendTo(*o, other, begin);
  Rigidbody2D* rb = self.AttachedRigidbody();
  SceneObject* bodyObject = rb ? rb->GameObject() : nullptr;
  if (bodyObject && bodyObject != o && bodyObject->IsAlive())
    SendTo(*bodyObject, other, begin);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
  world_->SetAllowSleeping(false);  // small scenes; a resting ball must answer a turning maze
}

PhysicsWorld::~PhysicsWorld() {
  // The b2World frees its bodies as it goes, so surviving rigidbodies must let go of theirs first.
  // An expired owner means the raw rigidbody pointer may dangle.
  for (auto& [key, rec] : bodies_)
    if (rec.rigidbody && !rec.owner.expired())
      rec.rigidbody->body_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
  return scene.OwnedSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
  return scene.FindSystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  gravity_ = gravity;
  world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::OnColliderDisabled(Collider2D& collider) {
  triggers_.Remove(collider, pendingExits_);
}

void PhysicsWorld::OnPartEnabled(Component& part) {
  for (Part& p : parts_) {
    if (p.key == &part) {
      p.ref = part.weak_from_this();  // the same address may be a new component
      return;
    }
  }
  parts_.push_back({&part, part.weak_from_this()});
}

void PhysicsWorld::OnPartDisabled(Component& part) {
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].key == &part) {
      parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// The walk of every root that holds an enabled part, in scene order, so what it collects and its
// order are the whole scene's walk without the roots that hold nothing for physics.
void PhysicsWorld::CollectParts(Scene& scene) {
  entries_.clear();
  rigidbodies_.clear();
  partRoots_.clear();
  for (size_t i = 0; i < parts_.size();) {
    std::shared_ptr<Component> part = parts_[i].ref.lock();
    const SceneObject* o = part ? part->GameObject() : nullptr;
    if (!o) {  // its memory went without a disable (the scene ending)
      parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Each root is kept once: a second walk of the same tree would collect its colliders twice.
    while (o->Parent())
      o = o->Parent();
    if (std::find(partRoots_.begin(), partRoots_.end(), o) == partRoots_.end())
      partRoots_.push_back(o);
    ++i;
  }
  if (partRoots_.empty())
    return;
  for (const auto& root : scene.Roots())
    if (std::find(partRoots_.begin(), partRoots_.end(), root.get()) != partRoots_.end())
      CollectPhysicsIn(*root, entries_, &rigidbodies_);
}

// stepsLeft_ must be set before Sync, which divides by it. UpdateTriggers comes last because its
// callbacks may destroy or disable parts that entries_ and rigidbodies_ hold as raw pointers.
void PhysicsWorld::FixedStep(Scene& scene, float step) {
  CollectParts(scene);
  stepsLeft_ = scene.GetClock().FixedStepsLeft();
  Sync(step);
  world_->Step(step, 8, 3);
  WriteBack();
  UpdateTriggers();
}

// ---- sync ------------------------------------------------------------------------------------

namespace {

struct TransformPose {
  b2Vec2 position;
  float angle;
};

TransformPose PoseOf(const SceneObject& o) {
  const Vec3 p = o.GetTransform().Position();
  return {{p.x, p.y}, o.GetTransform().EulerAngles().z * kDegToRad};
}

}  // namespace

PhysicsWorld::BodyRec& PhysicsWorld::EnsureBody(const Component* key, Rigidbody2D* rb,
                                                Component& ownerComponent) {
  auto it = bodies_.find(key);
  if (it != bodies_.end() && it->second.owner.expired()) {  // an old owner's address, reused
    DestroyBody(it->second);
    bodies_.erase(it);
    it = bodies_.end();
  }
  if (it != bodies_.end())
    return it->second;

  const TransformPose p = PoseOf(*ownerComponent.GameObject());
  b2BodyDef def;
  def.type = rb ? ToB2(rb->bodyType) : b2_staticBody;
  def.position = p.position;
  def.angle = p.angle;
  if (rb) {
    // Velocities come from the component, where DestroyBody leaves them, so a body that is dropped
    // and made again goes on moving. Box2D wants radians: 90 degrees a second becomes about 1.57.
    def.linearVelocity = {rb->velocity_.x, rb->velocity_.y};
    def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    def.gravityScale = rb->gravityScale;
    def.linearDamping = rb->linearDrag;
    def.angularDamping = rb->angularDrag;
    def.fixedRotation = rb->freezeRotation;
    def.bullet = rb->continuousCollision;
  }
  BodyRec& rec = bodies_[key];
  rec.key = key;
  rec.owner = ownerComponent.weak_from_this();
  rec.rigidbody = rb;
  rec.body = world_->CreateBody(&def);
  // Starting equal to the transform keeps SyncBodyPose from taking the first pose for a move.
  rec.synced = {p.position, p.angle};
  rec.fixturesChanged = true;
  if (rb)
    rb->body_ = rec.body;
  return rec;
}

// When code has moved the transform, a dynamic or static body is placed there at once. A kinematic
// one is given the velocity that carries it there, so it sweeps through the space between, unless
// the move is large enough to be a jump.
void PhysicsWorld::SyncBodyPose(BodyRec& rec, float step) {
  auto owner = rec.owner.lock();
  if (!owner || !owner->GameObject())
    return;
  const TransformPose t = PoseOf(*owner->GameObject());
  b2Body* body = rec.body;
  Rigidbody2D* rb = rec.rigidbody;
  const BodyType2D type = rb ? rb->bodyType : BodyType2D::Static;

  if (rb) {
    if (body->GetType() != ToB2(type)) {
      body->SetType(ToB2(type));
      rec.fixturesChanged = true;  // mass follows the type
    }
    body->SetGravityScale(rb->gravityScale);
    body->SetLinearDamping(rb->linearDrag);
    body->SetAngularDamping(rb->angularDrag);
    if (body->IsFixedRotation() != rb->freezeRotation)
      body->SetFixedRotation(rb->freezeRotation);
    body->SetBullet(rb->continuousCollision);
  }

  // Compared with synced and not with the body, whose unfinished drive would look like a new move
  // by code.
  const bool moved = (t.position - rec.synced.position).Length() > kPoseEpsilon ||
                     std::fabs(WrapAngle(t.angle - rec.synced.angle)) > kPoseEpsilon;
  rec.drivenThisStep = false;
  if (type == BodyType2D::Kinematic) {
    const b2Vec2 userV(rb->velocity_.x, rb->velocity_.y);
    const float userW = rb->angularVelocity_ * kDegToRad;
    if (moved || rec.catchingUp) {
      const b2Vec2 dp = t.position - body->GetPosition();
      const float da = WrapAngle(t.angle - body->GetAngle());
      if (moved && (dp.Length() > kMaxDrivenDistance || std::fabs(da) > kMaxDrivenAngle)) {
        // The wrapped difference is added to the body's angle, so full turns it has already made
        // stay counted.
        body->SetTransform(t.position, body->GetAngle() + da);
        body->SetLinearVelocity(userV);
        body->SetAngularVelocity(userW);
        rec.catchingUp = false;
      } else {
        // A long frame runs several steps: the move is shared among them, so a body turned far
        // in one frame still sweeps, a little a step, instead of leaping in the first.
        const float span = step * static_cast<float>(stepsLeft_);
        // With 3 steps of 0.02 s left and 0.3 units to go, span is 0.06 and the speed 5, or 0.1 a
        // step; the next step, with 2 left, finds 0.2 over 0.04 and again gets 5.
        body->SetLinearVelocity((1.0f / span) * dp);
        body->SetAngularVelocity(da / span);
        rec.drivenThisStep = true;
        // The transform looks unmoved in the next step, so this flag is what keeps the drive going
        // until the last one.
        rec.catchingUp = stepsLeft_ > 1;
      }
    } else {
      body->SetLinearVelocity(userV);
      body->SetAngularVelocity(userW);
    }
  } else if (moved) {
    // Static pieces jump; a dynamic body moved by code jumps too and keeps its velocity.
    body->SetTransform(t.position, body->GetAngle() + WrapAngle(t.angle - body->GetAngle()));
  }
  // This is the transform's pose even while a kinematic body is still on its way there;
  // SyncCollider relies on that.
  rec.synced = {t.position, t.angle};
}

// The owner's body must be synced first: at() throws without its record, and the local shapes are
// measured from its synced pose.
void PhysicsWorld::SyncCollider(const ColliderEntry& e, const std::vector<ShapeGeom>& world) {
  const Component* ownerKey = e.body ? static_cast<const Component*>(e.body) : e.collider;
  BodyRec& br = bodies_.at(ownerKey);
  auto it = colliders_.find(e.collider);
  if (it != colliders_.end() && it->second.collider.expired()) {
    for (b2Fixture* f : it->second.fixtures)
      f->GetBody()->DestroyFixture(f);
    colliders_.erase(it);
    it = colliders_.end();
  }
  ColliderRec& cr = it != colliders_.end() ? it->second : colliders_[e.collider];
  if (it == colliders_.end())
    cr.collider = std::static_pointer_cast<Collider2D>(e.collider->shared_from_this());
  cr.seen = true;

  // World shapes follow the transform, so they are made local with the transform's pose. A driven
  // body lags behind it, and using the body's own pose would shift the shapes and rebuild the
  // fixtures while it catches up.
  b2Transform xf(br.synced.position, b2Rot(br.synced.angle));
  std::vector<ShapeGeom> local;
  local.reserve(world.size());
  for (const ShapeGeom& s : world)
    local.push_back(ToLocal(s, xf));

  // Unchanged in the body's frame (a body turned by code, say): the fixtures stay.
  if (cr.owner == ownerKey && cr.trigger == e.collider->isTrigger &&
      cr.friction == e.collider->friction && cr.bounciness == e.collider->bounciness &&
      NearlyEqual(local, cr.local))
    return;

  // Each fixture is removed from the body it sits on, which may be a former owner's.
  for (b2Fixture* f : cr.fixtures)
    f->GetBody()->DestroyFixture(f);
  cr.fixtures.clear();
  cr.owner = ownerKey;
  cr.local = std::move(local);
  cr.trigger = e.collider->isTrigger;
  cr.friction = e.collider->friction;
  cr.bounciness = e.collider->bounciness;
  br.fixturesChanged = true;
  // Triggers push nothing: their overlaps are tested on the shapes (TriggerPairs).
  if (cr.trigger)
    return;
  for (const ShapeGeom& s : cr.local) {
    B2ShapeHolder holder(s);
    b2FixtureDef fd;
    fd.shape = &holder.Get();
    // With density 1 the automatic mass is the area of the solid shapes: a 2 by 3 box weighs 6.
    fd.density = 1;
    fd.friction = cr.friction;
    fd.restitution = cr.bounciness;
    cr.fixtures.push_back(br.body->CreateFixture(&fd));
    ++fixturesBuilt_;
  }
}

void PhysicsWorld::ApplyMass(BodyRec& rec) {
  Rigidbody2D* rb = rec.rigidbody;
  if (!rb || rb->bodyType != BodyType2D::Dynamic)
    return;
  // The -2 marks automatic mass apart from any positive mass, so switching modes shows as a
  // change.
  const float wanted = rb->useAutoMass ? -2.0f : rb->mass;
  if (!rec.fixturesChanged && wanted == rec.massApplied)
    return;
  rec.body->ResetMassData();
  if (!rb->useAutoMass && rb->mass > 0) {
    b2MassData md;
    rec.body->GetMassData(&md);
    if (md.mass > 0) {
      // Inertia scales with mass and must be done before md.mass is overwritten: going from mass 2
      // and inertia 0.5 to mass 6, the factor is 3 and the inertia 1.5.
      md.I *= rb->mass / md.mass;
      md.mass = rb->mass;
      rec.body->SetMassData(&md);
    }
  }
  rec.massApplied = wanted;
}

void PhysicsWorld::Sync(float step) {
  for (auto& [key, rec] : bodies_)
    rec.seen = false;
  for (auto& [key, rec] : colliders_)
    rec.seen = false;

  for (Rigidbody2D* rb : rigidbodies_) {
    BodyRec& rec = EnsureBody(rb, rb, *rb);
    rec.seen = true;
    SyncBodyPose(rec, step);
  }
  shapes_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ColliderEntry& e = entries_[i];
    shapes_[i].clear();
    e.collider->WorldShapes(shapes_[i]);
    if (!e.body) {
      BodyRec& rec = EnsureBody(e.collider, nullptr, *e.collider);
      rec.seen = true;
      SyncBodyPose(rec, step);
    }
    SyncCollider(e, shapes_[i]);
  }
  // Runs after the colliders are synced, so one that has just gained a Rigidbody2D has already
  // left its old static body when that body is destroyed.
  DropUnseen();
  for (auto& [key, rec] : bodies_) {
    ApplyMass(rec);
    rec.fixturesChanged = false;
  }
}

void PhysicsWorld::DestroyBody(BodyRec& rec) {
  for (auto& [key, cr] : colliders_) {
    if (cr.owner != rec.key)
      continue;
    cr.fixtures.clear();  // they go with the body
    cr.local.clear();
    // No owner key is null, so the next SyncCollider sees a changed owner and builds the fixtures
    // again.
    cr.owner = nullptr;
  }
  if (rec.rigidbody && !rec.owner.expired()) {
    const b2Vec2 v = rec.body->GetLinearVelocity();
    rec.rigidbody->velocity_ = {v.x, v.y};
    rec.rigidbody->angularVelocity_ = rec.body->GetAngularVelocity() / kDegToRad;
    rec.rigidbody->body_ = nullptr;
  }
  world_->DestroyBody(rec.body);
  rec.body = nullptr;
}

void PhysicsWorld::DropUnseen() {
  for (auto it = colliders_.begin(); it != colliders_.end();) {
    if (it->second.seen && !it->second.collider.expired()) {
      ++it;
      continue;
    }
    for (b2Fixture* f : it->second.fixtures)
      f->GetBody()->DestroyFixture(f);
    it = colliders_.erase(it);
  }
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    if (it->second.seen && !it->second.owner.expired()) {
      ++it;
      continue;
    }
    DestroyBody(it->second);
    it = bodies_.erase(it);
  }
}

// ---- after the step --------------------------------------------------------------------------

void PhysicsWorld::WriteBack() {
  // In hierarchy order, so a body under another body's object is placed after its parent.
  for (Rigidbody2D* rb : rigidbodies_) {
    BodyRec& rec = bodies_.at(rb);
    b2Body* body = rec.body;
    if (rb->bodyType == BodyType2D::Kinematic && rec.drivenThisStep) {
      // It reached the pose code gave it; from here on it keeps its own velocity.
      body->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
      body->SetAngularVelocity(rb->angularVelocity_ * kDegToRad);
      // The transform stays as code set it. With steps left the body is still short of it, and
      // writing its pose back would undo part of the move.
      continue;
    }
    const bool selfMoving =
        rb->bodyType == BodyType2D::Dynamic ||
        (rb->bodyType == BodyType2D::Kinematic &&
         (rb->velocity_.x != 0 || rb->velocity_.y != 0 || rb->angularVelocity_ != 0));
    if (!selfMoving)
      continue;
    SceneObject* o = rb->GameObject();
    if (!o)
      continue;
    Transform& t = o->GetTransform();
    const b2Vec2 p = body->GetPosition();
    t.SetPosition({p.x, p.y, t.Position().z});
    if (!rb->freezeRotation || rb->bodyType == BodyType2D::Kinematic) {
      const Vec3 e = t.EulerAngles();
      t.SetEulerAngles({e.x, e.y, body->GetAngle() / kDegToRad});
    }
    // Read back from the transform and not from the body: rounding on the way through the parents
    // could otherwise look like a move in the next step.
    const TransformPose now = PoseOf(*o);
    rec.synced = {now.position, now.angle};
  }
}

void PhysicsWorld::UpdateTriggers() {
  std::vector<TriggerCandidate> candidates;
  candidates.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ColliderEntry& e = entries_[i];
    shapes_[i].clear();
    e.collider->WorldShapes(shapes_[i]);  // after the write-back
    if (shapes_[i].empty())
      continue;
    const void* owner = e.body ? static_cast<const void*>(e.body) : e.collider;
    candidates.push_back({e.collider, owner, &shapes_[i], Bounds(shapes_[i])});
  }
  std::vector<TriggerEvent> events;
  // Exits queued since the last step join this step's events. The swap also empties pendingExits_,
  // so colliders disabled by callbacks during Deliver queue for the next step without touching the
  // list being walked.
  events.swap(pendingExits_);
  triggers_.Update(candidates, events);
  Deliver(events);
}

void PhysicsWorld::Deliver(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& ev : events) {
    Send(*ev.a, ev.b.get(), ev.begin);
    Send(*ev.b, ev.a.get(), ev.begin);
  }
}

}  // namespace tb
