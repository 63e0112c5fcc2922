/*
 * Checks the scene's `display` object: which objects it lists, what it takes from platform and
 * camera, which torso it finds nearest, and how it hides buttons and ends slow motion. Each test
 * builds its own world. The list is filled on the first frame and the camera height follows as
 * frames run, so a test sets those conditions before a frame and reads the result after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/render/Camera.h"
#include "scene/DefaultScene.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

bool registered(display& d, const host::Object* o) {
  return std::any_of(d.globalList.begin(), d.globalList.end(),
                     [o](const host::Ref<host::Object>& r) { return r.get() == o; });
}

TEST(DisplayRegistry, FirstFrameRegistersActiveStickmenOfTheSampleScene) {
  GameWorld g;
  host::Object* sleeper = g.find("Stick3(Clone)");
  // Put to sleep before the first frame, because only that frame decides who is registered.
  sleeper->setActive(false);
  g.frames(1);
  display& d = g.board();
  host::Object* man = g.find("Stick(Clone)");
  EXPECT_TRUE(registered(d, man)) << "the root";
  EXPECT_TRUE(registered(d, stickman::part(man, stickman::kUpperArm))) << "a limb tagged \"stick\"";
  EXPECT_FALSE(registered(d, stickman::part(man, stickman::kTorso)))
      << "the torso is tagged \"telo1\"";
  EXPECT_FALSE(registered(d, sleeper));
  EXPECT_FALSE(registered(d, g.find("Stick"))) << "templates are inactive";
  size_t count = d.globalList.size();
  g.frames(5);
  EXPECT_EQ(d.globalList.size(), count) << "only on the first frame";
}

TEST(DisplayRegistry, AnyOtherSceneRegistersNothing) {
  GameWorld g;
  g.world.sceneName = "Other";
  g.frames(2);
  EXPECT_TRUE(g.board().globalList.empty());
}

TEST(DisplayCreation, PlatformFixesFrameRateAndStoreLink) {
  struct Case {
    host::Platform platform;
    int frameRate;
    const char* linkKey;
  };
  const Case cases[] = {{host::Platform::ios, 60, "iosStoreLink"},
                        {host::Platform::android, -1, "androidStoreLink"},
                        {host::Platform::editor, -1, nullptr}};
  host::Settings settings = host::Settings::load(scene::defaultSettingsPath());
  for (const Case& c : cases) {
    host::World w;
    w.app().platform = c.platform;
    scene::buildDefaultScene(w, settings);
    w.step(game_test::kFrame);
    display& d = *display::find(w);
    EXPECT_EQ(w.app().targetFrameRate, c.frameRate);
    // A null key stands for a platform with no store, where the link must come out empty.
    EXPECT_EQ(d.globalGame, c.linkKey ? settings.get(c.linkKey) : "");
    EXPECT_FLOAT_EQ(d.camHeight, 10);
  }
}

TEST(DisplayFrame, VisibleHeightFollowsTheCamera) {
  GameWorld g;
  g.frames(1);
  // Orthographic size is half the visible height: 7 gives 14, and the 10 expected of a freshly
  // built scene means a size of 5.
  g.camera().orthographicSize = 7;
  g.frames(1);
  EXPECT_FLOAT_EQ(g.board().camHeight, 14);
}

TEST(DisplayNearest, NoTorsoGivesNoneAndTiesGoToTheFirstFound) {
  GameWorld g;
  g.frames(1);
  display& d = g.board();
  auto torsos = g.world.findWithTag("telo1");
  ASSERT_GE(torsos.size(), 2u);
  host::Vec2 a = torsos[0]->position().xy(), b = torsos[1]->position().xy();
  EXPECT_EQ(d.getNearestStick(a), torsos[0]);
  EXPECT_EQ(d.getNearestStick(b + host::Vec2{0.1f, 0}), torsos[1]);
  // The same distance either side of the query point: the first found wins, whichever side.
  torsos[0]->setPosition(host::Vec2{3, 20});
  // Both stand 3 units from (0, 20), and the other torsos must be farther off than that for the
  // tie to decide. Swapping sides below shows that search order settles it, not left or right.
  torsos[1]->setPosition(host::Vec2{-3, 20});
  EXPECT_EQ(d.getNearestStick({0, 20}), torsos[0]);
  torsos[0]->setPosition(host::Vec2{-3, 20});
  torsos[1]->setPosition(host::Vec2{3, 20});
  EXPECT_EQ(d.getNearestStick({0, 20}), torsos[0]);
  for (host::Object* t : g.world.findWithTag("telo1")) t->parent()->setActive(false);
  EXPECT_EQ(d.getNearestStick({0, 0}), nullptr);
}

TEST(DisplayButtons, OtherButtonsOffHidesAllEightAndKeepsTargets) {
  GameWorld g;
  g.frames(1);
  display& d = g.board();
  // Pointers to members let both loops visit the same eight buttons: all are switched on first, so
  // that finding them off proves the call did it.
  host::Ref<host::Object> display::*buttons[] = {
      &display::detonateButton,  &display::detonate2Button, &display::autoButton,
      &display::magnetButton,    &display::lampButton,      &display::tenkButton,
      &display::minobacacButton, &display::gunButton};
  for (auto b : buttons) (d.*b)->setActive(true);
  host::Object* target = g.find("Stick(Clone)");
  d.globalGunGo = host::Ref<host::Object>(target);
  d.otherButtonsOff();
  for (auto b : buttons) EXPECT_FALSE((d.*b)->activeSelf());
  EXPECT_EQ(d.globalGunGo.get(), target);
  d.showAd();
  EXPECT_TRUE(d.timerForAdShowing);
}

TEST(DisplaySlowMotion, ASecondRequestDoesNotLengthenIt) {
  GameWorld g;
  g.frames(1);
  display& d = g.board();
  auto start = [&] {
    g.world.time().timeScale = 0.25f;
    // The physics step shrinks with the time scale, 0.02 * 0.25 = 0.005, so slow motion keeps as
    // many steps per real second.
    g.world.time().fixedDeltaTime = 0.005f;
    d.slowMotionGo = true;
  };
  start();
  g.seconds(1);  // 0.25 s of game time
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f);
  start();
  g.seconds(0.9f);  // 0.475 s of game time in all
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 0.25f);
  // Brings the total to 0.475 + 0.05 = 0.525 s, past the half second. Had the second request
  // restarted the count, only 0.275 s would have run and time would still be slow.
  g.seconds(0.2f);
  EXPECT_FLOAT_EQ(g.world.time().timeScale, 1);
  EXPECT_FLOAT_EQ(g.world.time().fixedDeltaTime, 0.02f);
  EXPECT_FALSE(d.slowMotionGo);
  EXPECT_EQ(d.slowMotionTimer, 0);
}

}  // namespace
