#pragma once
// The physical scale of the game, in one place: what a stickman weighs, how hard its joints
// hold and its pose motors pull, air drag, gravity, and how long a push given for one step
// acts. The game's pushes are fixed (a blast 10000 on every body in range, the trampoline 20000
// up, the tesla coil 30000 sideways, the carousel 50000, the machines' launches up to 100000);
// these numbers are chosen together so that those pushes give the pictures the game is about:
//   - a push throws, it never tears: a one-step push on one part pulls its joints by about the
//     push (the rest of the body is dragged along), so every joint holds more than the
//     carousel's 50000; a blast pushes every part alike and pulls far less;
//   - a push lasts one normal step of game time (0.02 s), also in slow motion, where a step is
//     0.005 s: a blast, which always starts slow motion, throws as far as a push outside it;
//   - the trampoline's two feet (20000 each) give an 80 kg stickman 10 units/s up, less what he
//     falls with: from half a unit above the bed he rises some 2.4 units; a blast's 11 parts
//     about 27 units/s, a flight of 0.6-1.4 s; the tesla coil 7.5 units/s sideways.
// The one push no scale brings into line is the cannon's: two and a half times the
// trampoline's two on one part, it throws its copy at 25 units/s, 20 units before it first
// touches the ground and some 30 in all. A heavier stickman flies less far but bounces less:
// at 1.5 times these masses the copy goes 19 units and the trampoline throws 0.7.

namespace stickman::scale {

/// Units per second per second, down.
inline constexpr float kGravity = 9.81f;
/// Seconds of game time a force given for one step pushes.
inline constexpr float kForceSeconds = 0.02f;

/// Part masses, kilograms: 80 kg in all.
inline constexpr float kHeadMass = 8, kTorsoMass = 16, kPelvisMass = 9;
inline constexpr float kUpperArmMass = 4.5f, kForearmMass = 4;
inline constexpr float kThighMass = 8, kShinMass = 7.5f;
/// Air drag: speed and turning fall by these shares a second.
inline constexpr float kPartLinearDamping = 0.3f, kPartAngularDamping = 0.5f;

/// Reaction forces (newtons) above which a joint tears.
inline constexpr float kNeckBreak = 80000, kArmBreak = 80000, kHipBreak = 90000, kKneeBreak = 80000;
/// Pose motors, newton metres: what holds the head up, the back straight and the legs under it.
inline constexpr float kNeckTorque = 480, kSpineTorque = 3200, kHipTorque = 3200,
                       kKneeTorque = 3200;

}  // namespace stickman::scale
