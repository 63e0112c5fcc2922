// What the game's pushes look like to a player, through the real physics and the finger, on
// five seeds: a trampoline throws a stickman up whole, blasts kill and throw their victims on a
// flight the player sees and only push the kind they spare, the tesla coil throws sideways,
// the carousel fells without tearing, the machines' thrown-out copies land in view, what the saw
// and the mower cut stays in the arena, and a stickman snatched by any part and thrown into a
// wall stays whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "tests/support/ArenaFixture.h"
#include "weapons/bureExplode.h"

namespace {

using game_test::Arena;
using stickman::Part;

constexpr int kSeeds = 5;
/// How far a part knocked against a wall may press into it for a moment.
constexpr float kPress = 0.3f;
/// Half the width of what the widest zoom shows (camera size 10, 16:9).
constexpr float kWidestHalfWidth = 10 * 16.0f / 9;

class Scale : public Arena {
 public:
  explicit Scale(uint64_t seed) : Arena(seed) {}

  /// The lowest and highest points of a stickman's parts, and whether all of them are inside
  /// the walls.
  struct Extent {
    float bottom = 1e9f, top = -1e9f;
    bool inside = true;
  };
  Extent extent(host::Object* root) {
    Extent e;
    if (!root || root->isDestroyed()) return e;
    for (host::Object* part : root->children())
      if (auto* c = part->get<host::Collider>(); c && part->get<host::Rigidbody>())
        for (b2Fixture* f : c->fixtures()) {
          b2AABB box;
          f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
          e.bottom = std::min(e.bottom, box.lowerBound.y);
          e.top = std::max(e.top, box.upperBound.y);
          // A part knocked against a wall may press into it a little for a moment.
          b2Vec2 p = f->GetBody()->GetPosition();
          e.inside = e.inside && std::fabs(p.x) < scene::kWallInnerX + kPress &&
                     p.y > scene::kGroundTop - kPress && p.y < scene::kCeilingY + kPress;
        }
    return e;
  }

  /// A flight followed frame by frame: game time with no part touching the ground (nor
  /// anything below 0.05 above it), whether it stayed inside, and where the torso ended.
  struct Flight {
    float airborne = 0;
    bool inside = true;
    host::Vec2 landed;
  };
  Flight follow(host::Object* root, float seconds) {
    Flight f;
    for (float t = 0; t < seconds && root && !root->isDestroyed(); t += game_test::kFrame) {
      float before = static_cast<float>(world.time().time);
      frames(1);
      if (root->isDestroyed()) break;
      Extent e = extent(root);
      f.inside = f.inside && e.inside;
      if (e.bottom > scene::kGroundTop + 0.05f)
        f.airborne += static_cast<float>(world.time().time) - before;
    }
    if (root && !root->isDestroyed()) {
      f.landed = stickman::part(root, stickman::kTorso)->position().xy();
      f.inside = f.inside && std::fabs(f.landed.x) < scene::kWallInnerX;
    }
    return f;
  }

