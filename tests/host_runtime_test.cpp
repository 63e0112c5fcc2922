#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/core/Pool.h"
#include "host/core/Settings.h"
#include "host/ui/Input.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {
class Waiter : public BehaviourOf<Waiter> {
 public:
  double doneAtReal = -1;
  int frames = 0;
  bool flag = false;
  bool untilDone = false;
  Routine waitGame(float s) {
    co_await wait(s);
    doneAtReal = world().time().realTime;
  }
  Routine countFrames() {
    co_await nextFrame();
    ++frames;
    co_await nextFrame();
    ++frames;
  }
  Routine waitFlag() {
    co_await until([this] { return flag; });
    untilDone = true;
  }
};
STICKBOX_BEHAVIOUR(Waiter);
}  // namespace

TEST(Routines, WaitCountsGameTimeSoSlowMotionStretchesIt) {
  World w;
  auto* b = w.create("w")->add<Waiter>();
  w.awakenPending();
  w.time().timeScale = 0.25f;
  w.time().fixedDeltaTime = 0.005f;
  b->startRoutine(b->waitGame(0.4f));
  game_test::run(w, 200, 0.01f);  // 2 s of real time
  EXPECT_NEAR(b->doneAtReal, 1.6, 0.011);
}

TEST(Routines, FramesAndConditions) {
  World w;
  auto* b = w.create("w")->add<Waiter>();
  w.awakenPending();
  b->startRoutine(b->countFrames());
  b->startRoutine(b->waitFlag());
  w.step(0.016f);
  EXPECT_EQ(b->frames, 1);
  w.step(0.016f);
  EXPECT_EQ(b->frames, 2);
  EXPECT_FALSE(b->untilDone);
  b->flag = true;
  w.step(0.016f);
  EXPECT_TRUE(b->untilDone);
}

TEST(Routines, EndWithTheirObject) {
  World w;
  Object* o = w.create("w");
  auto* b = o->add<Waiter>();
  w.awakenPending();
  b->startRoutine(b->waitGame(1));
  EXPECT_EQ(w.routines().count(), 1u);
  w.destroy(o);
  w.step(0.016f);
  EXPECT_EQ(w.routines().count(), 0u);
  game_test::run(w, 100);  // would resume into a dead behaviour if it were kept
}

TEST(Random, RangesHitBothEndsAsDocumented) {
  Random r(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1);
    sawLow |= v == 0;
    sawHigh |= v == 1;
    float f = r.range(-150.0f, 150.0f);
    ASSERT_GE(f, -150.0f);
    ASSERT_LE(f, 150.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_FLOAT_EQ(r.range(2.0f, 2.0f), 2.0f);
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next()) << "seeded: same sequence";
}

TEST(Vectors, NormalisingTinyVectorsGivesZeroAndAnglesAreCounterClockwise) {
  EXPECT_EQ(Vec2(0.00001f, 0).normalized(), Vec2());
  EXPECT_NEAR(Vec2(3, 4).normalized().magnitude(), 1, 1e-6);
  Vec2 up = Vec2(1, 0).rotated(90);
  EXPECT_NEAR(up.x, 0, 1e-6);
  EXPECT_NEAR(up.y, 1, 1e-6);
  EXPECT_NEAR(Vec2(0, 1).angle(), 90, 1e-4);
  EXPECT_NEAR(wrapAngle(270), -90, 1e-4);
}

TEST(Transforms, ChildrenFollowParentAndWorldSettersInvert) {
  World w;
  Object* p = w.create("p");
  p->setLocalPosition({1, 1, 0});
  p->setLocalEuler({0, 0, 90});
  p->setLocalScale({2, 2, 1});
  Object* c = w.create("c", p);
  c->setLocalPosition({1, 0, 0});
  EXPECT_NEAR(c->position().x, 1, 1e-5);
  EXPECT_NEAR(c->position().y, 3, 1e-5);
  c->setPosition(Vec2{5, 5});
  EXPECT_NEAR(c->position().x, 5, 1e-5);
  EXPECT_NEAR(c->position().y, 5, 1e-5);
  c->setRotation(0);
  EXPECT_NEAR(c->localEuler().z, -90, 1e-5);
}

