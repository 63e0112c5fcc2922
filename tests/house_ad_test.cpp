// The house ad end to end: the loaders fetch a feed and a picture from a server on 127.0.0.1
// started by the test, in a small scene of the world controller and the house-ad controls.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "ads/HouseAdPicture.h"
#include "ads/LoadCustomAd.h"
#include "ads/loadPicture.h"
#include "director/display.h"
#include "host/core/Assets.h"
#include "host/core/Random.h"
#include "host/core/World.h"
#include "host/net/CurlWeb.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayer.h"
#include "host/ui/UiRect.h"
#include "scene/Controls.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureBytes.h"

namespace {

using game_test::Answer;
using game_test::LoopbackServer;

// The scene's display gets this as its Android store link, and a slot whose target is the same
// text counts as this game.
const char* kOwnGame = "https://play.example/stickbox";

// The seed whose first draw from 0 to 99 is `draw`: the loader makes the scene's only draw.
uint64_t seedForDraw(int draw) {
  // Tries seeds from 1 upwards until one fits. The draw must be from 0 to 99, since no seed gives
  // any other and the search would not end.
  for (uint64_t seed = 1;; ++seed)
    if (host::Random(seed).range(0, 100) == draw) return seed;
}

// Links alternate between a slot's target and its picture, so two slots need four entries. There
// may be ten at most, the length of the marker tables. Weights follow the links, and an empty list
// leaves them out, which is what the picture loader's tests use.
std::string feed(const std::vector<std::string>& links, const std::vector<std::string>& weights) {
  static const char* open[] = {"POCETAK!!!",  "POCETAK2!!!", "POCETAK3!!!", "POCETAK4!!!",
                               "POCETAK5!!!", "POCETAK6!!!", "POCETAK7!!!", "POCETAK8!!!",
                               "POCETAK9!!!", "POCETAK10!!!"};
  static const char* close[] = {"KRAJ!!!",  "KRAJ2!!!", "KRAJ3!!!", "KRAJ4!!!", "KRAJ5!!!",
                                "KRAJ6!!!", "KRAJ7!!!", "KRAJ8!!!", "KRAJ9!!!", "KRAJ10!!!"};
  std::string doc = "house ads\n";
  for (size_t i = 0; i < links.size(); ++i) doc += open[i] + links[i] + close[i] + "\n";
  for (size_t i = 0; i < weights.size(); ++i)
    doc += "START" + std::to_string(i + 1) + "!!!" + weights[i] + "END" + std::to_string(i + 1) +
           "!!!\n";
  return doc;
}

// Slot n's target is /game<n>, its picture /pic<n>.png.
std::vector<std::string> slotLinks(LoopbackServer& server, int slots = 5) {
  // Slot n has its target at index 2 * (n - 1) and its picture right after it: slot 3 is at 4 and
  // 5. Tests that change a link rely on this.
  std::vector<std::string> links;
  for (int n = 1; n <= slots; ++n) {
    links.push_back("https://store.example/game" + std::to_string(n));
    links.push_back(server.url("/pic" + std::to_string(n) + ".png"));
  }
  return links;
}

// A scene is built, given one of the two loaders, and then driven by hand: nothing is fetched or
// shown unless a test runs frames. The server must be created before the scene and outlive it, as
// the tests do by declaring it first.
class HouseAdScene {
 public:
  explicit HouseAdScene(uint64_t seed = 1) : world(seed) {
    // Short caps keep the time-out cases quick. The answers meant to come too late are held back
    // for 800 or 2000, well beyond both numbers.
    web.capTimeouts(300, 400);
    world.setWeb(&web);
    world.app().platform = host::Platform::android;
    host::Object* cam = world.create("Main Camera");
    cam->setTag("MainCamera");
    cam->add<host::Camera>();
    // Without this link no slot could be recognised as this game, and the tests that skip to
    // another slot would have nothing to match.
    cam->add<display>()->storeLinks.android = kOwnGame;
    refs.canvas = world.create("Canvas");
    refs.canvas->add<host::Canvas>();
  }
  // The address is stored under the Android setting, in line with the platform set in the
  // constructor. The returned loader belongs to the houseAd object in the world and lives no
  // longer than the scene.
  LoadCustomAd& withCustomAd(const std::string& feedUrl) {
    host::Settings settings;
    settings.set("customAdFeedAndroid", feedUrl);
    scene::buildHouseAd(world, refs, settings);
    return *world.find("houseAd")->get<LoadCustomAd>();
  }
  loadPicture& withPictureLoader(const std::string& feedUrl) {
    host::Object* o = world.create("housePicture", refs.canvas);
    o->add<host::UiRect>()->size = {200, 100};
    auto* image = o->add<host::Image>();
    // The image starts switched off, so finding it enabled later proves that the loader switched
    // it on.
    image->enabled = false;
    auto* loader = o->add<loadPicture>();
    loader->imageToDisplay = host::Ref<host::Image>(image);
    loader->url2 = feedUrl;
    return *loader;
  }

