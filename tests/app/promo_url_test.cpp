// --promo-url: what it accepts, and that the real program's shipped menu asks that address.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/command_line.h"
#include "support/http_server.h"
#include "support/run_program.h"
#include "support/source_tree.h"
#include "support/temp_dir.h"

namespace bay::test {
namespace {

TEST(PromoUrlOption, TakesAWebAddressAndRefusesAnythingElse) {
  CommandLine none;
  std::string error;
  ASSERT_TRUE(parseCommandLine({}, none, error));
  EXPECT_EQ(none.promoUrl, "") << "no address is built in";

  CommandLine cl;
  ASSERT_TRUE(
      parseCommandLine({"--headless", "--script", "s.txt", "--promo-url", "https://example.org/promo.json"}, cl, error))
      << error;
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
  EXPECT_EQ(server.requests("/promo.json"), 1);
}

TEST(PromoUrlOption, WithoutItTheShippedMenuAsksNothing) {
  TempDir data, scratch;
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