// A follower is placed when read: over a falling body it must be where the body is now, under a
// turned and scaled parent, and its own children must come along.
TEST(Transforms, FollowerStaysUprightOverItsLeaderUntilPausedOrLeft) {
  World w;
  game_test::ground(w);
  Object* leader = game_test::box(w, "leader", {2, 5}, {1, 1});
  Object* holder = w.create("holder");
  holder->setLocalPosition({-3, 1, 0});
  holder->setLocalEuler({0, 0, 30});
  holder->setLocalScale({2, 2, 1});
  Object* bar = w.create("bar", holder);
  Object* mark = w.create("mark", bar);
  mark->setLocalPosition({0.5f, 0, 0});
  bar->follow(leader, {0, 1});
  game_test::run(w, 30);
  Vec2 over = leader->position().xy() + Vec2{0, 1};
  EXPECT_NEAR(bar->position().x, over.x, 1e-4);
  EXPECT_NEAR(bar->position().y, over.y, 1e-4);
  EXPECT_NEAR(bar->rotation(), 0, 1e-4) << "upright whatever the parent's turn";
  EXPECT_NEAR(mark->position().y, over.y, 1e-4) << "children come along, unturned";

  bar->setActive(false);
  Vec2 paused = bar->position().xy();
  leader->setPosition(Vec2{10, 4});
  EXPECT_EQ(bar->position().xy(), paused) << "an inactive follower stays where it was led";
  bar->setActive(true);
  EXPECT_NEAR(bar->position().x, 10, 1e-4);

  w.destroy(leader);
  game_test::run(w, 1);
  Vec2 left = bar->position().xy();
  EXPECT_EQ(bar->leader(), nullptr);
  EXPECT_NEAR(left.x, 10, 1e-4) << "a follower whose leader is gone stays where it was";

  Object* own = w.create("own", bar);  // led by its own child: must not loop forever
  own->setLocalPosition({1, 0, 0});
  bar->follow(own, {0, 0});
  (void)bar->position();
}

TEST(Settings, ReadsTextValuesAndNamesWhatIsWrong) {
  Settings s = Settings::parse(R"({"androidStoreLink": "https://x"})", "test.json");
  EXPECT_EQ(s.get("androidStoreLink"), "https://x");
  EXPECT_EQ(s.get("missing", "fallback"), "fallback");
  struct Bad {
    const char* text;
    const char* says;
  } cases[] = {
      {"{\"a\": ", "not valid JSON"},
      {"[1, 2]", "one JSON object"},
      {"{\"sdkKey\": 5}", "\"sdkKey\" must be text"},
  };
  for (auto& c : cases) {
    try {
      Settings::parse(c.text, "bad.json");
      ADD_FAILURE() << c.text;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
    }
  }
  EXPECT_THROW(Settings::load("/nonexistent/settings.json"), SettingsError);
}

TEST(Application, OpensOnlyWebLinks) {
  Application app;
  std::vector<std::string> opened;
  app.linkOpener = [&](const std::string& u) { opened.push_back(u); };
  EXPECT_TRUE(app.openURL("https://example.org/game"));
  EXPECT_TRUE(app.openURL("HTTP://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "market://details",
                          "https://a b", "", "ftp://x"})
    EXPECT_FALSE(app.openURL(bad)) << bad;
  EXPECT_EQ(opened.size(), 2u);
  Platform p;
  EXPECT_TRUE(parsePlatform("ios", p));
  EXPECT_EQ(p, Platform::ios);
  EXPECT_FALSE(parsePlatform("windows", p));
}

TEST(Input, TouchPhasesAndPointerFlagsLastOneFrame) {
  Input in;
  in.pointerEvent(Input::PointerAction::down, {10, 10});
  in.touchEvent(3, TouchPhase::began, {10, 10});
  in.beginFrame();
  EXPECT_TRUE(in.getMouseButtonDown(0));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::began);
  in.beginFrame();
  EXPECT_FALSE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::stationary);
  in.touchEvent(3, TouchPhase::moved, {20, 10});
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::moved);
  EXPECT_EQ(in.getTouch(0).position.x, 20);
  in.touchEvent(3, TouchPhase::ended, {20, 10});
  in.pointerEvent(Input::PointerAction::up, {20, 10});
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::ended);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  in.touchEvent(9, TouchPhase::moved, {0, 0});  // never began: ignored
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Pool, BlocksNeverOverlapAndComeBackAfterRelease) {
  // Sizes across classes and past the largest pooled one; each block is filled with its own
  // byte and must still hold it when all are written.
  const std::size_t sizes[] = {1, 16, 17, 40, 200, 2048, 2049, 5000};
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  for (int round = 0; round < 50; ++round)
    for (std::size_t size : sizes) {
      auto* b = static_cast<unsigned char*>(host::Pool::allocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u) << size;
      std::memset(b, static_cast<int>(blocks.size() & 0xff), size);
      blocks.push_back({b, size});
    }
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t k = 0; k < blocks[i].second; ++k)
      ASSERT_EQ(blocks[i].first[k], static_cast<unsigned char>(i & 0xff)) << "block " << i;
  for (auto& [b, size] : blocks) host::Pool::release(b, size);
  // Released blocks serve again and still do not overlap what is live.
  void* again = host::Pool::allocate(40);
  void* other = host::Pool::allocate(40);
  EXPECT_NE(again, other);
  host::Pool::release(again, 40);
  host::Pool::release(other, 40);
  // Cache-line aligned classes stay aligned, fresh or reused.
  for (int round = 0; round < 2; ++round) {
    std::vector<void*> lines;
    for (int i = 0; i < 20; ++i) {
      lines.push_back(host::Pool::allocate(256, 64));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines.back()) % 64, 0u) << i;
    }
    for (void* b : lines) host::Pool::release(b, 256, 64);
  }
}
