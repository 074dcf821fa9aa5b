// Downloads against a real server on 127.0.0.1: what comes back, what counts as an error, and
// that the frame never waits for the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/curl_web.h"
#include "platform/web.h"
#include "support/http_server.h"
#include "support/test_world.h"

namespace bay::test {
namespace {

// Fetches an address from a routine, as the game's components do, and keeps the answer.
class Fetcher : public Component {
public:
  static void describe(Describe<Fetcher>&) {}
  // The url is taken by value so that the coroutine frame owns the text: the caller's string may
  // be a temporary that is gone once the call that starts the routine ends.
  Routine fetch(std::string url, DownloadLimits limits) {
    // This local handle keeps the transfer alive while the routine waits. Stopping the routine
    // destroys it, and with it the last hold on the download.
    DownloadHandle d = services().web->get(url, limits);
    co_await WaitDownload{d};
    answer = d;
    resumedAt = time().frameCount();
  }
  // Set only after the wait, so non-null means that the routine has resumed, whether the download
  // worked or failed.
  DownloadHandle answer;
  long resumedAt = -1;
};

void registerFetcher(Registry& r) { r.component<Fetcher>("Fetcher"); }

// The scene is loaded from JSON that names the Fetcher type, so the type must be registered first;
// world does that while the members are built, ahead of the constructor body.
class Downloads : public ::testing::Test {
protected:
  Downloads() {
    world.writeScene("s", R"({"objects": [{"name": "F", "components": [{"type": "Fetcher"}]}]})");
    EXPECT_TRUE(world.engine->loadScene("s"));
    fetcher = world.scene().findComponent<Fetcher>();
  }
  CurlWeb& web() { return world.subsystems->web(); }
  // Runs frames until `done` holds, with a little real time between them for the server.
  bool runUntil(const std::function<bool()>& done) {
    // Tests the condition before each frame, so one that already holds runs none. The sleeps alone
    // give it at least 10 s (5000 x 2 ms) before it gives up; the condition is then evaluated once
    // more, so it must bear being called again.
    for (int i = 0; i < 5000 && !done(); ++i) {
      world.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  DownloadHandle fetch(const std::string& url, std::size_t maxBytes = kOneMiB) {
    // Without this, a second fetch in the same test would see the previous answer and return it at
    // once.
    fetcher->answer = nullptr;
    fetcher->startRoutine(fetcher->fetch(url, {.maxBytes = maxBytes}));
    EXPECT_TRUE(runUntil([&] { return fetcher->answer != nullptr; })) << url;
    return fetcher->answer;
  }

  // Declared before world, so it is destroyed after it: the engine and its transfers go while the
  // server still stands.
  HttpServer server;
  TestWorld world{registerFetcher};
  Fetcher* fetcher = nullptr;
};

// The same n gives the same bytes on every run. Each is the low 8 bits of the shifted product: i =
// 0 gives 0, a NUL at the very start, and i = 1 gives 324027, cut to 187.
std::string someBytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 2654435761u) >> 13);
  return s;
}

TEST_F(Downloads, ARoutineGetsTheBodyByteForByteInTheFrameThatFinishedIt) {
  const std::string bytes = someBytes(300 * 1024);  // binary, NULs included, past curl's buffer size
  server.serveBytes("/picture.png", bytes);
  DownloadHandle d = fetch(server.url("/picture.png"), 8 * kOneMiB);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->ok()) << d->error();
  EXPECT_EQ(d->status(), 200);
  EXPECT_EQ(std::string(d->text()), bytes);
  EXPECT_EQ(d->url(), server.url("/picture.png"));
  EXPECT_EQ(server.requests("/picture.png"), 1);
  // A finished transfer leaves the running count even though d still holds its result.
  EXPECT_EQ(web().running(), 0u);
}

TEST_F(Downloads, TheFrameGoesOnWhileTheServerTakesItsTime) {
  server.serve("/slow", {.body = "late", .delaySeconds = 0.5});
  DownloadHandle d = web().get(server.url("/slow"), {});
  world.frames(3);  // each frame only moves the transfer on
  // Three frames run back to back are far shorter than the half second's delay, so a get that
  // blocked would show up here as already done.
  EXPECT_FALSE(d->done());
  ASSERT_TRUE(runUntil([&] { return d->done(); }));
  EXPECT_EQ(d->text(), "late");
}

