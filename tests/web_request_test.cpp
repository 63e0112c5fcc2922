// Web requests against a server on 127.0.0.1 started by the test: limits, errors, redirects,
// and a frame loop that never waits on the network.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/net/CurlWeb.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureBytes.h"

namespace {

using game_test::Answer;
using game_test::LoopbackServer;

struct Waited {
  bool done = false;
  double longestPollMs = 0;
};

// Polls as a frame loop would, a few milliseconds apart, for at most `seconds`.
Waited waitFor(host::CurlWeb& web, const host::WebRequest& request, double seconds = 5) {
  Waited w;
  auto start = std::chrono::steady_clock::now();
  // The deadline ends the loop even if the request never finishes; done then comes back false and
  // the test fails instead of hanging.
  while (!request.done() &&
         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
             seconds) {
    auto before = std::chrono::steady_clock::now();
    web.poll();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                    .count();
    // The longest single poll is kept, not the average: one blocked call is one stalled frame.
    w.longestPollMs = std::max(w.longestPollMs, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  w.done = request.done();
  return w;
}

TEST(WebRequest, FetchesTheBodyWithTheHeadersGiven) {
  LoopbackServer server;
  server.answer("/feed.txt", {200, "POCETAK!!!x"});
  host::CurlWeb web;
  auto r = web.get(server.url("/feed.txt"), {{"User-Agent", "Stickbox test / 1.0"}},
                   host::WebLimits::text());
  EXPECT_FALSE(r->done()) << "nothing happens until the frame polls";
  ASSERT_TRUE(waitFor(web, *r).done);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "POCETAK!!!x");
  ASSERT_EQ(server.seen().size(), 1u);
  EXPECT_EQ(server.seen()[0].userAgent, "Stickbox test / 1.0");

  auto bare = web.get(server.url("/feed.txt"), {}, host::WebLimits::text());
  ASSERT_TRUE(waitFor(web, *bare).done);
  // Index 1 is this second request: the server lists them in order of arrival.
  EXPECT_FALSE(server.seen()[1].hasUserAgent) << "no header unless one is given";
}

// One way for a request to fail. `says` need only occur somewhere in the error, which is why the
// timeout row can leave out its first letter and match either case.
struct FailureCase {
  const char* name;
  Answer answer;
  host::WebLimits limits;
  const char* says;
};

class WebFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WebFailure, EndsAsAnErrorWithNoBodyAndNoWaitingFrame) {
  const FailureCase& c = GetParam();
  LoopbackServer server;
  server.answer("/x", c.answer);
  host::CurlWeb web;
  // Cuts the timeouts to 300 ms, below the 800 ms that the silent server waits, so the request
  // gives up before an answer can come. The 250 ms allowed for a poll is lower still, so a poll
  // that blocked until the timeout would fail.
  web.capTimeouts(300, 300);
  auto r = web.get(server.url("/x"), {}, c.limits);
  Waited w = waitFor(web, *r);
  ASSERT_TRUE(w.done);
  EXPECT_NE(r->error().find(c.says), std::string::npos) << r->error();
  EXPECT_TRUE(r->bytes().empty());
  // A poll only moves what is ready: a silent server never holds a frame up.
  EXPECT_LT(w.longestPollMs, 250);
}

host::WebLimits pictureLimits() { return host::WebLimits::picture(); }

// Two sizes lie one past their limit: 64 * 1024 + 1 is 65537 bytes against 65536, and 2049 pixels
// against 2048. The PNGs are a header only, so the refusal must come from the size stated there,
// without any decoded pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebFailure,
    ::testing::Values(
        FailureCase{"ServerError", {500, "oops"}, host::WebLimits::text(), "HTTP 500"},
        FailureCase{"NotFound", {404, "gone"}, host::WebLimits::text(), "HTTP 404"},
        FailureCase{
            "SilentServer", {200, "late", "text/plain", 800}, host::WebLimits::text(), "imed out"},
        FailureCase{"BodyOverTheCap",
                    {200, std::string(64 * 1024 + 1, 'a')},
                    host::WebLimits::text(),
                    "larger than 65536 bytes"},
        FailureCase{"PictureTooWide",
                    {200, game_test::pngHeaderOnly(2049, 16), "image/png"},
                    pictureLimits(),
                    "more than 2048"},
        FailureCase{"PictureTooTall",
                    {200, game_test::pngHeaderOnly(16, 5000), "image/png"},
                    pictureLimits(),
                    "more than 2048"},
        FailureCase{"NotAPicture",
                    {200, "<html>hello</html>", "text/html"},
                    pictureLimits(),
                    "not a PNG or JPEG"}),
    [](const ::testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

TEST(WebRequest, FollowsAFewRedirectsOnlyAndOnlyToTheWeb) {
  LoopbackServer server;
  for (int i = 1; i <= 4; ++i)
    server.answer("/r" + std::to_string(i),
                  {302, "", "text/plain", 0, "/r" + std::to_string(i + 1)});
  server.answer("/r5", {200, "arrived"});
  server.answer("/file", {302, "", "text/plain", 0, "file:///etc/hostname"});
  host::CurlWeb web;
  // Three redirects are followed: /r2 to /r3 to /r4 to /r5. Starting at /r1 adds a fourth and
  // fails.
  auto three = web.get(server.url("/r2"), {}, host::WebLimits::text());
  auto four = web.get(server.url("/r1"), {}, host::WebLimits::text());
  auto file = web.get(server.url("/file"), {}, host::WebLimits::text());
  // Each poll moves all the transfers, so the later waits may find their request finished already.
  ASSERT_TRUE(waitFor(web, *three).done && waitFor(web, *four).done && waitFor(web, *file).done);
  EXPECT_EQ(three->text(), "arrived");
  EXPECT_NE(four->error(), "") << "a fourth redirect is one too many";
  EXPECT_NE(file->error(), "");
  EXPECT_TRUE(file->bytes().empty());
}

TEST(WebRequest, RefusesWhatIsNotAWebLinkOrAHeader) {
  host::CurlWeb web;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http://a b/"}) {
    // Refused inside get, so it is done without a poll: a wrong scheme, an empty link and a space
    // in the host alike.
    auto r = web.get(url, {}, host::WebLimits::text());
    EXPECT_TRUE(r->done()) << url;
    EXPECT_EQ(r->error(), "not an http or https link") << url;
  }
  // The line break inside the value would end this header and send a second one, Injected, with
  // the request.
  auto r =
      web.get("http://127.0.0.1:1/", {{"X-Test", "a\r\nInjected: 1"}}, host::WebLimits::text());
  EXPECT_EQ(r->error(), "a malformed request header");
  EXPECT_EQ(web.active(), 0u);
}

TEST(WebRequest, ARequestNobodyHoldsIsDropped) {
  LoopbackServer server;
  // The 800 ms delay keeps the request under way across both polls, so it leaves the active count
  // by being dropped, not by finishing.
  server.answer("/slow", {200, "late", "text/plain", 800});
  host::CurlWeb web;
  auto r = web.get(server.url("/slow"), {}, host::WebLimits::text());
  web.poll();
  EXPECT_EQ(web.active(), 1u);
  // The caller's pointer is what keeps a request alive; the next poll finds it gone and ends the
  // transfer.
  r.reset();
  web.poll();
  EXPECT_EQ(web.active(), 0u);
}

TEST(WebRequest, TheNullBackendFailsAtOnce) {
  host::NullWeb web;
  auto r = web.get("http://127.0.0.1/", {}, host::WebLimits::text());
  EXPECT_TRUE(r->done());
  EXPECT_NE(r->error(), "");
}

}  // namespace