  /// Frames of 1/60 s, a couple of real milliseconds apart, until `done` or `seconds` of real
  /// time; returns the longest frame in milliseconds. The limit is generous: a loaded machine or a
  /// sanitizer build may take seconds to answer, and the loop ends as soon as `done`.
  double runUntil(const std::function<bool()>& done, double seconds = 20) {
    // The condition is tested before each frame, so one that already holds gives 0 and runs no
    // frame. Reaching the time limit is not reported as a failure; callers check the outcome
    // themselves.
    double longest = 0;
    auto start = std::chrono::steady_clock::now();
    while (!done() && elapsed(start) < seconds) longest = std::max(longest, frame());
    return longest;
  }
  /// Frames while the network settles: until no request is under way.
  double settle() {
    // One frame always runs first. Before it the loader may not have started its routine, and a
    // count of 0 would end the wait at once. That frame is included in the maximum, so a slow
    // start is noticed too.
    double first = frame();
    return std::max(first, runUntil([&] { return world.routines().count() == 0; }));
  }
  // Only the step is timed. The sleep afterwards gives the server and the transfers real time to
  // get on, and is left out of the result so that it does not hide or imitate a slow frame.
  double frame() {
    auto before = std::chrono::steady_clock::now();
    world.step(1.0f / 60);
    double ms = elapsed(before) * 1000;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ms;
  }
  static double elapsed(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }
  // Press and release each get a frame of their own, so that the UI sees both states. ASSERT_TRUE
  // leaves only this function when the control has no place; the calling test goes on.
  void tap(const char* control) {
    auto at = world.ui().controlCenter(world.find(control));
    ASSERT_TRUE(at);
    world.input().pointerEvent(host::Input::PointerAction::down, *at);
    frame();
    world.input().pointerEvent(host::Input::PointerAction::up, *at);
    frame();
  }

