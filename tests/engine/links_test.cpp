// The link opener hands on only web and store links, and headless it only records them.
#include "engine/links/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bay::test {
namespace {

// One headless opener takes every address, and its answer and its side effect are both checked: an
// accepted link must join the opened list, a refused one must add exactly one error line to the
// log.
TEST(Links, OnlyHttpHttpsAndMarketLinksAreHandedOn) {
  Log log;
  log.setEchoToStderr(false);
  LinkOpener links(log, false);
  const std::vector<std::string> handedOn = {
      "https://play.google.com/store/apps/details?id=com.torvane.parking",
      "http://example.com/",
      "market://details?id=com.torvane.parking",
      "HTTPS://EXAMPLE.COM",
      "http://127.0.0.1:8080/x?a=1&b=%20#top",
      "https://[::1]/",
      "market://details?id=com.torvane.parking&referrer=menu",
  };
  const std::string refused[] = {"file:///etc/passwd",
                                 "javascript:alert(1)",
                                 "JavaScript:alert(1)",
                                 "intent://scan/#Intent;end",
                                 "ftp://example.com",
                                 "data:text/html,hi",
                                 "market:",
                                 "https:",
                                 "httpx://example.com",
                                 "//example.com",
                                 "",
                                 "https://example.com/a b",
                                 "https://example.com/\n",
                                 std::string("http://a\0b", 10),
                                 "https://a\xc2\xa0"
                                 "b",                      // a no-break space in the host
                                 "https://\xe2\x80\xaex",  // a right-to-left override
                                 "market:javascript:alert(1)",
                                 "market://search?q=parking",
                                 "market://details?id=",
                                 "market://details?id=a/b",
                                 "https://play.google.com@evil.example/",
                                 "http://:80/",
                                 "http://example.com:99999/",
                                 "https://example.com/<script>",
                                 "https://example.com/%zz"};
  for (const std::string& url : handedOn) EXPECT_TRUE(links.open(url)) << url;
  for (const std::string& url : refused) {
    // Lines written are counted rather than lines kept, because the log may drop old ones.
    std::size_t before = log.writtenCount();
    EXPECT_FALSE(links.open(url)) << url;
    // This has to stop the test: the checks below read the newest line, which would otherwise
    // belong to an earlier link.
    ASSERT_EQ(log.writtenCount(), before + 1) << url;
    EXPECT_EQ(log.lines().back().level, Log::Level::Error) << url;
    EXPECT_EQ(log.lines().back().text.rfind("links: ", 0), 0u);
  }
  EXPECT_EQ(links.opened(), handedOn);
}

TEST(Links, ARefusedLinkIsLoggedOnOneLineWhateverItHolds) {
  Log log;
  log.setEchoToStderr(false);
  LinkOpener links(log, false);
  EXPECT_FALSE(links.open("https://x\ninfo: forged line\xe2\x80\xae"));
  const std::string logged = "links: refused to open \"https://x\\x0ainfo: forged line\\u202e\": it holds a blank";
  // Only the beginning is compared, so whatever follows "it holds a blank" is left open.
  EXPECT_EQ(log.lines().back().text.substr(0, logged.size()), logged);
}

}  // namespace
}  // namespace bay::test
