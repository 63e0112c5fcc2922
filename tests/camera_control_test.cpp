/*
 * Pan and zoom are tested on a bare world with one camera and two zoom buttons. The tests feed
 * touch, mouse and wheel events to Input, call beginFrame to start a frame with them, and then
 * call CameraControl::run by hand, so each camera step can be checked alone. The zoom flags, the
 * target size and the grabbed point are shared through display, while the resulting size and
 * position are read back from the camera.
 */
#include <gtest/gtest.h>

#include "controls/cameraButton.h"
#include "host/core/Application.h"
#include "host/ui/Button.h"
#include "host/render/Camera.h"
#include "host/ui/Input.h"
#include "tests/support/HostFixture.h"
#include "director/CameraControl.h"
#include "director/CameraGestures.h"
#include "director/display.h"

using namespace host;

namespace {
// A camera carrying the world controller and two zoom buttons, nothing else.
struct CameraRig {
  World w;
  display* d;
  Camera* cam;
  Button* zoomInButton;
  CameraRig() {
    Object* camObj = w.create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->setLocalPosition({0, 0, -10});
    cam = camObj->add<Camera>();
    d = camObj->add<display>();
    Object* zi = w.create("zoomI");
    zoomInButton = bound(zi, "onZoomInClick");
    d->zoomI = zi;
    d->zoomO = w.create("zoomO");
    bound(d->zoomO.get(), "onZoomOutClick");
    // The buttons are in place before the new objects are woken, so waking code can already find
    // them.
    w.awakenPending();
  }
  static Button* bound(Object* o, const char* handler) {
    auto* b = o->add<Button>();
    b->target = Ref<Behaviour>(o->add<cameraButton>());
    b->handler = handler;
    return b;
  }
  // Runs the camera code until it has cleared both zoom flags. Only runs that changed the size are
  // counted, so a last one that just drops the flag is left out.
  int stepsUntilIdle() {
    int steps = 0;
    float before = cam->orthographicSize;
    while (d->zoomIn || d->zoomOut) {
      CameraControl::run(*d);
      if (cam->orthographicSize != before) ++steps;
      before = cam->orthographicSize;
    }
    return steps;
  }
  Vec2 screenOf(Vec2 world) { return cam->worldToScreen(world); }
};
}  // namespace

TEST(CameraControl, ZoomStepsStopOneStepPastTheLimit) {
  // Each step changes the size by 0.075, and the limit or target is checked before the step. From
  // 3.5, seven steps give 2.975, the first size below 3; from 5, 17 steps give 3.725, still above
  // 3.7, so an 18th ends at 3.65.
  struct Case {
    float from, target;
    bool in;
    int steps;
    float end;
  } cases[] = {
      {3.5f, 2.2f, true, 7, 2.975f},     // the limit of 3 stops it
      {9.5f, 10.8f, false, 7, 10.025f},  // the limit of 10 stops it
      {5.0f, 3.7f, true, 18, 3.65f},     // the target stops it, one step past
  };
  for (auto& c : cases) {
    CameraRig rig;
    rig.cam->orthographicSize = c.from;
    rig.d->orthSize = c.target;
    (c.in ? rig.d->zoomIn : rig.d->zoomOut) = true;
    EXPECT_EQ(rig.stepsUntilIdle(), c.steps) << c.from;
    EXPECT_NEAR(rig.cam->orthographicSize, c.end, 1e-3) << c.from;
  }
}

TEST(CameraControl, ZoomOutPressDuringZoomInWaitsAFrame) {
  CameraRig rig;
  rig.cam->orthographicSize = 5;
  rig.d->orthSize = 3.7f;
  rig.d->zoomIn = true;
  CameraControl::run(*rig.d);
  EXPECT_NEAR(rig.cam->orthographicSize, 4.925f, 1e-4);
  // Both flags are now set and the shared target is 6.225. The next run is spent on ending the
  // zoom in, and the one after takes the first step out, from 4.925 to 5.0.
  rig.d->zoomOut = true;
  rig.d->orthSize = 4.925f + 1.3f;
  CameraControl::run(*rig.d);  // zoom in finds the size below its new target and stops
  EXPECT_FALSE(rig.d->zoomIn);
  EXPECT_NEAR(rig.cam->orthographicSize, 4.925f, 1e-4);
  CameraControl::run(*rig.d);
  EXPECT_NEAR(rig.cam->orthographicSize, 5.0f, 1e-4);
}

