// Colliders that never meet each other as one of Box2D's groups: the same pairs collide as
// with pairs in the table, whatever else is ignored, and the groups go with their colliders.
#include <gtest/gtest.h>

#include <set>

#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"
#include "tests/support/HostFixture.h"

namespace {

using host::Collider;
using host::Object;
using game_test::box;

// Whether Box2D would make a contact between any fixtures of the two colliders.
bool collide(host::Physics& physics, const Collider* a, const Collider* b) {
  b2ContactFilter& filter = physics;
  for (b2Fixture* fa : a->fixtures())
    for (b2Fixture* fb : b->fixtures())
      if (filter.ShouldCollide(fa, fb)) return true;
  return false;
}

TEST(PhysicsGroups, AGroupAndPairsTogether) {
  host::World w;
  Object* a = box(w, "a", {0, 1}, {1, 1});
  Object* b = box(w, "b", {0, 3}, {1, 1});
  Object* c = box(w, "c", {0, 5}, {1, 1});
  Object* d = box(w, "d", {3, 1}, {1, 1});
  w.awakenPending();
  host::Physics& p = w.physics();
  Collider *ca = a->get<Collider>(), *cb = b->get<Collider>(), *cc = c->get<Collider>(),
           *cd = d->get<Collider>();
  p.ignoreCollisionsAmong({ca, cb, cc});
  p.ignoreCollision(ca, cd);  // a pair on top of the group
  struct Pair {
    Collider *x, *y;
    bool meet;
  };
  for (const Pair& q : {Pair{ca, cb, false}, Pair{cb, cc, false}, Pair{ca, cc, false},
                        Pair{ca, cd, false}, Pair{cb, cd, true}, Pair{cc, cd, true}}) {
    EXPECT_EQ(collide(p, q.x, q.y), q.meet) << q.x->object().name() << "-" << q.y->object().name();
    EXPECT_EQ(p.isIgnored(q.x, q.y), !q.meet);
  }
  // What a saved scene keeps of them lists the group's mates as well as the pairs.
  std::vector<Collider*> withA = p.ignoredWith(ca);
  EXPECT_EQ(std::set<Collider*>(withA.begin(), withA.end()), (std::set<Collider*>{cb, cc, cd}));
  // Fixtures made again keep the group; a second set in a group gets a group of its own.
  cb->rebuild();
  EXPECT_FALSE(collide(p, ca, cb));
  p.ignoreCollisionsAmong({cd});
  EXPECT_TRUE(collide(p, cb, cd));
}

TEST(PhysicsGroups, AGroupOfCollidersGoneIsUsedAgainAndNotInherited) {
  host::World w;
  Object* a = box(w, "a", {0, 1}, {1, 1});
  Object* b = box(w, "b", {0, 3}, {1, 1});
  w.awakenPending();
  w.physics().ignoreCollisionsAmong({a->get<Collider>(), b->get<Collider>()});
  w.destroy(a);
  w.destroy(b);
  w.step(0.02f);
  Object* c = box(w, "c", {0, 1}, {1, 1});
  Object* d = box(w, "d", {0, 3}, {1, 1});
  Object* e = box(w, "e", {0, 5}, {1, 1});
  w.awakenPending();
  w.physics().ignoreCollisionsAmong({c->get<Collider>(), d->get<Collider>()});
  EXPECT_FALSE(collide(w.physics(), c->get<Collider>(), d->get<Collider>()));
  EXPECT_TRUE(collide(w.physics(), c->get<Collider>(), e->get<Collider>()));
}

// The default scene's stickmen, one holding a firearm: a stickman's own parts and the pieces
// in its hand meet nothing of its own, and everything of the others, as they did pair by pair.
TEST(PhysicsGroups, StickmenMeetEachOtherButNotThemselves) {
  game_test::GameWorld g;
  g.frames(2);
  std::vector<Object*> men = {g.find("Stick(Clone)"), g.find("Stick2(Clone)"),
                              g.find("Stick3(Clone)")};
  for (Object* man : men) ASSERT_NE(man, nullptr);
  stickman::firearmPiece(men[0], 1)->setActive(true);
  g.frames(1);
  struct Own {
    Collider* collider;
    Object* man;
  };
  std::vector<Own> all;
  for (Object* man : men)
    for (size_t i = 0; i < stickman::kPartCount; ++i) {
      all.push_back({stickman::part(man, stickman::Part(i))->get<Collider>(), man});
      if (i == stickman::kWeaponHolder)
        for (int kind = 1; kind <= 5; ++kind)
          if (Object* piece = stickman::firearmPiece(man, kind); piece->activeInHierarchy())
            all.push_back({piece->get<Collider>(), man});
    }
  ASSERT_EQ(all.size(), 3 * stickman::kPartCount + 1);
  host::Physics& p = g.world.physics();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t k = i + 1; k < all.size(); ++k) {
      bool sameMan = all[i].man == all[k].man;
      bool sameBody = all[i].collider->body() == all[k].collider->body();
      if (sameBody) continue;  // Box2D never pairs fixtures of one body
      EXPECT_EQ(collide(p, all[i].collider, all[k].collider), !sameMan)
          << all[i].collider->object().name() << " of " << all[i].man->name() << " and "
          << all[k].collider->object().name() << " of " << all[k].man->name();
      EXPECT_EQ(p.isIgnored(all[i].collider, all[k].collider), sameMan);
    }
}

}  // namespace
