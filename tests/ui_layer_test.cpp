#include <gtest/gtest.h>

#include "host/ui/Button.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/UiLayer.h"
#include "host/ui/UiRect.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class UiClickTarget : public BehaviourOf<UiClickTarget> {
 public:
  int clicks = 0, enters = 0, exits = 0, worldEnters = 0;
  void Press() { ++clicks; }
  void onPointerEnter() override { ++enters; }
  void onPointerExit() override { ++exits; }
};
STICKBOX_BEHAVIOUR(UiClickTarget);
STICKBOX_HANDLER(UiClickTarget, Press);

struct RectCase {
  Vec2 anchorMin, anchorMax, pivot, position, size, scale;
  ScreenRect want;  // on a 1280×720 screen
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    canvasObject = world.create("Canvas");
    canvas = canvasObject->add<Canvas>();
    handlerOwner = world.create("owner")->add<UiClickTarget>();
  }
  Object* control(Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object* o = world.create("control", parent);
    auto* r = o->add<UiRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = pos;
    r->size = size;
    return o;
  }
  Button* button(Vec2 pos, Vec2 size = {200, 100}) {
    Object* o = control(canvasObject, {0.5f, 0.5f}, pos, size);
    o->add<Image>();
    auto* b = o->add<Button>();
    b->target = Ref<Behaviour>(handlerOwner);
    b->handler = "Press";
    return b;
  }
  void pointer(Input::PointerAction a, Vec2 at) {
    world.input().pointerEvent(a, at);
    world.step(1.0f / 60);
  }
  void tap(Vec2 down, Vec2 up) {
    pointer(Input::PointerAction::down, down);
    pointer(Input::PointerAction::up, up);
  }

  World world;
  Object* canvasObject;
  Canvas* canvas;
  UiClickTarget* handlerOwner;
};

TEST_F(UiTest, AnchoredRectanglesLandOnTheScreen) {
  const RectCase cases[] = {
      // centred 200×100, moved right and up (y up in the canvas, down on screen)
      {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {200, 100}, {1, 1}, {640, 260, 200, 100}},
      // top-right corner, pivot at its own top-right
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {150, 80}, {1, 1}, {1130, 0, 150, 80}},
      // stretched over the whole canvas, 50 in from every edge
      {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {1, 1}, {50, 50, 1180, 620}},
      // bottom strip stretched across, 90 high
      {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 90}, {1, 1}, {0, 630, 1280, 90}},
      // scaled about its pivot
      {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {2, 2}, {540, 260, 200, 200}},
  };
  for (const RectCase& c : cases) {
    Object* o = world.create("c", canvasObject);
    auto* r = o->add<UiRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->size = c.size;
    r->scale = c.scale;
    auto got = world.ui().controlRect(o);
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, c.want.x, 0.01f);
    EXPECT_NEAR(got->y, c.want.y, 0.01f);
    EXPECT_NEAR(got->w, c.want.w, 0.01f);
    EXPECT_NEAR(got->h, c.want.h, 0.01f);
  }
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParentAndTheCanvasScales) {
  Object* panel = control(canvasObject, {0, 0}, {0, 0}, {400, 200});
  panel->get<UiRect>()->pivot = {0, 0};
  Object* child = control(panel, {1, 1}, {-50, -50}, {20, 20});
  EXPECT_EQ(*world.ui().controlCenter(child), (Vec2{350, 570}));
  world.screenWidth = 640;  // half the reference resolution each way
  world.screenHeight = 360;
  EXPECT_EQ(*world.ui().controlCenter(child), (Vec2{175, 285}));
  EXPECT_FALSE(world.ui().controlCenter(canvasObject));  // the canvas itself is no control
  panel->setActive(false);
  EXPECT_FALSE(world.ui().controlCenter(child));  // hidden with its parent
}

TEST_F(UiTest, ScaleFactorBlendsWidthAndHeight) {
  struct Case {
    int w, h;
    float match, want;
  } cases[] = {{1280, 720, 0.5f, 1}, {640, 360, 0.5f, 0.5f},      {2560, 720, 0, 2},
               {2560, 720, 1, 1},    {2560, 720, 0.5f, 1.41421f}, {1280, 1440, 0, 1}};
  for (const Case& c : cases) {
    world.screenWidth = c.w;
    world.screenHeight = c.h;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(world), c.want, 1e-4f) << c.w << "x" << c.h << " " << c.match;
  }
  // Expanding takes the tighter side, whatever the blend says.
  canvas->expand = true;
  const Case expanded[] = {{1280, 720, 0.5f, 1},
                           {2340, 1080, 0.5f, 1.5f},
                           {1080, 2340, 0.5f, 0.84375f},
                           {800, 600, 0.5f, 0.625f}};
  for (const Case& c : expanded) {
    world.screenWidth = c.w;
    world.screenHeight = c.h;
    EXPECT_NEAR(canvas->scaleFactor(world), c.want, 1e-4f) << c.w << "x" << c.h << " expand";
  }
}

