// --promo-url: what it accepts, and that the real program's shipped menu asks that address.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/command_line.h"
#include "support/http_server.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

namespace fs = std::filesystem;

TEST(PromoUrlOption, TakesAWebAddressAndRefusesAnythingElse) {
  CommandLine none;
  std::string error;
  ASSERT_TRUE(parseCommandLine({}, none, error));
  EXPECT_EQ(none.promoUrl, "") << "no address is built in";

  CommandLine cl;
  ASSERT_TRUE(
      parseCommandLine({"--headless", "--script", "s.txt", "--promo-url", "https://example.org/promo.json"}, cl, error))
      << error;
  // The address must come through unchanged with other options before it on the line.
  EXPECT_EQ(cl.promoUrl, "https://example.org/promo.json");

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {{"--promo-url"}, "--promo-url needs a value"},
           {{"--promo-url", ""}, "--promo-url needs a value"},
           {{"--promo-url", "file:///etc/passwd"},
            "--promo-url expects an http:// or https:// address, got \"file:///etc/passwd\": it is not an http:// or "
            "https:// address"},
           {{"--promo-url", "http://"},
            "--promo-url expects an http:// or https:// address, got \"http://\": it names no host"},
           {{"--promo-url", "promo.json"},
            "--promo-url expects an http:// or https:// address, got \"promo.json\": it is not an http:// or https:// "
            "address"}}) {
    // Each row parses into a fresh CommandLine, but error is carried over from the row before, so
    // the exact comparison below also needs the parser to replace the old text, not add to it.
    CommandLine out;
    EXPECT_FALSE(parseCommandLine(c.args, out, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_NE(usageText().find("--promo-url URL"), std::string::npos);
}

TEST(PromoUrlOption, TheShippedMenuAsksTheAddressInAScenario) {
  HttpServer server;
  server.serveBytes("/promo.json", R"({"showPromo": false})");
  TempDir data, scratch;
  // The script and the option get the same server.url() text, so the static check compares what
  // reached the menu with what was passed in.
  scratch.write("menu.txt",
                "load menu\n"
                "frames 2\n"
                "expect static CrossPromotion.jsonRawURL " +
                    server.url("/promo.json") +
                    "\n"
                    "expect log \"Initilize Cross Promotion...\"\n"
                    "seconds 5\n");
  ProgramRun run = runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(),
                               "--promo-url", server.url("/promo.json"), "--script", scratch.file("menu.txt")});
  EXPECT_EQ(run.code, 0) << run.err;
  // The request left before the program ended; the server may still be reading it.
  for (int i = 0; i < 200 && server.requests("/promo.json") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait gives up after 200 x 10 ms, about 2 s, so a request that never came shows here as 0.
  EXPECT_EQ(server.requests("/promo.json"), 1);
}

// A scenario waits for the record and its picture, then finds the record's button text on the
// pop-up of the next menu start, in Chinese too.
TEST(PromoUrlOption, TheShippedPopUpShowsTheRecordsButtonTextAfterItsDownloads) {
  HttpServer server;
  server.serveFile("/promo.png", fs::path(BAYLINE_TEST_DATA) / "promo" / "promo_a.png");
  // The raw string stops just inside the opening quote of "image" so that this server's picture
  // address can be joined in; the second one closes the quote and the object. The reply is held
  // back 0.2 s, which gives "wait downloads" something to wait for.
  server.serve("/promo.json", {.body = R"({"showPromo": true, "id": "com.torvane.harbourbus", "name": "Harbour Bus",
    "playStoreID": "market://details?id=com.torvane.harbourbus", "appStoreID": "1", "btnText": "GET IT",
    "isReward": false, "rewardAmount": 0, "image": ")" +
                                       server.url("/promo.png") + R"("})",
                               .delaySeconds = 0.2});
  TempDir data, scratch;
  // Both menu loads happen in one run on a fresh data folder: the first has to fetch the picture,
  // the second finds it cached, and only then is the panel expected to be active.
  scratch.write("menu.txt",
                "load menu\nframes 2\nwait downloads 10\n"
                "expect log \"first download image\"\n"
                "load menu\nframes 2\nwait downloads 10\n"
                "expect log \"using cached image\"\n"
                "expect active Canvas/CrossPromotion/Panel yes\n"
                "expect text Canvas/CrossPromotion/Panel/Card/Store/Label \"GET IT\"\n");
  ProgramRun run =
      runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(), "--promo-url",
                  server.url("/promo.json"), "--locale", "zh", "--script", scratch.file("menu.txt")});
  EXPECT_EQ(run.code, 0) << run.err;
}

TEST(PromoUrlOption, WithoutItTheShippedMenuAsksNothing) {
  TempDir data, scratch;
  // No server runs in this test, so the empty address and the log line stand as the evidence that
  // nothing is asked.
  scratch.write("menu.txt",
                "load menu\n"
                "frames 2\n"
                "expect static CrossPromotion.jsonRawURL \"\"\n"
                "expect log \"CrossPromotion: no promotion address set\"\n");
  ProgramRun run = runProgram({BAYLINE_BINARY, "--content", shippedContent().string(), "--data-dir", data.path(),
                               "--script", scratch.file("menu.txt")});
  EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace
}  // namespace bay::test
