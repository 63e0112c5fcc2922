#pragma once
// The one explosion of the game: barrels, bombs and mortar shells all go off through blastAt.

#include "host/core/Vec.h"
#include "stickmen/StickmanKinds.h"

namespace host {
class Object;
class World;
}  // namespace host

/// What one explosion does, and to whom.
struct Blast {
  /// Every body in range gets this push, however far from the centre it is.
  static constexpr float kPush = 10000;

  host::Vec2 centre;
  float radius = 7;
  /// The stickman kinds that a standing stickman in range must be of to die.
  stickman::Kinds victims = stickman::kBlastVictims;
  /// Time slows to a quarter until the world controller brings it back.
  bool slowMotion = true;
  /// The splash copied for each stickman killed; none bleeds the stickman itself (`createKrv`).
  host::Object* bloodTemplate = nullptr;
  /// An explosive barrel that this blast never primes (the one going off).
  const host::Object* spared = nullptr;
};

/// Something a blast sets going as well as pushing it (the explosive barrel): every component
/// of this kind on an object in range is primed, once per blast.
class PrimedByBlast {
 public:
  virtual ~PrimedByBlast() = default;
  virtual void prime() = 0;
};

/// Sets off a blast: kills standing victims in range with one splash each, primes explosive
/// barrels, and pushes every body whose collider overlaps the circle, once per collider.
void blastAt(host::World& world, const Blast& blast);

/// Slows time to a quarter (physics steps of 0.005 s) and tells the world controller, which
/// brings normal time back 0.5 s of game time after the first request.
void startSlowMotion(host::World& world);

/// What is left of a barrel or a shell that has gone off: unseen, touching nothing, removed
/// once its bang (`soundLength` seconds) has played out.
void leaveAfterBang(host::Object& spent, float soundLength);
