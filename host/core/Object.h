#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {

class World;

/// A named, tagged thing of the scene with a transform, a parent, ordered children and
/// components. Owned by its World; refer to it with Ref<Object>.
class alignas(64) Object : public Slotted, public Pooled {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(const std::string& tag);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active (kept up to date, so it is cheap to ask).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs the creation callbacks the first time, then onEnable.
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }
  /// Has come to life (its creation callbacks ran); a copy built aside has not.
  bool isAwake() const { return awake_; }

  // Transform. Local values are relative to the parent; rotation is degrees about z.
  const Vec3& localPosition() const {
    refreshPose();
    return localPosition_;
  }
  const Vec3& localEuler() const {
    refreshPose();
    return localEuler_;
  }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalEuler(Vec3 degrees);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 world);
  void setPosition(Vec2 world) { setPosition(Vec3(world, position().z)); }
  /// World rotation in degrees about z.
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;
  /// Places the object at a world point and z angle in one go, keeping its depth.
  void setPose(Vec2 worldPosition, float worldDegrees);
  /// World direction of the local +x and +y axes.
  Vec2 right() const { return Vec2::fromAngle(rotation()); }
  Vec2 up() const { return Vec2::fromAngle(rotation() + 90); }
  Vec2 transformPoint(Vec2 local) const;
  Vec2 inverseTransformPoint(Vec2 world) const;

  /// Keeps this object upright at `offset` from the leader's world position. The pose is worked
  /// out whenever the transform is read, so a follower nobody looks at costs nothing. Meant for
  /// objects without bodies; following pauses while the object is inactive itself and ends when
  /// the leader is gone. `follow(nullptr)` lets go where the object stands.
  void follow(Object* leader, Vec2 offset);
  Object* leader() const { return following_ ? leader_.get() : nullptr; }
  Vec2 followOffset() const { return followOffset_; }
  /// The template this object was copied from (through copies of copies), or null; for a part
  /// of a copy, the template's part it was copied from, whatever either is called now.
  Object* madeFrom() const { return madeFrom_.get(); }

  Object* parent() const { return parent_; }
  void setParent(Object* parent, bool keepWorldPose = true);
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<Ref<Object>>& children() const { return children_; }
  Object* findChild(const std::string& name) const;
  Object* root();

  template <class T, class... Args>
  T* add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's component or the nearest ancestor's.
  template <class T>
  T* getInParents() const {
    for (const Object* o = this; o; o = o->parent())
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  /// Depth-first, this object first; inactive ones only when asked.
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (Object* o = ch.get()) o->collect(out, includeInactive);
  }
  template <class T>
  std::vector<T*> getInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* component(const std::string& typeName) const;
  /// Attaches a component made elsewhere (by type name, for a restored scene).
  void attachComponent(std::unique_ptr<Component> c) { attach(std::move(c)); }
  void removeComponent(Component* c);

  uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class World;
  friend class Rigidbody;
  friend class Physics;
  /// setPose for the physics: the object follows its body, which is already there.
  void followBody(Vec2 worldPosition, float worldDegrees) const;
  // An object with a body takes the body's pose when its transform is asked for or changed,
  // not after every physics step: most of a crowd is not looked at between two steps.
  void refreshPose() const {
    if (hasBody_)
      pullFromBody();
    else if (following_)
      pullFromLeader();
  }
  void pullFromBody() const;
  void pullFromLeader() const;
  /// Moved from code, or below an object that was, with bodies yet to follow.
  bool awaitsPush() const;
  /// World x and y. For an object whose body leads it, the body's own position, read without
  /// working out the transform: what the world's look over a whole crowd wants.
  Vec2 position2D() const;
  /// Asks for what position2D() reads, when walking many objects: first the physics' entry and
  /// the parent, then, a few objects later, the body the entry names.
  void prefetchBody(bool entryArrived) const;
  /// A body on this object or below it must follow the new pose.
  void moved();
  /// This object carries a body now; its ancestors learn that one lies below them.
  void noteBody(bool has);
  void noteBodyInAncestors();
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool wasActive);
  void refreshActiveTree();

  /// Turns v by `degrees`, or back by them.
  Vec2 turn(Vec2 v, float degrees, bool back = false) const;

  // The first 64 bytes hold what a walk over a crowd reads of every object: whether it is alive
  // and active, its tag's serial, and where its body and pose are. Objects are 64-byte aligned.
  World* world_;
  // A parent outlives its children (they go with it), so a plain pointer is safe here.
  Object* parent_ = nullptr;
  mutable Vec3 localPosition_;
  mutable uint32_t pulledAtStep_ = 0;  ///< the physics step whose pose it has taken
  uint32_t bodyEntry_ = 0;             ///< where the physics keeps its body
  uint32_t tagSerial_ = 0;
  // Which transform changes the physics must hear of: only those that move a body. Kept loosely
  // (a body leaving does not clear its ancestors' mark), which costs only a look too many.
  bool hasBody_ = false;
  bool bodyBelow_ = false;
  bool following_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool awake_ = false;
  bool poseQueued_ = false;  ///< already in the physics' list of moved objects
  mutable Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  // The turn of the world rotation, kept for the angle it was made for: children ask for it
  // whenever they take their bodies' poses, while the object itself rarely turns.
  mutable float turnAngle_ = 0, turnCos_ = 1, turnSin_ = 0;
  bool carrierListed_ = false;              ///< in the physics' list of bodies that carry bodies
  mutable bool pullingFromLeader_ = false;  ///< a leader placed below its follower must not loop
  uint64_t creationIndex_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<Ref<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Ref<Object> leader_;
  Ref<Object> madeFrom_;
  Vec2 followOffset_;
};

}  // namespace host