TEST(CameraControl, PanKeepsTheGrabbedPointUnderTheFingerWithinLimits) {
  CameraRig rig;
  rig.d->move = true;
  Input& in = rig.w.input();
  Vec2 start = rig.screenOf({1, 1});
  in.touchEvent(0, TouchPhase::began, start);
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_TRUE(rig.d->pressedMove);
  in.touchEvent(0, TouchPhase::moved, start + Vec2{100, -50});
  in.beginFrame();
  CameraControl::run(*rig.d);
  Vec2 under = rig.cam->screenToWorld(start + Vec2{100, -50});
  EXPECT_NEAR(under.x, 1, 1e-3) << "the world point stays under the finger";
  EXPECT_NEAR(under.y, 1, 1e-3);
  EXPECT_EQ(rig.cam->object().position().z, -10);
  // The drag is far larger than the screen so that the limits decide: moving the finger left and
  // up pushes the camera right and down, to x 25 and y -5.72.
  in.touchEvent(0, TouchPhase::moved, start + Vec2{-100000, -100000});
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_EQ(rig.cam->object().position().x, 25);
  EXPECT_FLOAT_EQ(rig.cam->object().position().y, -5.72f + 0) << "y is clamped below";
  in.touchEvent(0, TouchPhase::moved, start + Vec2{100000, 100000});
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_EQ(rig.cam->object().position().x, -25);
  EXPECT_FLOAT_EQ(rig.cam->object().position().y, 17.72f);
  in.touchEvent(0, TouchPhase::ended, start);
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_FALSE(rig.d->pressedMove);
}

TEST(CameraControl, NoPanFromAZoomButtonWithoutMoveModeOrWithAPhonesMouse) {
  CameraRig rig;
  Input& in = rig.w.input();
  rig.d->move = true;
  rig.zoomInButton->over = true;
  in.touchEvent(0, TouchPhase::began, {100, 100});
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_FALSE(rig.d->pressedMove) << "a touch beginning over a zoom button starts no pan";
  rig.zoomInButton->over = false;
  in.touchEvent(0, TouchPhase::cancelled, {100, 100});
  // Two frames begin with no camera run between them, so the camera code gets no run on the
  // cancelled touch itself before the mouse is tried.
  in.beginFrame();
  in.beginFrame();
  rig.w.app().platform = Platform::android;
  // Move mode is still on and no zoom button is hovered, so the platform alone keeps this drag
  // from panning.
  in.pointerEvent(Input::PointerAction::down, {100, 100});
  in.pointerEvent(Input::PointerAction::move, {300, 300});
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_EQ(rig.cam->object().position().xy(), Vec2(0, 0)) << "a phone's mouse never pans";
  rig.d->move = false;
  in.touchEvent(1, TouchPhase::began, {100, 100});
  in.beginFrame();
  CameraControl::run(*rig.d);
  EXPECT_FALSE(rig.d->pressedMove);
}

TEST(CameraControl, CancelledTouchLeavesPanFlagAndNextTouchStartsAfresh) {
  CameraRig rig;
  rig.d->move = true;
  Input& in = rig.w.input();
  in.touchEvent(0, TouchPhase::began, {600, 300});
  in.beginFrame();
  CameraControl::run(*rig.d);
  in.touchEvent(0, TouchPhase::cancelled, {600, 300});
  in.beginFrame();
  CameraControl::run(*rig.d);
  // Unlike an ended touch, a cancelled one does not clear the flag.
  EXPECT_TRUE(rig.d->pressedMove);
  in.beginFrame();
  Vec2 p{200, 200};
  in.touchEvent(5, TouchPhase::began, p);
  in.beginFrame();
  CameraControl::run(*rig.d);
  // The new touch has another id and place, and it must replace the grabbed point; with the one
  // left from (600, 300) the view would jump.
  EXPECT_EQ(rig.d->pressedPos, rig.cam->screenToWorld(p));
}