  // The world keeps a pointer to the web, so the web is declared first: members are destroyed in
  // reverse order, and the world goes before it.
  host::CurlWeb web;
  host::World world;
  scene::ControlRefs refs;
};

// Nothing of the house ad shows, and taps on its place open nothing.
void expectUnshown(HouseAdScene& s, LoadCustomAd& ad) {
  EXPECT_FALSE(ad.loadedImg);
  EXPECT_FALSE(s.world.find("houseAd")->get<host::Image>()->enabled);
  EXPECT_FALSE(s.world.find("houseAdCaption")->get<host::Text>()->enabled);
  EXPECT_FALSE(s.world.find("houseAdFrame")->activeSelf());
  // The handler is called directly, not through a tap, so this checks that the loader itself opens
  // nothing, whatever the UI would let through.
  ad.onPictureUrlClick();
  EXPECT_TRUE(s.world.app().openedLinks.empty());
}

// The seed is chosen to produce the draw, so each row fixes both inputs of the choice: the number
// drawn and the weights it is held against.
struct PickCase {
  const char* name;
  std::vector<std::string> weights;
  int draw;
  int ownSlot;  ///< the slot whose target is this game, 0 for none
  int shown;    ///< the slot on show, 0 for none
};

class HouseAdPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(HouseAdPick, TheDrawAndTheWeightsChooseTheSlot) {
  const PickCase& c = GetParam();
  LoopbackServer server;
  std::vector<std::string> links = slotLinks(server);
  // With ownSlot 4 the loop covers slots 4 and 1 and overwrites links[6] and links[0]. In the
  // other cases the second entry is 0 and is skipped, as is an ownSlot of 0.
  for (int slot : {c.ownSlot, c.ownSlot == 4 ? 1 : 0})  // slot 4's case: slot 1 is ours too
    if (slot > 0) links[2 * (slot - 1)] = kOwnGame;
  server.answer("/feed", {200, feed(links, c.weights)});
  // Each picture has its own width, 41 for slot 1 up to 45 for slot 5, so the width of the sprite
  // on show tells which slot was chosen.
  for (int n = 1; n <= 5; ++n)
    server.answer("/pic" + std::to_string(n) + ".png",
                  {200, game_test::pngBytes(40 + n, 20), "image/png"});
  HouseAdScene s(seedForDraw(c.draw));
  LoadCustomAd& ad = s.withCustomAd(server.url("/feed"));
  s.settle();
  if (c.shown == 0) {
    expectUnshown(s, ad);
    // The one request is the feed itself, so the loader gave up before it turned to any picture.
    EXPECT_EQ(server.seen().size(), 1u) << "no picture is asked for";
    return;
  }
  ASSERT_TRUE(ad.loadedImg);
  const host::Sprite* picture = s.world.find("houseAd")->get<host::Image>()->sprite;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->pixelWidth, 40 + c.shown) << "slot " << c.shown << "'s picture";
  EXPECT_EQ(picture->pivot, host::Vec2(0, 0));
  EXPECT_EQ(ad.pressUrl, links[2 * (c.shown - 1)]);
  EXPECT_TRUE(s.world.find("houseAdFrame")->activeSelf());
  EXPECT_TRUE(s.world.find("houseAdCaption")->get<host::Text>()->enabled);
}

// Added up, the weights split the draws into 0 to 29 for slot 1, 30 to 59 for slot 2 and 60 to 99
// for slot 3. The rows below try both ends of each stretch.
const std::vector<std::string> k303040 = {"30", "30", "40", "0", "0"};