TEST_F(Downloads, ManyRequestsRunAtOnce) {
  std::vector<DownloadHandle> all;
  for (int i = 0; i < 8; ++i) {
    std::string path = "/game" + std::to_string(i);
    server.serve(path, {.body = path, .delaySeconds = 0.3});
    all.push_back(web().get(server.url(path), {}));
  }
  // All eight reach the server before the first answer comes back.
  ASSERT_TRUE(runUntil([&] { return server.totalRequests() == 8; }));
  // If the requests went one after another, the first would have to finish before the eighth could
  // reach the server.
  EXPECT_FALSE(all.front()->done());
  // They finish in whatever order the server answers: wait for every one.
  ASSERT_TRUE(runUntil([&] { return std::all_of(all.begin(), all.end(), [](auto& d) { return d->done(); }); }));
  // Each body is its own path, so answers handed to the wrong request would be noticed.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(all[i]->text(), "/game" + std::to_string(i)) << all[i]->error();
}

TEST_F(Downloads, AnswersThatAreErrorsCarryTheirTextAndNoBody) {
  // The program's limits; the time-out below is shortened so the test does not wait 20 s.
  EXPECT_EQ(web().options().connectTimeoutMs, 5000);
  EXPECT_EQ(web().options().totalTimeoutMs, 20000);
  EXPECT_EQ(web().options().maxRedirects, 3);
  web().setOptions({.connectTimeoutMs = 5000, .totalTimeoutMs = 300, .maxRedirects = 3});
  server.serveBytes("/missing", "<html>not here</html>", 404);
  server.serveBytes("/broken", "oops", 500);
  // One byte over the limit of 1000 used below; the redirect test fetches exactly 1000 and
  // succeeds.
  server.serveBytes("/big", someBytes(1001));
  // A chunked answer states no length up front, so the limit can only be applied by counting the
  // bytes as they arrive.
  server.serve("/big-unannounced", {.body = someBytes(300 * 1024), .chunked = true});
  server.serve("/slow", {.body = "late", .delaySeconds = 2.0});
  server.redirectChain("/four-hops", 4, "/final");
  server.serve("/to-file", {.status = 302, .location = "file:///etc/passwd"});
  server.serve("/not-http", {.body = "SSH-2.0-OpenSSH_9.2\r\n", .raw = true});
  // The length is given because the literal contains NULs; built from the pointer alone, the
  // string would end after four bytes.
  server.serve("/garbage", {.body = std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), .raw = true});
  struct Case {
    std::string path;
    std::size_t maxBytes;
    // 0 where no HTTP status was read before the failure. An oversized answer keeps its 200 and
    // still counts as failed, so callers must ask ok() and not the status.
    int status;
    std::string error;  // the start of the error text
  };
  const Case cases[] = {
      {"/missing", 1000, 404, "HTTP 404 (" + server.url("/missing") + ")"},
      {"/broken", 1000, 500, "HTTP 500"},
      {"/big", 1000, 200, "the answer from " + server.url("/big") + " is over the limit of 1000 bytes"},
      {"/big-unannounced", 100 * 1024, 200, "the answer from " + server.url("/big-unannounced") + " is over the limit"},
      {"/slow", 1000, 0, "timed out fetching " + server.url("/slow") + " (connect 5 s, whole 300 ms)"},
      {"/four-hops", 1000, 302, "more than 3 redirects fetching " + server.url("/four-hops")},
      {"/to-file", 1000, 302, "refused a redirect from " + server.url("/to-file")},
      // A server that speaks something else is reported as such, not as a redirect.
      {"/not-http", 1000, 0, "the answer from " + server.url("/not-http") + " is not HTTP ("},
      {"/garbage", 1000, 0, "the answer from " + server.url("/garbage") + " is not HTTP ("},
  };
  for (const Case& c : cases) {
    DownloadHandle d = fetch(server.url(c.path), c.maxBytes);
    ASSERT_TRUE(d) << c.path;
    EXPECT_TRUE(d->done());
    EXPECT_FALSE(d->ok()) << c.path;
    EXPECT_EQ(d->error().substr(0, c.error.size()), c.error) << c.path;
    EXPECT_EQ(d->status(), c.status) << c.path;
    EXPECT_TRUE(d->body().empty()) << c.path;
  }
  // The chain has four redirects and only three are followed, so its target is never asked for.
  EXPECT_EQ(server.requests("/final"), 0);
  EXPECT_EQ(web().running(), 0u);
}