TEST(CameraGestures, WheelAndPinchPressTheZoomButtonsForThePlayer) {
  CameraRig rig;
  auto* gestures = rig.cam->object().add<CameraGestures>();
  Input& in = rig.w.input();
  in.wheelEvent(1);
  in.beginFrame();
  gestures->update();
  EXPECT_TRUE(rig.d->zoomIn);
  EXPECT_FLOAT_EQ(rig.d->orthSize, 5 - 1.3f);
  rig.d->zoomIn = false;
  in.beginFrame();
  in.touchEvent(0, TouchPhase::began, {500, 300});
  in.touchEvent(1, TouchPhase::began, {700, 300});
  in.beginFrame();
  gestures->update();
  in.touchEvent(1, TouchPhase::moved, {650, 300});  // fingers close: zoom out
  in.beginFrame();
  gestures->update();
  EXPECT_TRUE(rig.d->zoomOut);
  EXPECT_FALSE(rig.d->zoomIn);
  // The limits stay those of the buttons.
  rig.cam->orthographicSize = 10.02f;
  // The size is already past the limit of 10, so the run ends the zoom without a step, although
  // the target of 11.3 is not reached.
  rig.d->orthSize = 11.3f;
  CameraControl::run(*rig.d);
  EXPECT_FALSE(rig.d->zoomOut);
  EXPECT_FLOAT_EQ(rig.cam->orthographicSize, 10.02f);
}

// On a computer the mouse pans as a finger does: the first button in move mode, the middle and
// right buttons at any time.
TEST(CameraControl, TheMousePansOnAComputer) {
  struct Case {
    const char* name;
    int button;
    bool moveMode, overZoom;
    Platform platform;
    bool pans;
  } cases[] = {{"primaryInMoveMode", 0, true, false, Platform::desktop, true},
               {"primaryOutOfMoveMode", 0, false, false, Platform::desktop, false},
               {"rightAnyTime", 1, false, false, Platform::desktop, true},
               {"middleAnyTime", 2, false, false, Platform::editor, true},
               {"primaryFromAZoomButton", 0, true, true, Platform::desktop, false},
               {"rightOnAPhone", 1, false, false, Platform::ios, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraRig rig;
    rig.w.app().platform = c.platform;
    rig.d->move = c.moveMode;
    rig.zoomInButton->over = c.overZoom;
    Input& in = rig.w.input();
    // The pointer is moved to the spot before the button changes, since otherButtonEvent carries
    // no position.
    auto button = [&](bool down, Vec2 at) {
      in.pointerEvent(Input::PointerAction::move, at);
      if (c.button == 0)
        in.pointerEvent(down ? Input::PointerAction::down : Input::PointerAction::up, at);
      else
        in.otherButtonEvent(c.button, down);
      in.beginFrame();
      CameraControl::run(*rig.d);
    };
    Vec2 start = rig.screenOf({1, 1});
    button(true, start);
    // The hover ends before the drag, so a pan is refused because of where the press began and not
    // where the pointer is now.
    rig.zoomInButton->over = false;
    in.pointerEvent(Input::PointerAction::move, start + Vec2{100, -50});
    in.beginFrame();
    CameraControl::run(*rig.d);
    if (c.pans) {
      Vec2 under = rig.cam->screenToWorld(start + Vec2{100, -50});
      EXPECT_NEAR(under.x, 1, 1e-3) << "the world point stays under the mouse";
      EXPECT_NEAR(under.y, 1, 1e-3);
    } else {
      EXPECT_EQ(rig.cam->object().position().xy(), Vec2(0, 0));
    }
    button(false, start + Vec2{100, -50});
    EXPECT_FALSE(rig.d->pressedMove);
  }
}
