// The parts of the Android bridge that every platform builds: the queue that carries the
// service's answers from Java's threads to the main loop, and the UTF-16 conversion of the
// texts that cross JNI (Chinese alerts, characters outside the basic plane, bad bytes).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/answer_queue.h"
#include "engine/services/utf16.h"

namespace bay::test {
namespace {

TEST(AnswerQueue, AnswersFromOtherThreadsArriveWholeAndInTheirOrder) {
  AnswerQueue queue;
  constexpr int kEach = 2000;
  auto produce = [&queue](std::string method) {
    for (int i = 0; i < kEach; ++i) queue.push(method, std::to_string(i));
  };
  std::thread a(produce, "callMsg"), b(produce, "callFail");
  std::vector<AnswerQueue::Answer> got;
  while (got.size() < 2 * kEach) {  // the main loop takes what has come, frame after frame
    auto batch = queue.take();
    got.insert(got.end(), batch.begin(), batch.end());
    std::this_thread::yield();
  }
  a.join();
  b.join();
  EXPECT_TRUE(queue.take().empty()) << "taken answers are gone";
  int next[2] = {0, 0};
  for (const auto& answer : got) {
    int& n = next[answer.method == "callMsg" ? 0 : 1];
    ASSERT_EQ(answer.text, std::to_string(n)) << answer.method;
    ++n;
  }
  EXPECT_EQ(next[0], kEach);
  EXPECT_EQ(next[1], kEach);
}

TEST(Utf16, ConvertsBothWaysAndReplacesWhatIsNotText) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
    bool roundTrip;
  };
  const Case cases[] = {
      {"ASCII", "izlendimi_free", u"izlendimi_free", true},
      {"empty", "", u"", true},
      {"Chinese", "场景解锁成功", u"场景解锁成功", true},
      {"outside the basic plane", "car \xF0\x9F\x9A\x97", u"car \xD83D\xDE97", true},
      {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},
      {"a stray byte",
       "a\xFF"
       "b",
       u"a\xFFFD"
       "b",
       false},
      {"a lone continuation", "\x80", u"\xFFFD", false},
      {"cut short", "\xE5\x9C", u"\xFFFD\xFFFD", false},
      {"overlong", "\xC0\xAF", u"\xFFFD\xFFFD", false},
      {"an encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    if (c.roundTrip) {
      EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
    }
  }
  EXPECT_EQ(utf16ToUtf8(u"a\xD83D"
                        "b"),
            "a\xEF\xBF\xBD"
            "b")
      << "a high surrogate without its pair";
  EXPECT_EQ(utf16ToUtf8(u"\xDE97"), "\xEF\xBF\xBD") << "a low surrogate alone";
}

}  // namespace
}  // namespace bay::test
