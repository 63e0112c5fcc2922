/*
 * Checks the camera's conversions between pixels and world units, which collider the pointer
 * meets, the order sprites are drawn in and how an animator picks pictures. Each test builds its
 * own small world, so no state passes between them. The pointer tests rest on the camera: a world
 * point is turned into a pixel, sent as a pointer move, and the following step brings the
 * callbacks that are counted. Picking and drawing both rank by sorting layer first and sorting
 * order second.
 */
#include <gtest/gtest.h>

#include "host/render/Animator.h"
#include "host/core/Assets.h"
#include "host/render/Camera.h"
#include "host/render/DrawList.h"
#include "host/ui/Input.h"
#include "host/ui/PointerOver.h"
#include "host/render/SpriteRenderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// `size` is half the visible height in world units, so 5 on a screen 720 pixels high gives 720 /
// 10 = 72 pixels per unit.
Camera* mainCamera(World& w, Vec2 at, float size) {
  Object* o = w.create("Main Camera");
  o->setTag("MainCamera");
  o->setLocalPosition({at.x, at.y, -10});
  auto* c = o->add<Camera>();
  c->orthographicSize = size;
  return c;
}

// Both axes share the scale h / (2 * size), and y flips because screen y grows downwards. In the
// zoomed case that is 720 / 6 = 120 pixels per unit: pixel (640, 0) lies 360 pixels above the
// centre, 3 units over the camera's y of -1, hence (2, 2).
TEST(CameraConversion, ScreenAndWorldAgreeAtEverySizeAndAspect) {
  struct Case {
    int w, h;
    float size;
    Vec2 camera, screen, world;
  } cases[] = {
      {1280, 720, 5, {0, 0}, {640, 360}, {0, 0}},          // centre
      {1280, 720, 5, {0, 0}, {0, 0}, {-8.8889f, 5}},       // top-left corner
      {1280, 720, 5, {0, 0}, {1280, 720}, {8.8889f, -5}},  // bottom-right
      {1280, 720, 3, {2, -1}, {640, 0}, {2, 2}},           // zoomed in, moved
      {1280, 720, 10, {0, 0}, {1280, 360}, {17.7778f, 0}},
      {720, 1280, 5, {0, 0}, {720, 0}, {2.8125f, 5}},  // portrait phone
      {1000, 1000, 2, {-3, 4}, {250, 750}, {-4, 3}},   // square
  };
  for (const Case& c : cases) {
    World w;
    w.screenWidth = c.w;
    w.screenHeight = c.h;
    Camera* cam = mainCamera(w, c.camera, c.size);
    Vec2 got = cam->screenToWorld(c.screen);
    EXPECT_NEAR(got.x, c.world.x, 1e-3f) << c.w << "x" << c.h << " size " << c.size;
    EXPECT_NEAR(got.y, c.world.y, 1e-3f) << c.w << "x" << c.h << " size " << c.size;
    // The way back is compared in pixels, with a wider tolerance, because the table's world values
    // are rounded and the scale multiplies that error.
    Vec2 back = cam->worldToScreen(c.world);
    EXPECT_NEAR(back.x, c.screen.x, 0.05f);
    EXPECT_NEAR(back.y, c.screen.y, 0.05f);
    EXPECT_NEAR(cam->halfWidth() * 2 / (c.size * 2), float(c.w) / c.h, 1e-5f);
  }
}

// Below minAspect the width is held and the height grows. At 800x600 the half width stays 5 * 16 /
// 9 = 8.8889, and dividing by the aspect 1.3333 gives a half height of 6.6667.
TEST(CameraConversion, ATallScreenKeepsTheWidthOfTheShortestAspect) {
  struct Case {
    int w, h;
    float halfWidth, halfHeight;
  } cases[] = {{1280, 720, 8.8889f, 5},       // as wide as the least aspect: unchanged
               {2340, 1080, 10.8333f, 5},     // wider: more width, the same height
               {800, 600, 8.8889f, 6.6667f},  // narrower: the width kept, more height
               {1080, 2340, 8.8889f, 19.2593f}};
  for (const Case& c : cases) {
    World w;
    w.screenWidth = c.w;
    w.screenHeight = c.h;
    Camera* cam = mainCamera(w, {0, 0}, 5);
    cam->minAspect = 16.0f / 9;
    EXPECT_NEAR(cam->halfWidth(), c.halfWidth, 1e-3f) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->halfHeight(), c.halfHeight, 1e-3f) << c.w << "x" << c.h;
    // The top right pixel must land on both half extents, so the conversion has to use the widened
    // view and not orthographicSize alone.
    Vec2 corner = cam->screenToWorld({float(c.w), 0});
    EXPECT_NEAR(corner.x, c.halfWidth, 1e-3f);
    EXPECT_NEAR(corner.y, c.halfHeight, 1e-3f);
  }
}

// Two overlapping crates; the one drawn on top gets the pointer whichever was made first.
class PointerOverTest : public ::testing::Test {
 protected:
  PointerOverTest() {
    mainCamera(world, {0, 0}, 5);  // 72 px per unit on 1280×720
    back = crate("back", {0, 0}, 0);
    front = crate("front", {0.5f, 0}, 0);
    back->object().get<SpriteRenderer>()->sortingOrder = 3;  // made first, drawn last
  }
  // Fixed bodies stay put although the crates overlap, so back keeps spanning x from -1 to 1 and
  // front from -0.5 to 1.5.
  game_test::Probe* crate(const char* name, Vec2 at, int order) {
    Object* o = game_test::box(world, name, at, {2, 2}, BodyType::fixed);
    o->add<SpriteRenderer>()->sortingOrder = order;
    return o->add<game_test::Probe>();
  }
  // One call is one pointer event and one frame, which lets the tests count callbacks per move.
  void moveTo(Vec2 worldPoint) {
    world.input().pointerEvent(Input::PointerAction::move,
                               world.mainCamera()->worldToScreen(worldPoint));
    world.step(1.0f / 60);
  }
  World world;
  game_test::Probe* back;
  game_test::Probe* front;
};