// A draw past the sum picks nothing: 50 and 20 cover 0 to 69, so 70 shows no slot. An own slot 1
// gives way to slot 2, while an own slot 4 gives way to slot 1 even though that one is ours as
// well. In NotANumber the draw of 3 falls within slot 1's weight of 100, but the unreadable second
// weight stops the whole ad.
INSTANTIATE_TEST_SUITE_P(
    Draws, HouseAdPick,
    ::testing::Values(
        PickCase{"Draw0Slot1", k303040, 0, 0, 1}, PickCase{"Draw29Slot1", k303040, 29, 0, 1},
        PickCase{"Draw30Slot2", k303040, 30, 0, 2}, PickCase{"Draw59Slot2", k303040, 59, 0, 2},
        PickCase{"Draw60Slot3", k303040, 60, 0, 3}, PickCase{"Draw99Slot3", k303040, 99, 0, 3},
        PickCase{"AllToSlot1", {"100", "0", "0", "0", "0"}, 57, 0, 1},
        PickCase{"Slot1IsThisGame", {"100", "0", "0", "0", "0"}, 57, 1, 2},
        PickCase{"Slot4IsThisGameUntested", {"0", "0", "0", "100", "0"}, 5, 4, 1},
        PickCase{"AllZero", {"0", "0", "0", "0", "0"}, 0, 0, 0},
        PickCase{"DrawPastTheTotal", {"50", "20", "0", "0", "0"}, 70, 0, 0},
        PickCase{"SpacesAroundAWeight", {" \t100\n ", "0", "0", "0", "+0"}, 3, 0, 1},
        PickCase{"NotANumber", {"100", "x", "0", "0", "0"}, 3, 0, 0}),
    [](const ::testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

TEST(HouseAd, AMissingClosingMarkerStopsTheParseKeepingEarlierFields) {
  LoopbackServer server;
  std::string doc = feed(slotLinks(server), {"100", "0", "0", "0", "0"});
  // The third field is slot 2's target, and its closing marker is eight characters long. The later
  // KRAJ4!!! does not stand in for it, so reading ends there although the rest of the feed is well
  // formed.
  doc.erase(doc.find("KRAJ3!!!"), 8);
  server.answer("/feed", {200, doc});
  HouseAdScene s;
  LoadCustomAd& ad = s.withCustomAd(server.url("/feed"));
  s.settle();
  EXPECT_EQ(ad.urlPic1, "https://store.example/game1");
  EXPECT_EQ(ad.imgPic1, server.url("/pic1.png"));
  EXPECT_EQ(ad.urlPic2, "");
  EXPECT_EQ(ad.img1Num, 0) << "the weights come after the broken field";
  // The raw text is kept whole even when the parse stops part of the way through.
  EXPECT_EQ(ad.textFromWWW, doc);
  expectUnshown(s, ad);
}

TEST(HouseAd, SendsTheExactUserAgentAndThePictureRequestNone) {
  LoopbackServer server;
  server.answer("/feed", {200, feed(slotLinks(server), {"100", "0", "0", "0", "0"})});
  server.answer("/pic1.png", {200, game_test::pngBytes(8, 8), "image/png"});
  HouseAdScene s;
  s.withCustomAd(server.url("/feed"));
  s.settle();
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 2u);
  // The text is compared character by character, including the unusual spaces around the slashes;
  // tidying them in the loader would fail here.
  EXPECT_EQ(seen[0].userAgent,
            "Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) "
            "Chrome / 55.0.2883.87 Safari / 537.36");
  EXPECT_EQ(seen[1].path, "/pic1.png");
  EXPECT_FALSE(seen[1].hasUserAgent);
}

// A feed with an empty body stands for a good one that picks slot 1, filled in by the test. So
// FeedServerError and FeedTimeOut carry readable text, and only the status or the delay spoils
// them.
struct BrokenCase {
  const char* name;
  Answer feed;
  Answer picture;
};

class HouseAdBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(HouseAdBroken, LeavesTheHouseAdUnshownAndNoFrameWaits) {
  const BrokenCase& c = GetParam();
  LoopbackServer server;
  // The parameter is const and shared, so the body is filled in on a copy.
  Answer feedAnswer = c.feed;
  if (feedAnswer.body.empty())
    feedAnswer.body = feed(slotLinks(server), {"100", "0", "0", "0", "0"});
  server.answer("/feed", feedAnswer);
  server.answer("/pic1.png", c.picture);
  HouseAdScene s;
  LoadCustomAd& ad = s.withCustomAd(server.url("/feed"));
  // An object unrelated to the ad, there to show that a failed load switches off nothing else in
  // the scene.
  host::Object* bystander = s.world.create("bystander");
  double longest = s.settle();
  // The limit lies below both time-out caps of 300 and 400, so a frame that sat through a time-out
  // would exceed it, while a slow machine still has some room.
  EXPECT_LT(longest, 250) << "a frame waited on the network";
  expectUnshown(s, ad);
  EXPECT_TRUE(bystander->activeSelf());
  EXPECT_EQ(s.world.routines().count(), 0u) << "the routine ended";
}

// The picture cases fail at different stages: an error status, a late answer, a declared size of
// 4096 by 4096, and a small declared size whose contents cannot be decoded. The largest picture
// shown elsewhere in these tests is 2048 by 2048.
INSTANTIATE_TEST_SUITE_P(
    Cases, HouseAdBroken,
    ::testing::Values(
        BrokenCase{"FeedServerError", {500}, {}},
        BrokenCase{"FeedTimeOut", {200, "", "text/plain", 800}, {}},
        BrokenCase{"FeedTooLarge", {200, std::string(70000, 'x')}, {}},
        BrokenCase{"PictureServerError", {}, {503, "busy"}},
        BrokenCase{"PictureTimeOut", {}, {200, "late", "image/png", 800}},
        BrokenCase{"PictureTooLarge", {}, {200, game_test::pngHeaderOnly(4096, 4096), "image/png"}},
        BrokenCase{"PictureCorrupt", {}, {200, game_test::pngHeaderOnly(64, 64), "image/png"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

// A hostile feed server: whatever it sends, the house ad shows a picture that is one or nothing,
// and no frame waits on the network or on decoding.
struct HostileCase {
  const char* name;
  // Takes the server as an argument because links and redirects need its address, which is known
  // only once the test has started it.
  std::function<void(LoopbackServer&)> serve;  ///< answers /feed and what it names
  bool shown;
};

// The feed at /feed whose chosen slot has this picture link.
void feedPicture(LoopbackServer& server, const std::string& picture) {
  std::vector<std::string> links = slotLinks(server);
  // Index 1 is slot 1's picture. Its weight of 100 covers every draw from 0 to 99, so this link is
  // the chosen one whatever the seed.
  links[1] = picture;
  server.answer("/feed", {200, feed(links, {"100", "0", "0", "0", "0"})});
}

// The link is a good one here, so the outcome depends only on the bytes and the type they are sent
// with.
void picture(LoopbackServer& server, const std::string& bytes, const char* type) {
  feedPicture(server, server.url("/pic1.png"));
  server.answer("/pic1.png", {200, bytes, type});
}

class HostileFeed : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFeed, ShowsAWholePictureOrNothingAndNoFrameWaits) {
  LoopbackServer server;
  GetParam().serve(server);
  HouseAdScene s;
  LoadCustomAd& ad = s.withCustomAd(server.url("/feed"));
  // The routine's end does not mean that a picture is on show, so the cases that expect one wait
  // further for loadedImg. The longest frame of both waits is kept, which brings the decoding
  // under the same limit.
  double longest = s.settle();
  // The decoding runs beside the frames: the picture turns up a few frames after it arrived.
  if (GetParam().shown) longest = std::max(longest, s.runUntil([&] { return ad.loadedImg; }));
  std::printf("%s: longest frame %.1f ms\n", GetParam().name, longest);
  // The figure also goes into the test report, so frame times can be compared between runs that
  // pass.
  RecordProperty("longestFrameMs", std::to_string(longest));
  EXPECT_LT(longest, 250) << "a frame waited on the network or on decoding";
  if (!GetParam().shown) {
    expectUnshown(s, ad);
    return;
  }
  ASSERT_TRUE(ad.loadedImg);
  // Every case that shows something serves a picture 2048 wide, so one number fits them all.
  EXPECT_EQ(s.world.find("houseAd")->get<host::Image>()->sprite->pixelWidth, 2048);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFeed,
    ::testing::Values(
        HostileCase{"FeedRedirectedOnce",
                    [](LoopbackServer& s) {
                      s.answer("/feed", {302, "", "text/plain", 0, s.url("/feed2")});
                      s.answer("/feed2", {200, feed(slotLinks(s), {"100", "0", "0", "0", "0"})});
                      s.answer("/pic1.png", {200, game_test::pngBytes(2048, 8), "image/png"});
                    },
                    true},
        HostileCase{"FeedRedirectLoop",
                    [](LoopbackServer& s) {
                      // The address leads back to itself, so the test ends only if the number of
                      // redirects or the time is limited.
                      s.answer("/feed", {302, "", "text/plain", 0, s.url("/feed")});
                    },
                    false},
        HostileCase{"FeedRedirectToAFile",
                    [](LoopbackServer& s) {
                      s.answer("/feed", {302, "", "text/plain", 0, "file:///etc/passwd"});
                    },
                    false},
        HostileCase{"FeedHuge",
                    [](LoopbackServer& s) {
                      s.answer("/feed", {200, std::string(8 << 20, 'x')});
                    },
                    false},
        HostileCase{"FeedSlow",
                    [](LoopbackServer& s) {
                      feedPicture(s, s.url("/pic1.png"));
                      s.answer("/feed", {200, "POCETAK!!!", "text/plain", 2000});
                    },
                    false},
        HostileCase{"PictureLinkToAFile",
                    [](LoopbackServer& s) { feedPicture(s, "file:///etc/passwd"); }, false},
        HostileCase{"PictureLinkScript",
                    [](LoopbackServer& s) { feedPicture(s, "javascript:alert(1)"); }, false},
        HostileCase{"PictureLinkWithAHeader",
                    [](LoopbackServer& s) {
                      // Sent as it stands, the line break would end the request line and begin a
                      // header of its own. A good picture waits at the plain address, so a loader
                      // that merely cut the link short would show it and fail the case.
                      feedPicture(s, s.url("/pic1.png") + "\r\nX-Evil: 1");
                      s.answer("/pic1.png", {200, game_test::pngBytes(8, 8), "image/png"});
                    },
                    false},
        HostileCase{"PictureLinkToAClosedPort",
                    [](LoopbackServer& s) { feedPicture(s, "http://127.0.0.1:1/pic.png"); }, false},
        HostileCase{"PictureRedirectToAFile",
                    [](LoopbackServer& s) {
                      feedPicture(s, s.url("/pic1.png"));
                      s.answer("/pic1.png", {302, "", "text/plain", 0, "file:///etc/passwd"});
                    },
                    false},
        HostileCase{"PictureHugeBody",
                    [](LoopbackServer& s) {
                      // The body starts as a proper small PNG and is padded with zero bytes to 5
                      // MiB, so its length is what is wrong and not its first bytes.
                      std::string body = game_test::pngBytes(8, 8);
                      body.resize(5 << 20, '\0');
                      picture(s, body, "image/png");
                    },
                    false},
        HostileCase{"PictureBombPng",
                    [](LoopbackServer& s) {
                      // Few bytes claim a huge picture: 16384 by 16384 is 268435456 pixels, or 1
                      // GiB at four bytes each. It has to be turned down by the declared size,
                      // before memory is set aside for the pixels.
                      picture(s, game_test::pngHeaderOnly(16384, 16384), "image/png");
                    },
                    false},
        HostileCase{"PictureBombJpegBehindTem",
                    [](LoopbackServer& s) {
                      picture(s, game_test::jpegBehindTem(8192, 8192), "image/jpeg");
                    },
                    false},
        HostileCase{"PictureCorruptJpeg",
                    [](LoopbackServer& s) {
                      std::string bytes = game_test::jpegBytes(64, 64);
                      // A third of the data is kept, and all but its first 200 bytes is
                      // overwritten, so the start still looks like a JPEG. The fill needs at least
                      // 200 bytes left after the cut, hence at least 600 from jpegBytes.
                      bytes.resize(bytes.size() / 3);
                      std::fill(bytes.begin() + 200, bytes.end(), '\x55');
                      picture(s, bytes, "image/jpeg");
                    },
                    false},
        HostileCase{"PictureTextCalledPng",
                    [](LoopbackServer& s) { picture(s, "<html>no</html>", "image/png"); }, false},
        HostileCase{
            "PictureLargestPng",
            [](LoopbackServer& s) { picture(s, game_test::pngBytes(2048, 2048), "image/png"); },
            true},
        HostileCase{
            "PictureLargestJpeg",
            [](LoopbackServer& s) { picture(s, game_test::jpegBytes(2048, 2048), "image/jpeg"); },
            true}),
    [](const ::testing::TestParamInfo<HostileCase>& i) { return std::string(i.param.name); });

TEST(HouseAd, ATapOpensNothingBeforeThePictureAndTheSlotLinkAfter) {
  LoopbackServer server;
  server.answer("/feed", {200, feed(slotLinks(server), {"100", "0", "0", "0", "0"})});
  // The delay holds the picture back long enough for the test to act between its request and its
  // arrival.
  server.answer("/pic1.png", {200, game_test::pngBytes(8, 8), "image/png", 300});
  HouseAdScene s;
  LoadCustomAd& ad = s.withCustomAd(server.url("/feed"));
  s.runUntil([&] { return server.requested("/pic1.png"); });
  // The picture is on its way: its place is not a control yet, and the tap does nothing.
  auto at = s.world.ui().controlCenter(s.world.find("houseAd"));
  ASSERT_TRUE(at);
  // The place can still be worked out while the image is off, but nothing there takes a tap.
  EXPECT_EQ(s.world.ui().controlAt(*at), nullptr);
  ad.onPictureUrlClick();
  EXPECT_TRUE(s.world.app().openedLinks.empty());
  s.settle();
  ASSERT_TRUE(ad.loadedImg);
  s.tap("houseAd");
  EXPECT_EQ(s.world.app().openedLinks, std::vector<std::string>{"https://store.example/game1"});
}

TEST(HouseAd, FeedLinksOpenOnlyWhenTheyAreWebLinks) {
  LoopbackServer server;
  std::vector<std::string> links = slotLinks(server);
  // Only the target is changed, not the picture link, so the picture still appears; the link is
  // checked when the click would open it.
  links[0] = "javascript:alert(1)";
  server.answer("/feed", {200, feed(links, {"100", "0", "0", "0", "0"})});
  server.answer("/pic1.png", {200, game_test::pngBytes(8, 8), "image/png"});
  HouseAdScene s;
  LoadCustomAd& ad = s.withCustomAd(server.url("/feed"));
  s.settle();
  ASSERT_TRUE(ad.loadedImg);
  ad.onPictureUrlClick();
  EXPECT_TRUE(s.world.app().openedLinks.empty());
}

TEST(PictureLoader, ShowsSlotTwoWhenSlotOneIsThisGame) {
  LoopbackServer server;
  std::vector<std::string> links = slotLinks(server, 2);
  links[0] = kOwnGame;
  // This loader chooses without a draw, so the feed carries no weights, just two slots of two
  // links.
  server.answer("/paste", {200, feed(links, {})});
  server.answer("/pic2.png", {200, game_test::pngBytes(22, 11), "image/png"});
  HouseAdScene s;
  loadPicture& loader = s.withPictureLoader(server.url("/paste"));
  s.settle();
  ASSERT_TRUE(loader.loadedImg);
  EXPECT_EQ(s.world.find("housePicture")->get<host::Image>()->sprite->pixelWidth, 22);
  EXPECT_TRUE(s.world.find("housePicture")->get<host::Image>()->enabled);
  loader.onPictureUrlClick();
  EXPECT_EQ(s.world.app().openedLinks, std::vector<std::string>{"https://store.example/game2"});
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].hasUserAgent) << "this loader sends no header";
  // The choice is made from the targets alone, before any picture is fetched, so slot 1's is never
  // asked for.
  EXPECT_FALSE(server.requested("/pic1.png"));
}

// Off the phones the game has no store page of its own: a slot with an empty target link is
// not this game.
TEST(PictureLoader, AnEmptyTargetIsNotThisGameOffThePhones) {
  LoopbackServer server;
  std::vector<std::string> links = slotLinks(server, 2);
  // An empty target equals an empty globalGame, so a plain comparison would take slot 1 for this
  // game and show slot 2. The widths tell them apart: 12 for slot 1, 22 for slot 2.
  links[0] = "";
  server.answer("/paste", {200, feed(links, {})});
  server.answer("/pic1.png", {200, game_test::pngBytes(12, 11), "image/png"});
  server.answer("/pic2.png", {200, game_test::pngBytes(22, 11), "image/png"});
  HouseAdScene s;
  // The step comes first so that nothing display does in its first frame can overwrite the empty
  // globalGame set next. It has to be set before the loader runs, which compares the targets with
  // it.
  s.world.step(0);
  display::find(s.world)->globalGame = "";  // as on desktop and in the editor
  loadPicture& loader = s.withPictureLoader(server.url("/paste"));
  s.settle();
  s.runUntil([&] { return loader.loadedImg; });
  ASSERT_TRUE(loader.loadedImg);
  EXPECT_EQ(s.world.find("housePicture")->get<host::Image>()->sprite->pixelWidth, 12);
}

TEST(PictureLoader, SlotOneOtherwise) {
  LoopbackServer server;
  server.answer("/paste", {200, feed(slotLinks(server, 2), {})});
  server.answer("/pic1.png", {200, game_test::pngBytes(12, 11), "image/png"});
  HouseAdScene s;
  loadPicture& loader = s.withPictureLoader(server.url("/paste"));
  // No frame has run yet, so this click comes before even the feed is there. The list compared at
  // the end holds a single link, which shows that the early click was not stored and opened later.
  loader.onPictureUrlClick();
  EXPECT_TRUE(s.world.app().openedLinks.empty()) << "nothing before the picture";
  s.settle();
  ASSERT_TRUE(loader.loadedImg);
  loader.onPictureUrlClick();
  EXPECT_EQ(s.world.app().openedLinks, std::vector<std::string>{"https://store.example/game1"});
}

}  // namespace