  /// A stickman of kind `kind` standing with his feet `above` over the ground.
  host::Object* standingAbove(int kind, float x, float above) {
    host::Object* o = world.instantiate(board().sticksOrg[kind].get(),
                                        {x, scene::standingRootY(scene::kGroundTop) + above, 0}, 0);
    o->setActive(true);
    return o;
  }
};

struct Seeded : testing::TestWithParam<int> {};

std::string seedName(const testing::TestParamInfo<int>& info) {
  return "seed" + std::to_string(info.param);
}

bool whole(host::Object* root) { return root && !root->isDestroyed() && root->get<stick>()->joint; }

// --- the trampoline -------------------------------------------------------------------------

TEST_P(Seeded, TrampolineThrowsAStandingStickmanUpWholeAndAlive) {
  Scale g(GetParam());
  host::Object* tramp = g.spawnOnGround("skakaonica1", 0, 0.12f);
  g.frames(20);
  float bed = tramp->position().y + 0.1f;
  host::Object* man = g.standingAbove(0, 0, bed - scene::kGroundTop + 0.5f);
  float peak = -1e9f, lowest = 1e9f;
  bool landed = false, inside = true;
  for (int i = 0; i < 180; ++i) {
    g.frames(1);
    Scale::Extent e = g.extent(man);
    inside = inside && e.inside;
    if (!landed && e.bottom < bed + 0.15f) landed = true;
    if (landed) peak = std::max(peak, e.bottom - bed), lowest = std::min(lowest, e.bottom);
  }
  std::printf("trampoline seed %d: rise %.2f\n", GetParam(), peak);
  stick& s = g.stickOf(man);
  EXPECT_GE(peak, 2);
  EXPECT_LE(peak, 8);
  EXPECT_TRUE(s.joint);
  EXPECT_TRUE(s.stay);
  EXPECT_EQ(s.health, 10);
  EXPECT_TRUE(inside);
}

// --- blasts ---------------------------------------------------------------------------------

struct BlastCase {
  const char* name;
  const char* what;  // "bomb1", "bomb2" or "bure2"
  float victimsAt[2];
};

class Blasts : public testing::TestWithParam<std::tuple<BlastCase, int>> {};

TEST_P(Blasts, KillAndThrowVictimsOnAVisibleFlightAndOnlyPushTheSparedKind) {
  const auto& [c, seed] = GetParam();
  Scale g(seed);
  g.lookAt(0);
  host::Object* bomb = g.spawnOnGround(c.what, 0, std::string(c.what) == "bure2" ? 0.45f : 0.3f);
  host::Ref<host::Object> victims[2] = {host::Ref<host::Object>(g.stickman(0, c.victimsAt[0])),
                                        host::Ref<host::Object>(g.stickman(1, c.victimsAt[1]))};
  host::Object* spared = g.stickman(3, -2);
  g.frames(30);
  host::Vec2 sparedAt = stickman::part(spared, stickman::kTorso)->position().xy();
  if (std::string(c.what) == "bure2") {
    bomb->get<bureExplode>()->exp = 1;
  } else {
    g.hold(bomb);
    g.release();
    g.clickControl(std::string(c.what) == "bomb1" ? "detonateButton" : "detonate2Button");
  }
  // Followed together: the blast happens in the first frames.
  std::vector<Scale::Flight> flights(2);
  Scale::Flight sparedFlight;
  for (int i = 0; i < 240; ++i) {
    float before = static_cast<float>(g.world.time().time);
    g.frames(1);
    float dt = static_cast<float>(g.world.time().time) - before;
    for (int v = 0; v < 2; ++v) {
      Scale::Extent e = g.extent(victims[v].get());
      flights[v].inside = flights[v].inside && e.inside;
      if (e.bottom > scene::kGroundTop + 0.05f) flights[v].airborne += dt;
    }
    sparedFlight.inside = sparedFlight.inside && g.extent(spared).inside;
  }
  for (int v = 0; v < 2; ++v) {
    std::printf("%s seed %d victim at %.0f: airborne %.2f s, whole %d\n", c.name, seed,
                c.victimsAt[v], flights[v].airborne, whole(victims[v].get()));
    ASSERT_TRUE(victims[v]);
    EXPECT_FALSE(g.stickOf(victims[v].get()).stay);
    EXPECT_GE(flights[v].airborne, 0.5f) << "victim at " << c.victimsAt[v];
    EXPECT_TRUE(flights[v].inside);
  }
  stick& s = g.stickOf(spared);
  float moved = (stickman::part(spared, stickman::kTorso)->position().xy() - sparedAt).magnitude();
  std::printf("%s seed %d spared: moved %.2f\n", c.name, seed, moved);
  EXPECT_TRUE(s.stay);
  EXPECT_TRUE(s.joint);
  EXPECT_EQ(s.health, 10);
  EXPECT_GT(moved, 0.3f) << "pushed";
  EXPECT_TRUE(sparedFlight.inside);
}

INSTANTIATE_TEST_SUITE_P(BombsAndBarrel, Blasts,
                         testing::Combine(testing::Values(BlastCase{"smallBomb", "bomb1", {3, -5}},
                                                          BlastCase{"bigBomb", "bomb2", {4, -8}},
                                                          BlastCase{"barrel", "bure2", {3, -5}}),
                                          testing::Range(1, kSeeds + 1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

// --- the tesla coil and the carousel ---------------------------------------------------------

TEST_P(Seeded, TeslaCoilThrowsItsVictimSidewaysAndLeavesTheSparedKindStanding) {
  for (int kind : {0, 3}) {
    Scale g(GetParam());
    host::Object* coil = g.spawnOnGround("tesla1", 0, 0.85f);
    g.frames(20);
    host::Object* man = g.standingAbove(kind, 0, 2);
    host::Rigidbody* torso = stickman::part(man, stickman::kTorso)->get<host::Rigidbody>();
    host::Vec2 launch;
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
      g.frames(1);
      host::Vec2 v = torso->velocity();
      if (std::fabs(v.x) > fastest) fastest = std::fabs(v.x), launch = v;
    }
    Scale::Flight f = g.follow(man, 3);
    stick& s = g.stickOf(man);
    (void)coil;
    if (kind == 3) {
      EXPECT_TRUE(s.stay) << "the spared kind is untouched";
      EXPECT_EQ(s.health, 10);
      continue;
    }
    std::printf("tesla seed %d: launch %.1f, %.1f, landed at %.1f\n", GetParam(), launch.x,
                launch.y, f.landed.x);
    EXPECT_FALSE(s.stay);
    EXPECT_GT(std::fabs(launch.x), std::fabs(launch.y)) << "thrown sideways";
    EXPECT_TRUE(f.inside);
  }
}

TEST_P(Seeded, CarouselFellsItsVictimWhole) {
  Scale g(GetParam());
  g.spawnOnGround("vrteska1", 0, 1.0f);
  g.frames(20);
  host::Object* man = g.standingAbove(0, 0.8f, 1.5f);
  Scale::Flight f = g.follow(man, 3);
  stick& s = g.stickOf(man);
  std::printf("carousel seed %d: stay %d whole %d\n", GetParam(), s.stay, whole(man));
  EXPECT_FALSE(s.stay);
  EXPECT_TRUE(whole(man));
  EXPECT_TRUE(f.inside);
}

// A machine a stickman is dropped on or beside keeps its place and stays upright instead of
// being knocked about the arena with him: the carousel flings him again at every new touch,
// the tesla coil throws each part that enters its field either way, often back into itself.
struct Standing {
  const char* name;
  const char* item;
  float lift;         // how high above the ground the item is made
  const char* piece;  // the part of it that stands on the ground ("" for the item itself)
  float dropX, above;
  std::vector<int> kinds;
};

const Standing kStanding[] = {
    {"carousel", "vrteska1", 1.0f, "stand", 0.2f, 3.0f, {0, 3}},
    {"teslaCoil", "tesla1", 0.85f, "", 0.5f, 3.0f, {0, 1}},
};

struct Stands : testing::TestWithParam<std::tuple<Standing, int>> {};

TEST_P(Stands, KeepsItsPlaceWithAStickmanDroppedOnIt) {
  const Standing& m = std::get<0>(GetParam());
  for (int kind : m.kinds) {
    Scale g(std::get<1>(GetParam()));
    host::Object* item = g.spawnOnGround(m.item, 0, m.lift);
    g.frames(20);
    host::Object* foot = *m.piece ? item->findChild(m.piece) : item;
    b2Body* body = foot->get<host::Rigidbody>()->body();
    host::Vec2 start = foot->position().xy();
    g.standingAbove(kind, m.dropX, m.above);
    float drift = 0, tilt = 0;
    for (int i = 0; i < 240; ++i) {
      g.frames(1);
      drift = std::max(drift, host::Vec2::distance(foot->position().xy(), start));
      tilt = std::max(tilt, std::fabs(body->GetAngle()) * 57.3f);
    }
    std::printf("%s seed %d kind %d: drift %.2f tilt %.0f\n", m.name, std::get<1>(GetParam()), kind,
                drift, tilt);
    EXPECT_LT(drift, 1.0f) << m.name;
    EXPECT_LT(tilt, 5.0f) << m.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, Stands,
                         testing::Combine(testing::ValuesIn(kStanding),
                                          testing::Range(1, kSeeds + 1)),
                         [](const testing::TestParamInfo<Stands::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

// --- the machines' thrown-out copies ---------------------------------------------------------

struct Machine {
  const char* name;
  const char* what;
  float halfHeight;
  float x;
  /// Whether the copy lands within the widest view centred on the machine.
  bool inWidestView = true;
};

class Ejects : public testing::TestWithParam<std::tuple<Machine, int>> {};

TEST_P(Ejects, ThrownOutCopyLandsInTheArenaAndInViewOfTheMachine) {
  const auto& [m, seed] = GetParam();
  Scale g(seed);
  g.lookAt(m.x);
  host::Object* machine = g.spawnOnGround(m.what, m.x, m.halfHeight);
  g.frames(30);
  // A handle: the swallowed stickman is freed while the finger still carries him.
  host::Ref<host::Object> man(g.stickman(0, m.x + 3));
  g.frames(10);
  // The finger takes him by the torso and carries him onto the machine.
  host::Vec2 from = stickman::part(man, stickman::kTorso)->position().xy();
  host::Vec2 to = machine->position().xy() + host::Vec2{0, m.halfHeight};
  g.hold(from);
  for (int i = 1; i <= 40 && man && !man->isDestroyed(); ++i) {
    g.pointerTo(from + (to - from) * (std::min(i, 30) / 30.0f));
    g.frames(1);
  }
  g.release();
  ASSERT_TRUE(!man || man->isDestroyed()) << "swallowed";
  host::Object* copy = nullptr;
  for (int i = 0; i < 600 && !copy; ++i) {
    g.frames(1);
    for (auto& o : g.world.objects())
      if (o && !o->isDestroyed() && o->name() == "Stick(Clone)") copy = o.get();
  }
  ASSERT_NE(copy, nullptr) << "thrown out";
  host::Vec2 machineAt = machine->position().xy();
  Scale::Flight f = g.follow(copy, 4);
  std::printf("%s seed %d: landed %.1f from the machine\n", m.name, seed, f.landed.x - machineAt.x);
  EXPECT_TRUE(f.inside);
  if (m.inWidestView) {
    EXPECT_LT(std::fabs(f.landed.x - machineAt.x), kWidestHalfWidth);
  } else {
    EXPECT_LT(f.landed.x, machineAt.x) << "thrown out to the left";
  }
  EXPECT_TRUE(whole(copy));
}

INSTANTIATE_TEST_SUITE_P(
    WashCannonSaucer, Ejects,
    testing::Combine(testing::Values(Machine{"washingMachine", "wash1", 0.6f, 2},
                                     // Its push is five times the trampoline's: the copy
                                     // flies 20 units before it first touches the ground
                                     // and slides on to some 30, so it lands in view only
                                     // where the left wall stops it, from the middle or
                                     // left of it.
                                     Machine{"cannon", "top1", 0.6f, 0},
                                     Machine{"cannonRightOfTheMiddle", "top1", 0.6f, 8, false},
                                     Machine{"saucer", "alienBrod1", 0.3f, 2}),
                     testing::Range(1, kSeeds + 1)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_seed" +
             std::to_string(std::get<1>(info.param));
    });

// --- the saw and the mower -------------------------------------------------------------------

TEST_P(Seeded, WhatTheSawAndTheMowerCutStaysInTheArena) {
  for (const char* machine : {"cirkular1", "kosacica1"}) {
    Scale g(GetParam());
    g.spawnOnGround(machine, 0, 0.5f);
    g.frames(20);
    host::Object* man = g.standingAbove(0, 0, 1.5f);
    bool inside = true;
    for (int i = 0; i < 100 && !man->isDestroyed(); ++i) {
      g.frames(1);
      inside = inside && g.extent(man).inside;
    }
    EXPECT_TRUE(inside) << machine;
  }
}

// --- the finger ------------------------------------------------------------------------------

TEST_P(Seeded, AStickmanSnatchedByAnyPartSwungAndThrownIntoAWallStaysWhole) {
  for (size_t p = 0; p < stickman::kPartCount; ++p) {
    Scale g(GetParam());
    g.lookAt(0);
    host::Object* man = g.stickman(0, 0);
    g.frames(20);
    host::Vec2 at = stickman::part(man, static_cast<Part>(p))->position().xy();
    g.hold(at);
    // Up 3 units in 5 frames (36 units/s), across 8 units in 12 frames (40 units/s), let go.
    g.dragTo(at + host::Vec2{0, 3}, 5);
    g.dragTo(at + host::Vec2{8, 3}, 12);
    g.release();
    g.seconds(2);
    EXPECT_TRUE(whole(man)) << man->child(p)->name();
    EXPECT_TRUE(g.extent(man).inside);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Seeded, testing::Range(1, kSeeds + 1), seedName);

}  // namespace
