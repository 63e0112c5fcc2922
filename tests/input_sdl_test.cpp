/*
 * Checks that SDL events turn into the right per-frame input state. The helpers build an event by
 * hand and pass it to SdlEvents, which updates the Input owned by World; a world step then makes
 * the change visible, so a test sends events first, steps a frame, and only then looks. Fingers,
 * the mouse and the back key are read back from Input, while quitting, resizing and the overlay
 * key are read from what handle() returns.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "host/ui/Input.h"
#include "host/ui/SdlEvents.h"
#include "host/core/World.h"

using namespace host;

namespace {

// A 400×200 screen fed with hand-made SDL events, one frame at a time.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() : events(world) {
    world.screenWidth = 400;
    world.screenHeight = 200;
  }
  // SDL gives finger positions as fractions of the window, so on this screen x 0.25 and y 0.5 mean
  // pixel (100, 100).
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    events.handle(e);
  }
  void mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    events.handle(e);
  }
  void frame() { world.step(1.0f / 60); }
  // Takes the small id that Input hands out, not SDL's finger id: finger 1001 is found as 0. Null
  // when no touch has that id.
  const Touch* touch(int id) {
    for (const Touch& t : world.input().touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }

  // Must stay declared before events, whose constructor takes it: members are built in order of
  // declaration.
  World world;
  SdlEvents events;
};

TEST_F(SdlInputTest, TouchPhasesFollowTheFingers) {
  Input& in = world.input();
  finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(touch(0)->phase, TouchPhase::began);
  EXPECT_EQ(touch(0)->position, (Vec2{100, 100}));
  EXPECT_TRUE(in.getMouseButtonDown(0));  // the first finger is pointer 0 too
  EXPECT_FALSE(in.mousePresent);

  finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f);
  finger(SDL_FINGERMOTION, 1001, 0.375f, 0.5f);
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(touch(0)->phase, TouchPhase::moved);
  EXPECT_EQ(touch(1)->phase, TouchPhase::began);  // the second finger gets the next id
  EXPECT_EQ(in.mousePosition(), (Vec2{150, 100}));
  EXPECT_FALSE(in.getMouseButtonDown(0));

  finger(SDL_FINGERMOTION, 2002, 0.9f, 0.1f);  // only the first finger moves the pointer
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::stationary);
  EXPECT_EQ(touch(1)->position, (Vec2{360, 20}));
  EXPECT_EQ(in.mousePosition(), (Vec2{150, 100}));

  finger(SDL_FINGERUP, 1001, 0.375f, 0.5f);
  frame();
  EXPECT_EQ(touch(0)->phase, TouchPhase::ended);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  // An ended touch is reported for one frame and dropped in the next. The finger left keeps id 1;
  // it does not slide down to 0.
  frame();
  EXPECT_EQ(in.touchCount(), 1);

  events.cancelTouches();  // the window lost focus with a finger down
  frame();
  EXPECT_EQ(touch(1)->phase, TouchPhase::cancelled);
  frame();
  EXPECT_EQ(in.touchCount(), 0);

  finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f);  // ids are reused from the lowest
  frame();
  EXPECT_NE(touch(0), nullptr);
  EXPECT_TRUE(in.getMouseButtonDown(0));
}

TEST_F(SdlInputTest, MouseMadeUpFromTouchIsIgnored) {
  Input& in = world.input();
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  // SDL sends a mouse event of its own for a touch, marked with this id. The finger already
  // presses pointer 0, so taking both would count one tap twice.
  mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100, SDL_TOUCH_MOUSEID);
  frame();
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  mouseButton(SDL_MOUSEBUTTONUP, 200, 100, SDL_TOUCH_MOUSEID);
  mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100, SDL_TOUCH_MOUSEID);  // a second, made-up press
  frame();
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_FALSE(in.getMouseButton(0));
  // One more frame, in case the made-up press was merely put off.
  frame();
  EXPECT_FALSE(in.getMouseButtonDown(0));
}

TEST_F(SdlInputTest, RealMouseIsPointerZeroInScreenPixels) {
  Input& in = world.input();
  events.setPixelScale({2, 2});
  mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40);
  frame();
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.mousePresent);
  // The scale turns window units into screen pixels: (30, 40) times 2 is (60, 80).
  EXPECT_EQ(in.mousePosition(), (Vec2{60, 80}));
  EXPECT_EQ(in.touchCount(), 0);
  mouseButton(SDL_MOUSEBUTTONUP, 31, 40);
  frame();
  EXPECT_TRUE(in.getMouseButtonUp(0));
}

TEST_F(SdlInputTest, LoopActions) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  EXPECT_EQ(events.handle(e), SdlEvents::Action::quit);
  // SDL_Event is a union, so it is cleared before it is used as another type.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F3;
  EXPECT_EQ(events.handle(e), SdlEvents::Action::toggleOverlay);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(events.handle(e), SdlEvents::Action::resized);
}

TEST_F(SdlInputTest, OtherMouseButtonsAndTheBackKey) {
  const Input& in = world.input();
  // The numbering differs: SDL's right button is 3, while Input calls it 1.
  mouseButton(SDL_MOUSEBUTTONDOWN, 120, 80, 0, SDL_BUTTON_RIGHT);
  frame();
  EXPECT_TRUE(in.getMouseButtonDown(1));
  EXPECT_TRUE(in.getMouseButton(1));
  EXPECT_FALSE(in.getMouseButton(0)) << "the right button is no press of the pointer";
  EXPECT_EQ(in.mousePosition(), (Vec2{120, 80}));
  mouseButton(SDL_MOUSEBUTTONUP, 130, 80, 0, SDL_BUTTON_RIGHT);
  mouseButton(SDL_MOUSEBUTTONDOWN, 130, 80, 0, SDL_BUTTON_MIDDLE);
  frame();
  EXPECT_TRUE(in.getMouseButtonUp(1));
  EXPECT_FALSE(in.getMouseButton(1));
  EXPECT_TRUE(in.getMouseButton(2));
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    events.handle(e);
    frame();
    EXPECT_TRUE(in.backPressed()) << key;
    // No key release is sent, so the flag has to drop by itself with the next frame.
    frame();
    EXPECT_FALSE(in.backPressed()) << "once per press";
  }
}

}  // namespace
