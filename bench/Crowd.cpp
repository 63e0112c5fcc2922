#include "bench/Crowd.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "host/core/Settings.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "scene/Bootstrap.h"
#include "scene/Playfield.h"
#include "scene/SpawnCopy.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stickPress.h"

namespace bench {

namespace {
constexpr float kWallInner = scene::kWallInnerX;  // the walls' inner faces
constexpr float kMargin = 1;                      // no stickman nearer a wall than this
constexpr float kStandHeight = 1.1f;              // a stickman's root above the ground it stands on
constexpr float kLineSpacing = 0.9f;
constexpr float kShelfGap = 3;           // from one row's ground to the next
constexpr float kStickmanHeight = 2.6f;  // from the ground to the top of the head
constexpr float kCeilingBottom = scene::kCeilingY;
constexpr float kCeilingTop = kCeilingBottom + 6;  // the ceiling's thickness
constexpr float kShelfThickness = 0.2f;
constexpr float kSpawnHeight = 1.5f;  // where an inventory slot puts a new copy
constexpr int kSpawnEvery = 10;       // frames between two taps on the slot
constexpr int kSpawnTaps = 150;       // a pile of any size is dropped in this many taps
constexpr float kAboveTheCrowd = 4;   // the knife hangs this far over the highest part
constexpr float kResting = 1;         // units per second: a part no longer falling
}  // namespace

const char* sceneName(CrowdScene scene) {
  switch (scene) {
    case CrowdScene::line:
      return "line";
    case CrowdScene::pile:
      return "pile";
    case CrowdScene::row:
      break;
  }
  return "row";
}

bool sceneFromName(const std::string& name, CrowdScene& scene) {
  if (name == "line" || name == "pile") {
    scene = name == "line" ? CrowdScene::line : CrowdScene::pile;
    return true;
  }
  return false;
}

Crowd::Crowd(uint64_t seed)
    : world_(std::make_unique<host::World>(seed)), rng_(static_cast<uint32_t>(seed)) {
  host::World& w = *world_;
  scene::startGame(w, host::Settings::load(scene::defaultSettingsPath()));
  w.step(0.02f);  // the scene's own first frame
}

// The crowd takes the place of the stickmen standing at start: left there, a line would be made
// through them.
void Crowd::removeStandingAtStart() {
  for (host::Object* o : world_->findWithTag(std::string(stickman::kRootTag)))
    if (!o->parent()) world_->destroy(o);
  world_->step(0.02f);
}

void Crowd::populate(int stickmen, CrowdScene scene, float dt) {
  stickmen_ = stickmen;
  if (scene == CrowdScene::row) {
    addRow();
    holdWeapon(scene::kGroundTop + 5);
    return;
  }
  removeStandingAtStart();
  if (scene == CrowdScene::line)
    addLine();
  else
    addPile(dt);
  holdWeapon(crowdTop() + kAboveTheCrowd);
}

void Crowd::addShelf(float top) {
  host::Object* shelf = world_->create("BenchShelf");
  shelf->setPosition(host::Vec2{0, top - kShelfThickness / 2});
  auto* c = shelf->add<host::Collider>();
  c->size = {kWallInner * 2, kShelfThickness};
  c->friction = 0.9f;
}

host::Object* Crowd::addStickman(host::Vec2 root, float degrees) {
  host::Object* original = world_->find("Stick");
  if (!original) throw std::runtime_error("the scene has no \"Stick\" template");
  host::Object* man = scene::spawnCopy(*world_, original, root, degrees);
  men_.emplace_back(man);
  for (auto& child : man->children())
    if (auto* rb = child ? child->get<host::Rigidbody>() : nullptr) parts_.emplace_back(rb);
  return man;
}

// Rows as wide as the play area; each row above the ground stands on a shelf of its own. Six
// rows fit under the ceiling (216 stickmen); more stand on shelves above it, still between the
// walls' lines.
void Crowd::addLine() {
  float width = (kWallInner - kMargin) * 2;
  int perRow = static_cast<int>(width / kLineSpacing) + 1;
  int rowsInside =
      static_cast<int>((kCeilingBottom - kStickmanHeight - scene::kGroundTop) / kShelfGap) + 1;
  for (int i = 0; i < stickmen_; ++i) {
    int row = i / perRow, column = i % perRow;
    float ground = row < rowsInside ? scene::kGroundTop + row * kShelfGap
                                    : kCeilingTop + (row - rowsInside) * kShelfGap;
    if (column == 0 && row > 0) addShelf(ground);
    addStickman({-width / 2 + column * kLineSpacing, ground + kStandHeight}, 0);
  }
  world_->awakenPending();
}

// A few stickmen a tap, at random places across the play area, each tap a little later than
// the last; once the pile grows past the spawn height they come in just above it, as a player
// who pans the camera up would drop them.
void Crowd::addPile(float dt) {
  int perTap = std::max(1, (stickmen_ + kSpawnTaps - 1) / kSpawnTaps);
  std::uniform_real_distribution<float> across(-kWallInner + kMargin, kWallInner - kMargin);
  std::uniform_real_distribution<float> turn(-30, 30);
  for (int made = 0; made < stickmen_;) {
    float height = std::max(kSpawnHeight, crowdTop(true) + kStandHeight + 0.5f);
    for (int k = 0; k < perTap && made < stickmen_; ++k, ++made)
      addStickman({across(rng_), height + k * 0.01f}, turn(rng_));
    world_->awakenPending();
    for (int f = 0; f < kSpawnEvery; ++f, ++spawnFrames_) world_->step(dt);
  }
}

void Crowd::addRow() {
  constexpr float kRowSpacing = 1.2f;
  host::Object* floor = world_->create("BenchFloor");
  floor->setPosition(host::Vec2{0, scene::kGroundTop - 1});
  auto* c = floor->add<host::Collider>();
  c->size = {stickmen_ * kRowSpacing + 40, 2};
  c->friction = 0.9f;
  float left = -(stickmen_ - 1) * kRowSpacing * 0.5f;
  for (int i = 0; i < stickmen_; ++i) {
    bool dropped = i % 4 == 3;
    addStickman({left + i * kRowSpacing, scene::kGroundTop + kStandHeight + (dropped ? 3.0f : 0)},
                dropped ? 70.0f : 0);
  }
  world_->awakenPending();
}

float Crowd::crowdTop(bool restingOnly) const {
  float top = scene::kGroundTop;
  for (const auto& part : parts_)
    if (b2Body* b = part ? part->body() : nullptr;
        b && (!restingOnly || b->GetLinearVelocity().Length() < kResting))
      top = std::max(top, b->GetPosition().y);
  return top;
}

int Crowd::insideWalls() const {
  int n = 0;
  for (const auto& man : men_)
    if (host::Object* torso = man ? stickman::part(man.get(), stickman::kTorso) : nullptr)
      n += std::fabs(torso->position().x) < kWallInner;
  return n;
}

void Crowd::holdWeapon(float height) {
  // A knife: it aims at the nearest torso every step like a gun, but makes no bullets, so both
  // worlds keep the same bodies and the comparison stays fair.
  host::Object* knife = world_->find("noz1");
  if (!knife) return;
  host::Object* copy = scene::spawnCopy(*world_, knife, {0, height});
  if (auto* rb = copy->get<host::Rigidbody>()) rb->setBodyType(host::BodyType::kinematic);
  if (auto* grab = copy->get<stickPress>()) grab->press = true;
}

void Crowd::push(size_t part, host::Vec2 force) {
  if (part < parts_.size())
    if (host::Rigidbody* rb = parts_[part].get()) rb->addForce(force);
}

}  // namespace bench
