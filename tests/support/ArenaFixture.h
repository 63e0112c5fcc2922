#pragma once
// The whole game with a few helpers for the explosives and the heavy weapons: copies of
// templates at world points, standing stickmen of any kind, the finger taking hold of an object,
// and counts of live objects by name.

#include <string>

#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "scene/Playfield.h"
#include "scene/SpawnCopy.h"
#include "scene/StickmenTemplates.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace game_test {

class Arena : public GameWorld {
 public:
  /// Right of the middle of the arena, with room for a big bomb's reach on either side. The
  /// stickmen standing at start are taken away, so nothing but what a test puts there is near.
  static constexpr float kFar = 4;

  explicit Arena(uint64_t seed = 1) : GameWorld(seed) {
    for (const char* name : {"Stick(Clone)", "Stick2(Clone)", "Stick3(Clone)"})
      while (host::Object* o = find(name)) {
        world.destroy(o);
        frames(1);
      }
    frames(2);
  }

  /// An active copy of a template, its centre at a world point.
  host::Object* spawn(const std::string& templateName, host::Vec2 at, float angle = 0) {
    return scene::spawnCopy(world, find(templateName), at, angle);
  }
  /// An item resting on the ground at x, its picture's bottom on the grass.
  host::Object* spawnOnGround(const std::string& templateName, float x, float halfHeight) {
    return spawn(templateName, {x, scene::kGroundTop + halfHeight + 0.02f});
  }
  /// A standing stickman of kind `kind` (0 to 3) at x.
  host::Object* stickman(int kind, float x) {
    return scene::spawnCopy(world, board().sticksOrg[kind].get(),
                            {x, scene::standingRootY(scene::kGroundTop)});
  }
  stick& standing(int kind, float x) { return stickOf(stickman(kind, x)); }

  /// The camera looks at x, so the finger and the buttons reach what lies there.
  void lookAt(float x) { camera().object().setLocalPosition({x, 0, -10}); }

  /// The finger goes down on a point and stays there.
  void hold(host::Vec2 at) {
    pointerTo(at);
    frames(1);
    press(at);
  }
  void hold(host::Object* o) { hold(o->position().xy()); }

  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : world.objects())
      if (o && !o->isDestroyed() && o->name() == name) ++n;
    return n;
  }
  int splashes() const { return count("blood(Clone)"); }

  /// Which of the eight action buttons are shown, by name.
  std::vector<std::string> shownButtons() {
    std::vector<std::string> shown;
    display& d = board();
    for (host::Object* b :
         {d.detonateButton.get(), d.detonate2Button.get(), d.autoButton.get(), d.magnetButton.get(),
          d.lampButton.get(), d.tenkButton.get(), d.minobacacButton.get(), d.gunButton.get()})
      if (b && b->activeSelf()) shown.push_back(b->name());
    return shown;
  }
};

}  // namespace game_test
