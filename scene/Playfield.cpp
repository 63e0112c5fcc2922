#include "scene/Playfield.h"

#include <string>

#include "controls/BinArea.h"
#include "host/Assets.h"
#include "host/Collider.h"
#include "host/HingeJoint.h"
#include "host/Rigidbody.h"
#include "host/SpriteRenderer.h"
#include "scene/Pictures.h"
#include "stickmen/MouseHinge.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/blood.h"

namespace scene {

namespace {
// The walls stand just outside the anchor's reach, so nothing is dragged through them.
constexpr float kWallInnerX = 26;
constexpr float kCeilingY = 24;
constexpr float kFieldHalfWidth = 60;
constexpr float kTile = 4;
constexpr int kDirtRows = 6;
constexpr float kTileOverlap = 0.03f;
constexpr int kBloodDrops = 6;

host::Object* solidBox(host::World& world, const std::string& name, host::Object* parent,
                       host::Vec2 centre, host::Vec2 size) {
  host::Object* o = world.create(name, parent);
  o->setLocalPosition({centre.x, centre.y, 0});
  o->add<host::Collider>()->size = size;
  return o;
}

// Tiles a picture over a rectangle with plain picture objects.
void tile(host::World& world, host::Object* parent, const host::Sprite* sprite, host::Vec2 from,
          host::Vec2 step, int count) {
  for (int i = 0; i < count; ++i) {
    host::Object* t = world.create("tile", parent);
    host::Vec2 at = from + step * static_cast<float>(i);
    t->setPosition(host::Vec3{at.x, at.y, 0});
    auto* picture = addPicture(t, sprite, -1);
    // A hair of overlap, so no seam shows between tiles at in-between zooms.
    if (sprite) picture->size = sprite->size + host::Vec2{kTileOverlap, kTileOverlap};
  }
}
}  // namespace

host::Object* buildFingerAnchor(host::World& world) {
  host::Object* anchor = world.create("MouseHinge");
  auto* body = anchor->add<host::Rigidbody>();
  body->bodyType = host::BodyType::kinematic;
  auto* hinge = anchor->add<host::HingeJoint>();
  hinge->autoConfigureConnectedAnchor = false;  // set at each grab, at the touched point
  anchor->add<MouseHinge>();
  host::Object* checker = world.create("HingeCheckerCollider", anchor);
  auto* area = checker->add<host::Collider>();
  area->shape = host::ShapeKind::circle;
  area->radius = 0.1f;
  area->isTrigger = true;
  return anchor;
}

void buildGroundAndWalls(host::World& world) {
  const host::Sprite* groundArt = world.assets().sprite("ground");
  const host::Sprite* wallArt = world.assets().sprite("wall");
  host::Object* ground =
      solidBox(world, "Ground", nullptr, {0, kGroundTop - 2}, {kFieldHalfWidth * 2, 4});
  ground->get<host::Collider>()->friction = 0.9f;
  int groundTiles = static_cast<int>(kFieldHalfWidth * 2 / kTile);
  tile(world, ground, groundArt, {-kFieldHalfWidth + kTile / 2, kGroundTop - 0.5f}, {kTile, 0},
       groundTiles);
  // Plain earth below the grass, deep enough that the lowest, widest view never sees under it.
  const host::Sprite* dirtArt = world.assets().sprite("dirt");
  for (int row = 0; row < kDirtRows; ++row)
    tile(world, ground, dirtArt,
         {-kFieldHalfWidth + kTile / 2, kGroundTop - 1 - kTile / 2 - row * kTile}, {kTile, 0},
         groundTiles);

  host::Object* zid = world.create("Zid");
  float height = kCeilingY - kGroundTop;
  float midY = (kCeilingY + kGroundTop) / 2;
  int wallTiles = static_cast<int>(height / kTile) + 1;
  for (float side : {-1.0f, 1.0f}) {
    host::Object* wall = solidBox(world, side < 0 ? "WallLeft" : "WallRight", zid,
                                  {side * (kWallInnerX + 0.5f), midY}, {1, height});
    tile(world, wall, wallArt, {side * (kWallInnerX + 0.5f), kGroundTop + kTile / 2}, {0, kTile},
         wallTiles);
  }
  solidBox(world, "Ceiling", zid, {0, kCeilingY + 0.5f}, {kWallInnerX * 2 + 2, 1});
}

std::vector<host::Object*> buildBackgrounds(host::World& world, int shown) {
  std::vector<host::Object*> out;
  for (int i = 0; i < 3; ++i) {
    std::string name = "bg" + std::to_string(i + 1);
    host::Object* bg = world.create(name);
    bg->setLocalPosition({0, 8, 50});
    bg->setLocalScale({6, 6, 1});  // covers the whole pan area at the widest zoom
    addPicture(bg, world.assets().sprite(name), 0, "Background");
    bg->setActive(i == shown);
    out.push_back(bg);
  }
  return out;
}

host::Object* buildBloodTemplate(host::World& world) {
  host::Object* splash = world.create(std::string(stickman::kBloodTemplate));
  splash->add<blood>();
  const host::Sprite* dropArt = world.assets().sprite("blood_drop");
  for (int i = 0; i < kBloodDrops; ++i) {
    host::Object* drop = world.create("drop", splash);
    drop->setLocalPosition({0.05f * (i - kBloodDrops / 2), 0.03f * (i % 3), 0});
    drop->add<host::Rigidbody>()->mass = 0.5f;
    auto* shape = drop->add<host::Collider>();
    shape->shape = host::ShapeKind::circle;
    shape->radius = 0.25f;
    shape->onlyTouchesStatic = true;
    addPicture(drop, dropArt, 20)->size = {0.5f, 0.5f};
  }
  splash->setActive(false);
  return splash;
}

host::Object* buildBinArea(host::World& world, host::Object* binControl) {
  host::Object* area = world.create("BinArea");
  // A dynamic body without gravity: a kinematic finger only meets triggers on dynamic bodies.
  auto* body = area->add<host::Rigidbody>();
  body->gravityScale = 0;
  body->freezeRotation = true;
  auto* shape = area->add<host::Collider>();
  shape->isTrigger = true;
  area->add<BinArea>()->control = host::Ref<host::Object>(binControl);
  return area;
}

}  // namespace scene