class PointerCounter : public BehaviourOf<PointerCounter> {
 public:
  int enters = 0, overs = 0, exits = 0;
  void onPointerEnter() override { ++enters; }
  void onPointerOver() override { ++overs; }
  void onPointerExit() override { ++exits; }
};
STICKBOX_BEHAVIOUR(PointerCounter);

TEST_F(PointerOverTest, TheTopmostColliderGetsEnterOverAndLeave) {
  auto* backCount = back->object().add<PointerCounter>();
  auto* frontCount = front->object().add<PointerCounter>();
  // Two moves within the same crate give one enter but two overs: the frame of entering counts as
  // an over too.
  moveTo({0.25f, 0});  // inside both
  moveTo({0.3f, 0});
  EXPECT_EQ(backCount->enters, 1);
  EXPECT_EQ(backCount->overs, 2);
  EXPECT_EQ(frontCount->enters, 0);
  moveTo({1.3f, 0});  // only the front one reaches here
  EXPECT_EQ(backCount->exits, 1);
  EXPECT_EQ(frontCount->enters, 1);
  moveTo({5, 4});  // over nothing
  EXPECT_EQ(frontCount->exits, 1);
  EXPECT_EQ(backCount->enters, 1);
}

// Back still has order 3 against front's 0, so only the layer can put front on top.
TEST_F(PointerOverTest, SortingLayerOutranksOrder) {
  front->object().get<SpriteRenderer>()->sortingLayer = "Front";
  world.step(1.0f / 60);
  PointerOver picker(world);
  Collider* top = picker.topmostAt({0.25f, 0});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(&top->object(), &front->object());
}

TEST(DrawOrder, LayerThenOrderThenCreation) {
  World w;
  Sprite pic;
  auto add = [&](const char* name, const char* layer, int order) {
    auto* sr = w.create(name)->add<SpriteRenderer>();
    sr->sprite = &pic;
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
  };
  auto* a = add("a", "Front", 0);
  auto* b = add("b", "Default", 7);
  auto* c = add("c", "Background", 50);
  auto* d = add("d", "Default", 7);
  auto* e = add("e", "Default", -1);
  // The next three must be left out of the list: a disabled renderer, an inactive object and a
  // renderer without a sprite.
  add("off", "Default", 0)->enabled = false;
  add("hidden", "Default", 0)->object().setActive(false);
  w.create("no picture")->add<SpriteRenderer>();
  std::vector<const SpriteRenderer*> got;
  for (const DrawItem& item : buildDrawList(w)) got.push_back(item.sprite);
  // Background comes first despite its order of 50. Within Default, -1 precedes 7, and b and d tie
  // at 7, so the one created first is drawn first.
  EXPECT_EQ(got, (std::vector<const SpriteRenderer*>{c, e, b, d, a}));
}

TEST(AnimatorStates, TriggersSwitchPicturesAtTheFrameRate) {
  World w;
  Sprite stand1, walk1, walk2, walk3;
  Object* alien = w.create("alien");
  auto* sr = alien->add<SpriteRenderer>();
  auto* anim = alien->add<Animator>();
  anim->addState({"stay", {&stand1}, 1, true});
  anim->addState({"walk", {&walk1, &walk2, &walk3}, 10, true});
  w.awakenPending();
  EXPECT_EQ(sr->sprite, &stand1);
  anim->setTrigger("walk");
  // The first picture shows at once, before any step.
  EXPECT_EQ(sr->sprite, &walk1);
  // 0.15 s is 1.5 pictures, index 1; 0.35 s is 3.5, index 3, which wraps to 0. Both fall
  // mid-picture, so rounding in the summed steps cannot change the result.
  for (int i = 0; i < 6; ++i) w.step(0.025f);  // 0.15 s at 10 pictures a second
  EXPECT_EQ(sr->sprite, &walk2);
  for (int i = 0; i < 8; ++i) w.step(0.025f);  // 0.35 s: around again
  EXPECT_EQ(sr->sprite, &walk1);
  anim->setTrigger("walk");  // already walking: keeps its place
  EXPECT_EQ(anim->frameIndex(), 0);
  for (int i = 0; i < 3; ++i) w.step(0.04f);
  EXPECT_EQ(sr->sprite, &walk2);
  anim->setTrigger("fly");  // no such state: nothing changes
  EXPECT_EQ(anim->currentState(), "walk");
  anim->setTrigger("stay");
  EXPECT_EQ(sr->sprite, &stand1);
  // The copy must drive its own SpriteRenderer: switching it to walk leaves the original standing.
  Object* copy = w.instantiate(alien);  // a copy animates on its own
  copy->get<Animator>()->setTrigger("walk");
  EXPECT_EQ(copy->get<SpriteRenderer>()->sprite, &walk1);
  EXPECT_EQ(sr->sprite, &stand1);
}

}  // namespace

// The area covers the tested point and has a sorting layer of its own, yet being a trigger it is
// passed over, and back wins by its order of 3.
TEST_F(PointerOverTest, TriggerAreasDoNotHideWhatLiesUnderThem) {
  Object* area = world.create("HingeCheckerCollider");
  auto* c = area->add<Collider>();
  c->isTrigger = true;
  c->size = {5, 5};
  area->add<SpriteRenderer>()->sortingLayer = "ui";
  world.step(1.0f / 60);
  PointerOver picker(world);
  Collider* top = picker.topmostAt({0.25f, 0});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(&top->object(), &back->object());
}
