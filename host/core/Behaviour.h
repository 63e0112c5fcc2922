#pragma once
#include <string>

#include "host/core/Component.h"
#include "host/core/Contact.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {

class Collider;

class Behaviour;
template <>
inline constexpr unsigned kindBit<Behaviour> = Component::kindBehaviour;

/// Base of every game behaviour. Creation hooks run when an object comes to life; then each
/// frame calls the rest (the whole order is World::step's): pointer hooks; for each physics step
/// start() of behaviours that have not started, fixedUpdate(), the step, its contact, trigger
/// and joint-break hooks; then start() of any still waiting and update(); then the routines
/// whose wait is over, and onDestroy() at the end of the frame.
class Behaviour : public Component {
 public:
  Behaviour() { markKind(kindBehaviour); }
  /// Once, when the object first becomes active (at once for an active copy).
  virtual void awake() {}
  /// Each time the object becomes active, right after awake() the first time.
  virtual void onEnable() {}
  /// Each time the object becomes inactive.
  virtual void onDisable() {}
  /// Pointer over this object's collider (topmost under the pointer), or over this control;
  /// before the frame's physics steps.
  virtual void onPointerEnter() {}
  virtual void onPointerOver() {}
  virtual void onPointerExit() {}
  /// Every physics step, before the step.
  virtual void fixedUpdate() {}
  /// After a physics step, when one of this object's solid colliders starts touching another.
  virtual void onCollisionEnter(const Collision&) {}
  /// After a physics step, when a trigger area and another collider start overlapping.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  /// After every later physics step while they still overlap.
  virtual void onTriggerStay(Collider& /*other*/) {}
  /// After a physics step, when a joint on this object broke under the given reaction force;
  /// the joint is gone.
  virtual void onJointBreak(float /*force*/) {}
  /// Once, in the first frame the behaviour is active: before its first fixedUpdate() (at the
  /// frame's first physics step), or before its first update() in a frame without a step.
  virtual void start() {}
  /// Every frame, after the physics steps of the frame.
  virtual void update() {}
  /// When the object is destroyed (at the end of the frame), before its bodies leave the
  /// physics world.
  virtual void onDestroy() {}
  /// After a snapshot of the scene brought this behaviour back with its fields: rebuild what the
  /// fields do not hold (a waiting routine, say). Ignored collisions, followers and delayed
  /// removals come back by themselves.
  virtual void onRestored() {}

  /// Which of the per-frame and per-step hooks this class overrides; the world calls only those.
  enum Hook : unsigned { frameHook = 0, stepHook = 1, pointerHook = 2 };
  static constexpr unsigned kFrame = 1u << frameHook, kStep = 1u << stepHook;
  /// update() only has work in frames where pointer button 0 went down or up: the world skips
  /// it in all other frames (every grabbable part of every stickman is one of these).
  static constexpr unsigned kPointerFrames = 1u << pointerHook;
  virtual unsigned hooks() const { return kFrame | kStep; }

  /// Runs a button handler bound by name; false when this class has no such handler.
  bool invoke(const std::string& handler);

  bool enabled = true;
  /// Asked of every behaviour every frame and step, so it is inline.
  bool isActiveAndEnabled() const {
    return enabled && isAwake() && !object().isDestroyed() && object().activeInHierarchy();
  }
  /// start() has run; a restored behaviour takes the flag from its snapshot.
  bool hasStarted() const { return started_; }
  void setStarted(bool started) { started_ = started; }

  /// Starts a waiting routine owned by this behaviour; it runs at once up to its first wait
  /// and ends when the behaviour's object is destroyed or deactivated.
  void startRoutine(Routine routine);

 private:
  friend class World;
  friend class BehaviourList;
  bool started_ = false;
  size_t listIndex_[3] = {static_cast<size_t>(-1), static_cast<size_t>(-1),
                          static_cast<size_t>(-1)};
};

}  // namespace host
