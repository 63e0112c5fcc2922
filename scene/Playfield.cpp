#include "scene/Playfield.h"

#include <optional>
#include <string>

#include "controls/BinArea.h"
#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "scene/Pictures.h"
#include "stickmen/MouseHinge.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/blood.h"

namespace scene {

namespace {
constexpr float kFieldHalfWidth = 60;
// Thicker than anything moves in one step (Box2D carries a body at most 2 units a step): a
// body that sinks into a wall is pushed back out on the side it came from.
constexpr float kWallThickness = 6;
constexpr float kGroundThickness = 10;
constexpr host::Color kConcrete{0.235f, 0.251f, 0.275f, 1};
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
  host::Object* ground = solidBox(world, "Ground", nullptr, {0, kGroundTop - kGroundThickness / 2},
                                  {kFieldHalfWidth * 2, kGroundThickness});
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
  float top = kCeilingY + kWallThickness;
  float height = top - kGroundTop;
  float midY = (top + kGroundTop) / 2;
  int wallTiles = static_cast<int>((kCeilingY - kGroundTop) / kTile) + 1;
  const host::Sprite* plain = world.assets().sprite("line_white");
  for (float side : {-1.0f, 1.0f}) {
    float midX = side * (kWallInnerX + kWallThickness / 2);
    host::Object* wall = solidBox(world, side < 0 ? "WallLeft" : "WallRight", zid, {midX, midY},
                                  {kWallThickness, height});
    auto* fill = addPicture(wall, plain, -2);
    fill->color = kConcrete;
    fill->size = {kWallThickness, height};
    tile(world, wall, wallArt, {side * (kWallInnerX + 0.5f), kGroundTop + kTile / 2}, {0, kTile},
         wallTiles);
  }
  float width = (kWallInnerX + kWallThickness) * 2;
  host::Object* ceiling =
      solidBox(world, "Ceiling", zid, {0, kCeilingY + kWallThickness / 2}, {width, kWallThickness});
  auto* fill = addPicture(ceiling, plain, -2);
  fill->color = kConcrete;
  fill->size = {width, kWallThickness};
  host::Object* edge = world.create("edge", ceiling);
  edge->setPosition(host::Vec3{0, kCeilingY + 0.06f, 0});
  auto* line = addPicture(edge, plain, -1);
  line->color = {0.16f, 0.17f, 0.19f, 1};
  line->size = {width, 0.12f};
}

namespace {
// How a background that shows a scene standing on the ground is framed: its picture is laid
// side by side along the floor at a scale where its floor line meets the ground, its top colour
// carries on above it, and its own floor covers the grass.
struct Framing {
  float scale;        // world units per picture unit
  float floorRow;     // height of the picture's floor line, from its top (0) to its bottom (1)
  host::Color above;  // the picture's colour along its top edge
  const char* floorArt;
  host::Color below;  // what lies under its floor, in place of the earth
};

constexpr int kBackdropCopies = 3;  // side by side: wider than the widest view at the pan limits
constexpr float kSkyHeight = 60;
constexpr float kUnderDepth = 26;  // deeper than the lowest, widest view reaches

void frameOnTheGround(host::World& world, host::Object* bg, const host::Sprite* art,
                      const Framing& f) {
  host::Vec2 size = (art ? art->size : host::Vec2{16, 9}) * f.scale;
  float top = kGroundTop + f.floorRow * size.y;
  host::Object* sky = world.create("sky", bg);
  sky->setLocalPosition({0, top + kSkyHeight / 2 - 0.05f, 1});
  auto* fill = addPicture(sky, world.assets().sprite("line_white"), -1, "Background");
  fill->color = f.above;
  fill->size = {kFieldHalfWidth * 2, kSkyHeight};
  for (int i = 0; i < kBackdropCopies; ++i) {
    host::Object* copy = world.create("backdrop", bg);
    float x = (i - (kBackdropCopies - 1) / 2.0f) * size.x;
    copy->setLocalPosition({x, top - size.y / 2, 0});
    copy->setLocalScale({f.scale, f.scale, 1});
    addPicture(copy, art, 0, "Background");
  }
  host::Object* floor = world.create("floor", bg);
  int tiles = static_cast<int>(kFieldHalfWidth * 2 / kTile);
  tile(world, floor, world.assets().sprite(f.floorArt),
       {-kFieldHalfWidth + kTile / 2, kGroundTop - 0.5f}, {kTile, 0}, tiles);
  host::Object* under = world.create("under", floor);
  under->setPosition(host::Vec3{0, kGroundTop - 1 - kUnderDepth / 2 + 0.05f, 0});
  auto* earth = addPicture(under, world.assets().sprite("line_white"), -1);
  earth->color = f.below;
  earth->size = {kFieldHalfWidth * 2, kUnderDepth};
}
}  // namespace

std::vector<host::Object*> buildBackgrounds(host::World& world, int shown) {
  // The hills are a far view: one picture, large enough for the whole pan area. The city and the
  // lab stand on the ground, at a size where a stickman is a person among them.
  const std::optional<Framing> framings[3] = {
      std::nullopt,
      Framing{2, 1.0f, {0.137f, 0.094f, 0.290f, 1}, "floor_street", {0.2f, 0.21f, 0.235f, 1}},
      Framing{2, 0.8f, {0.165f, 0.212f, 0.247f, 1}, "floor_lab", {0.165f, 0.2f, 0.22f, 1}}};
  std::vector<host::Object*> out;
  for (int i = 0; i < 3; ++i) {
    std::string name = "bg" + std::to_string(i + 1);
    host::Object* bg = world.create(name);
    const host::Sprite* art = world.assets().sprite(name);
    if (framings[i]) {
      bg->setLocalPosition({0, 0, 50});
      frameOnTheGround(world, bg, art, *framings[i]);
    } else {
      bg->setLocalPosition({0, 8, 50});
      bg->setLocalScale({6, 6, 1});  // covers the whole pan area at the widest zoom
      addPicture(bg, art, 0, "Background");
    }
    bg->setActive(i == shown);
    out.push_back(bg);
  }
  return out;
}

host::Object* buildBloodTemplate(host::World& world) {
  host::Object* splash = world.create(std::string(stickman::kBloodTemplate));
  splash->add<blood>();
  splash->add<host::AudioSource>()->clip = world.assets().clip("splat");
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
