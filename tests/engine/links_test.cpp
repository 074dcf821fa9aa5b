// The link opener hands on only web and store links, and headless it only records them.
#include "engine/links/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bay::test {
namespace {

TEST(Links, OnlyHttpHttpsAndMarketLinksAreHandedOn) {
  Log log;
  // The refusals below log errors on purpose, and this keeps them out of the test output.
  log.setEchoToStderr(false);
  LinkOpener links(log, false);
  // The upper-case entry shows that the scheme is matched whatever its case, while the link itself
  // is kept as written.
  const std::vector<std::string> handedOn = {
      "https://play.google.com/store/apps/details?id=com.torvane.parking",
      "http://example.com/",
      "market://details?id=com.torvane.parking",
      "HTTPS://EXAMPLE.COM",
  };
  // Includes near misses: a scheme with nothing behind it, a longer scheme that begins like a good
  // one, a space and a newline. The last string is given its length of 10, since otherwise it
  // would end at the zero character after 8.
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
                                 std::string("http://a\0b", 10)};
  for (const std::string& url : handedOn) EXPECT_TRUE(links.open(url)) << url;
  for (const std::string& url : refused) {
    std::size_t before = log.writtenCount();
    EXPECT_FALSE(links.open(url)) << url;
    ASSERT_EQ(log.writtenCount(), before + 1) << url;
    EXPECT_EQ(log.lines().back().level, Log::Level::Error) << url;
    EXPECT_EQ(log.lines().back().text.rfind("links: ", 0), 0u);
  }
  // Comparing the whole list checks the order too, and that no refused link was added.
  EXPECT_EQ(links.opened(), handedOn);
}

}  // namespace
}  // namespace bay::test
