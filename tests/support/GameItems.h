#pragma once
// Items and machines in the whole game: copies of templates placed by hand, what a collider of
// theirs would be told on touching something, and what a stickman heard.

#include <string>

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/core/Contact.h"
#include "host/physics/Rigidbody.h"
#include "scene/SpawnCopy.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stickPress.h"
#include "tests/support/GameFixture.h"

namespace game_test {

class GameItems : public ::testing::Test {
 protected:
  void SetUp() override { g.frames(2); }

  /// A live copy of a template at a point; `held` sets its grab flag as if a finger held it.
  host::Object* place(const std::string& templateName, host::Vec2 at, bool held = false) {
    host::Object* o = scene::spawnCopy(g.world, g.find(templateName), at);
    if (auto* grab = o->get<stickPress>()) grab->press = held;
    return o;
  }

  /// One of the stickmen standing at start.
  stick& standing(const char* copyName) { return g.stickOf(g.find(copyName)); }
  host::Object* partOf(stick& s, stickman::Part p) { return stickman::part(&s.object(), p); }

  /// What a collider is told when it starts touching `other` at `point`.
  static host::Collision contactWith(host::Object* other, host::Vec2 point) {
    host::Collision c;
    c.object = other;
    c.collider = other->get<host::Collider>();
    c.rigidbody = other->get<host::Rigidbody>();
    c.points = {point};
    return c;
  }

  /// Living objects of this name.
  int living(const std::string& name) const {
    int n = 0;
    for (auto& o : g.world.objects()) n += o && !o->isDestroyed() && o->name() == name;
    return n;
  }

  /// True while the source plays one of the game's two death cries.
  bool playsCry(const host::AudioSource* voice) {
    const auto& cries = g.board().stickDead;
    return voice && voice->isPlaying() && (voice->clip == cries[0] || voice->clip == cries[1]);
  }
  bool cried(stick& s) { return playsCry(s.object().get<host::AudioSource>()); }

  GameWorld g;
};

}  // namespace game_test
