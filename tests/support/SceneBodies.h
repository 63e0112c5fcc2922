#pragma once
// What the tests of snapshots compare: every body of the play, and a busy scene to snapshot.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "director/RopeTool.h"
#include "host/physics/Rigidbody.h"
#include "scene/SpawnCopy.h"
#include "tests/support/GameFixture.h"

namespace game_test {

inline host::Object* spawnAt(GameWorld& g, const char* templateName, host::Vec2 at) {
  return scene::spawnCopy(g.world, g.find(templateName), at);
}

// Every part of every object in play, in order: name, position, velocity, angle.
struct Body {
  std::string name;
  host::Vec2 at, velocity;
  float angle;
};
inline std::vector<Body> bodies(host::World& world) {
  std::vector<Body> out;
  std::function<void(host::Object&)> walk = [&](host::Object& o) {
    if (auto* rb = o.get<host::Rigidbody>(); rb && rb->body())
      out.push_back({o.name(), o.position().xy(), rb->velocity(), o.rotation()});
    for (auto& ch : o.children())
      if (ch) walk(*ch);
  };
  for (auto& o : world.objects())
    if (!o->isDestroyed() && !o->parent() && o->madeFrom()) walk(*o);
  return out;
}

inline void expectSameBodies(const std::vector<Body>& a, const std::vector<Body>& b,
                             float tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_NEAR(a[i].at.x, b[i].at.x, tolerance) << a[i].name << " #" << i;
    EXPECT_NEAR(a[i].at.y, b[i].at.y, tolerance) << a[i].name << " #" << i;
    EXPECT_NEAR(a[i].velocity.x, b[i].velocity.x, tolerance * 10) << a[i].name << " #" << i;
    EXPECT_NEAR(a[i].velocity.y, b[i].velocity.y, tolerance * 10) << a[i].name << " #" << i;
  }
}

// Standing, fallen, zombie, armed and helmeted stickmen, one taken apart, a rope, a gun and
// blood, a little way into play.
inline void busyScene(GameWorld& g) {
  g.frames(5);
  display& d = g.board();
  stick& standing = g.stickOf(g.find("Stick(Clone)"));
  stick& fallen = g.stickOf(g.find("Stick2(Clone)"));
  stick& zombie = g.stickOf(g.find("Stick3(Clone)"));
  fallen.stayOff();
  zombie.changeZombie1();
  standing.skafander = true;
  standing.object().child(0)->findChild("helmet")->setActive(true);
  standing.puskaActive = true;
  standing.object().child(4)->child(1)->setActive(true);
  host::Object* gun = spawnAt(g, "puska1", {-6, 2});
  g.frames(240);  // the fallen one has come to rest
  host::Object* apart = spawnAt(g, "Stick4", {9, -1.5f});
  g.frames(2);
  g.stickOf(apart).deleteJoints();
  d.ropeMode = 1;
  RopeTool::tap(d, gun);
  RopeTool::tap(d, zombie.object().child(0));
  d.ropeMode = 0;
  zombie.createKrv({1, 1});
  g.frames(20);
}

}  // namespace game_test
