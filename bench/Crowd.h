#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/core/Ref.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"

namespace bench {

/// How the crowd is put into the play area between the walls.
enum class CrowdScene {
  line,  ///< standing in rows across the play area, each row on a shelf above the last
  pile,  ///< dropped in from the inventory's spawn height, as a player would, onto each other
  row,   ///< along a floor wider than the play area, three in four standing, every fourth
         ///< dropped turned onto its neighbours (the barrel chain's crowd)
};

const char* sceneName(CrowdScene scene);
bool sceneFromName(const std::string& name, CrowdScene& scene);

/// The default scene with a crowd of copies of the "Stick" template, every one of them between
/// the walls. A knife is held above the crowd, so it aims at the nearest torso every step.
class Crowd {
 public:
  /// The default scene alone, after its first frame.
  explicit Crowd(uint64_t seed);
  /// Puts the stickmen in (a pile is dropped over game time, frames of `dt`), then the knife.
  void populate(int stickmen, CrowdScene scene, float dt);
  /// The row, beside the stickmen standing at start.
  void populate(int stickmen) { populate(stickmen, CrowdScene::row, 0.02f); }

  host::World& world() { return *world_; }
  int stickmen() const { return stickmen_; }
  /// The crowd's body parts, in the order the pushes pick them.
  const std::vector<host::Ref<host::Rigidbody>>& parts() const { return parts_; }
  /// A world-space force on one part for the next step (the part may be gone: then nothing).
  void push(size_t part, host::Vec2 force);
  /// Spawning frames a pile took, 0 for a line.
  int spawnFrames() const { return spawnFrames_; }
  /// Stickmen whose torso stands between the walls.
  int insideWalls() const;

 private:
  void addShelf(float top);
  host::Object* addStickman(host::Vec2 root, float degrees);
  void addLine();
  void addPile(float dt);
  void addRow();
  void removeStandingAtStart();
  /// The highest part of the crowd, of the parts at rest or of all.
  float crowdTop(bool restingOnly = false) const;
  void holdWeapon(float height);

  std::unique_ptr<host::World> world_;
  std::mt19937 rng_;
  int stickmen_ = 0;
  int spawnFrames_ = 0;
  std::vector<host::Ref<host::Object>> men_;
  std::vector<host::Ref<host::Rigidbody>> parts_;
};

}  // namespace bench
