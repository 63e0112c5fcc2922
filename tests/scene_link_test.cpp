// A scene as a link: it comes back whole in another world, and a bad link gives its message
// and leaves the scene as it was.

#include <gtest/gtest.h>

#include "app/save/SceneLink.h"
#include "app/save/UndoHistory.h"
#include "host/physics/Collider.h"
#include "tests/support/SceneBodies.h"

namespace {

using game_test::bodies;
using game_test::GameWorld;

TEST(SceneLink, ABusySceneComesBackWholeFromItsLink) {
  if (!app::sceneLinksWork()) GTEST_SKIP() << "this build makes no links";
  GameWorld a;
  game_test::busyScene(a);
  std::string error;
  // The link is made before the bodies are read, with no frame between them, so both describe the
  // same moment.
  std::string link = app::makeSceneLink(a.world, error);
  ASSERT_EQ(link.rfind("stickbox.html#scene=", 0), 0u) << link.substr(0, 40);
  std::vector<game_test::Body> saved = bodies(a.world);
  GameWorld b;
  b.frames(1);
  ASSERT_TRUE(app::openSceneLink(b.world, link, error)) << error;
  b.world.step(0);
  game_test::expectSameBodies(saved, bodies(b.world), 0.001f);
  EXPECT_EQ(b.stickOf(b.find("Stick3(Clone)")).stickSkin, 1);
}

TEST(SceneLink, AHundredStickmenFitALink) {
  if (!app::sceneLinksWork()) GTEST_SKIP() << "this build makes no links";
  GameWorld g;
  // The x runs from -40 to -40 + 96 * 0.8 = 36.8, so no two copies share a spot. These 97 and the
  // three stickmen the world starts with make the 100 in the message.
  for (int i = 0; i < 97; ++i) game_test::spawnAt(g, "Stick", {-40.0f + i * 0.8f, -1.5f});
  g.frames(30);
  std::string error;
  std::string link = app::makeSceneLink(g.world, error);
  std::printf("a link of 100 stickmen: %zu bytes (at most %zu)\n", link.size(),
              app::kMostLinkBytes);
  RecordProperty("linkBytes100", std::to_string(link.size()));
  EXPECT_LE(link.size(), app::kMostLinkBytes);
}

// The error text of linkHolding is dropped here: a row is judged by what openSceneLink says of the
// link.
std::string packed(const app::SnapshotBytes& raw) {
  std::string error;
  return app::linkHolding(raw, error);
}

// A row's make gets the world and its good link and uses whichever it needs; says is looked for
// anywhere inside the message.
struct BadLink {
  const char* name;
  std::function<std::string(GameWorld& g, const std::string& good)> make;
  const char* says;
};

class BadSceneLink : public testing::TestWithParam<BadLink> {};

TEST_P(BadSceneLink, GivesItsMessageAndTheSceneStays) {
  if (!app::sceneLinksWork()) GTEST_SKIP() << "this build makes no links";
  GameWorld g;
  g.frames(3);
  std::string error;
  std::string good = app::makeSceneLink(g.world, error);
  std::string bad = GetParam().make(g, good);
  // Count and bodies are read after make has run, because make gets the world itself; whatever
  // differs later is then the work of openSceneLink alone.
  size_t objects = g.world.objectCount();
  auto before = bodies(g.world);
  EXPECT_FALSE(app::openSceneLink(g.world, bad, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  g.world.step(0);
  EXPECT_EQ(g.world.objectCount(), objects) << "nothing built aside is left over";
  game_test::expectSameBodies(before, bodies(g.world), 1e-6f);
}

app::SnapshotBytes snapshotOf(GameWorld& g) { return app::takeSnapshot(g.world); }

// The first three rows spoil the text of the link. The other four wrap spoiled bytes with
// packed(), so the text decodes and the refusal has to come from what is inside, such as 8 MiB of
// zeros that pack into little.
const BadLink kBadLinks[] = {
    {"truncated",
     [](GameWorld&, const std::string& good) { return good.substr(0, good.size() - 40); },
     "cut short"},
    {"notBase64",
     [](GameWorld&, const std::string&) { return std::string("stickbox.html#scene=a+b/c=="); },
     "not base64url"},
    {"tooLong",
     [](GameWorld&, const std::string&) {
       // 'A' belongs to the base64url alphabet, so nothing but the length, 20 + 70000 characters,
       // is wrong here.
       return "stickbox.html#scene=" + std::string(70000, 'A');
     },
     "too long"},
    {"inflatesPastTheCap",
     [](GameWorld&, const std::string&) { return packed(app::SnapshotBytes(8u << 20, 0)); },
     "more than a scene"},
    {"newerVersion",
     [](GameWorld& g, const std::string&) {
       app::SnapshotBytes s = snapshotOf(g);
       // The reader takes byte 4 for the version: 99 there is enough to get the newer-version
       // message.
       s[4] = 99;
       return packed(s);
     },
     "newer version"},
    {"foreignData",
     [](GameWorld&, const std::string&) {
       std::string text = "{\"androidStoreLink\": \"x\"}";
       return packed(app::SnapshotBytes(text.begin(), text.end()));
     },
     "no Stickbox scene"},
    {"damagedScene",
     [](GameWorld& g, const std::string&) {
       app::SnapshotBytes s = snapshotOf(g);
       // The bytes are cut before packing, so the link itself is whole and the scene inside is
       // short. The "truncated" row cuts the finished link instead.
       s.resize(s.size() - 3);
       return packed(s);
     },
     "cannot be played"},
};

INSTANTIATE_TEST_SUITE_P(Links, BadSceneLink, testing::ValuesIn(kBadLinks),
                         [](const testing::TestParamInfo<BadLink>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

TEST(SceneLink, TheShareButtonPutsTheSceneOnTheClipboard) {
  if (!app::sceneLinksWork()) GTEST_SKIP() << "this build makes no links";
  GameWorld a;
  app::installHistory(a.world);
  a.frames(5);
  a.clickControl("slot:puska1");
  a.clickControl("shareScene");
  // This is a reference into world a, not a copy, so it holds as long as a lives and nothing else
  // is copied there.
  const std::string& link = a.world.app().copiedText;
  ASSERT_EQ(link.rfind("stickbox.html#scene=", 0), 0u) << link.substr(0, 40);
  std::vector<game_test::Body> shared = bodies(a.world);
  GameWorld b;
  b.frames(1);
  std::string error;
  ASSERT_TRUE(app::openSceneLink(b.world, link, error)) << error;
  b.world.step(0);
  EXPECT_NE(b.find("puska1(Clone)"), nullptr);
  EXPECT_EQ(bodies(b.world).size(), shared.size());
}

// There is no skip here: '%' is refused by the alphabet check, which must give its message even in
// a build that makes no links.
TEST(SceneLink, ABadLinkAtStartLeavesTheDefaultSceneWithTheReason) {
  GameWorld g;
  std::string error;
  EXPECT_FALSE(app::startFromLink(g.world, "stickbox.html#scene=%%%", error));
  EXPECT_NE(error.find("not base64url"), std::string::npos) << error;
  g.frames(2);
  EXPECT_NE(g.find("Stick(Clone)"), nullptr) << "the default scene plays";
}

}  // namespace