TEST_F(Downloads, UpToThreeRedirectsAreFollowedAndABodyAtTheLimitIsWhole) {
  const std::string bytes = someBytes(1000);
  server.serveBytes("/final", bytes);
  server.redirectChain("/three-hops", 3, "/final");
  DownloadHandle d = fetch(server.url("/three-hops"), 1000);
  EXPECT_TRUE(d->ok()) << d->error();
  EXPECT_EQ(std::string(d->text()), bytes);
  EXPECT_EQ(server.requests("/three-hops/2"), 1);
  EXPECT_EQ(server.requests("/final"), 1);
}

TEST_F(Downloads, OnlyHttpAndHttpsAddressesAreFetchedAndTheRestAreAnsweredAtOnce) {
  server.serveBytes("/x", "x");
  const std::string port = std::to_string(server.port());
  // Each start is completed with the port and "/x". The "?" and "//" endings turn that tail into a
  // query or a script comment, so the address keeps its meaning.
  const char* refused[] = {"ftp://127.0.0.1:",    "file:///etc/passwd?", "javascript:alert(1)//",
                           "gopher://127.0.0.1:", "127.0.0.1:",          "//127.0.0.1:"};
  for (const char* start : refused) {
    std::string url = std::string(start) + port + "/x";
    DownloadHandle d = web().get(url, {});
    ASSERT_TRUE(d->done()) << url;  // before any frame
    EXPECT_EQ(d->error(), "refused \"" + url + "\": only http and https addresses are downloaded");
  }
  for (std::string url : {std::string(""), server.url("/x y"), server.url("/x\n")}) {
    DownloadHandle d = web().get(url, {});
    ASSERT_TRUE(d->done()) << url;
    EXPECT_FALSE(d->ok());
  }
  EXPECT_EQ(web().running(), 0u);
  // Gives a transfer that had been started after all the chance to reach the server before the
  // requests are counted.
  world.frames(2);
  EXPECT_EQ(server.totalRequests(), 0);
  // A routine waiting on a refused address goes straight on.
  fetcher->startRoutine(fetcher->fetch("file:///etc/passwd", {}));
  ASSERT_TRUE(fetcher->answer);
  // No frame has run since startRoutine, so the routine passed its co_await within that call.
  EXPECT_EQ(fetcher->resumedAt, world.engine->time().frameCount());
  // Upper-case schemes are the same schemes.
  DownloadHandle upper = fetch("HTTP://127.0.0.1:" + port + "/x");
  EXPECT_TRUE(upper->ok()) << upper->error();
}

TEST_F(Downloads, ATransferNobodyHoldsAnyMoreIsDropped) {
  server.serve("/slow", {.body = "late", .delaySeconds = 2.0});
  DownloadHandle d = web().get(server.url("/slow"), {});
  world.frames(1);
  EXPECT_EQ(web().running(), 1u);
  // The test held the only handle, and the web side does not keep the transfer alive by itself.
  // With a 2 s delay it cannot have finished, so the count falls to 0 because it was dropped.
  d.reset();
  world.frames(1);
  EXPECT_EQ(web().running(), 0u);
}

TEST_F(Downloads, ARoutineStoppedWhileWaitingNeverResumes) {
  server.serve("/slow", {.body = "late", .delaySeconds = 0.2});
  fetcher->startRoutine(fetcher->fetch(server.url("/slow"), {}));
  world.frames(1);
  world.scene().find("F")->setActive(false);
  // At least 500 ms pass here against a delay of 200 ms, so the answer would have arrived by now
  // if the routine were still waiting.
  for (int i = 0; i < 100; ++i) {
    world.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(fetcher->answer);
  EXPECT_EQ(web().running(), 0u);  // its handle went with the routine
}

}  // namespace
}  // namespace bay::test