TEST_F(UiTest, AClickIsDownAndUpOverTheSameButton) {
  Button* b = button({0, 0});  // centre of the screen, 540..740 × 310..410
  Button* other = button({300, 0});
  tap({640, 360}, {650, 370});
  EXPECT_EQ(handlerOwner->clicks, 1);
  tap({640, 360}, {100, 100});  // dragged off before letting go
  tap({100, 100}, {640, 360});  // came onto it already pressed
  tap({640, 360}, {940, 360});  // let go over another button
  EXPECT_EQ(handlerOwner->clicks, 1);
  b->interactable = false;
  tap({640, 360}, {640, 360});
  EXPECT_EQ(handlerOwner->clicks, 1);
  b->interactable = true;
  b->object().setActive(false);
  tap({640, 360}, {640, 360});
  EXPECT_EQ(handlerOwner->clicks, 1);
  // Down and up within one frame still counts.
  world.input().pointerEvent(Input::PointerAction::down, {940, 360});
  world.input().pointerEvent(Input::PointerAction::up, {940, 360});
  world.step(1.0f / 60);
  EXPECT_EQ(handlerOwner->clicks, 2);
  (void)other;
}

TEST_F(UiTest, LaterControlsAreOnTop) {
  Button* under = button({0, 0});
  Button* over = button({50, 0});
  over->handler = "nothing";
  EXPECT_EQ(world.ui().controlAt({700, 360}), &over->object());
  EXPECT_EQ(world.ui().controlAt({560, 360}), &under->object());
  tap({700, 360}, {700, 360});
  EXPECT_EQ(handlerOwner->clicks, 0);  // the covered button never heard it
  // Canvases go by their order before their creation.
  Object* top = world.create("Overlay");
  top->add<Canvas>()->sortingOrder = 1;
  Object* card = control(top, {0.5f, 0.5f}, {0, 0}, {50, 50});
  card->add<Image>();
  canvas->sortingOrder = 2;  // the first canvas raised above it
  EXPECT_EQ(world.ui().controlAt({640, 360}), &over->object());
  canvas->sortingOrder = 0;
  EXPECT_EQ(world.ui().controlAt({640, 360}), card);
}

TEST_F(UiTest, ControlsTakeThePointerFromTheWorld) {
  Object* cam = world.create("Main Camera");
  cam->setTag("MainCamera");
  cam->setLocalPosition({0, 0, -10});
  cam->add<Camera>();
  Object* crate = game_test::box(world, "crate", {0, 0}, {2, 2}, BodyType::fixed);
  auto* crateProbe = crate->add<UiClickTarget>();
  Button* b = button({0, 0});
  auto* buttonProbe = b->object().add<UiClickTarget>();
  pointer(Input::PointerAction::move, {640, 360});
  EXPECT_TRUE(world.ui().pointerOverControl());
  EXPECT_TRUE(b->over);
  EXPECT_EQ(buttonProbe->enters, 1);
  EXPECT_EQ(crateProbe->enters, 0);  // the crate behind the button does not see the pointer

  b->object().get<Image>()->enabled = false;
  world.step(1.0f / 60);  // a button whose picture is switched off lets the pointer through
  EXPECT_FALSE(world.ui().pointerOverControl());
  b->object().get<Image>()->enabled = true;
  world.step(1.0f / 60);
  EXPECT_TRUE(world.ui().pointerOverControl());

  b->object().setActive(false);
  world.step(1.0f / 60);
  EXPECT_FALSE(world.ui().pointerOverControl());
  EXPECT_FALSE(b->over);
  EXPECT_EQ(crateProbe->enters, 2);  // once under the switched-off picture, once now

  b->object().setActive(true);
  world.step(1.0f / 60);
  EXPECT_EQ(crateProbe->exits, 2);
  pointer(Input::PointerAction::move, {100, 100});
  EXPECT_EQ(buttonProbe->exits, 2);
  EXPECT_FALSE(world.ui().pointerOverControl());
}

}  // namespace
