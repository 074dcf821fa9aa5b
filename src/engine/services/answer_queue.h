// The service's answers as they come from another thread (on Android, Java's), held until the
// main loop takes them: the game's receiver only ever runs on the main thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace bay {

class AnswerQueue {
public:
  struct Answer {
    std::string method;  // the receiver method: "callMsg", "callFail", "callChannel", ...
    std::string text;
  };

  // From any thread.
  void push(std::string method, std::string text);
  // Everything pushed so far, oldest first, and the queue empty again. Main thread.
  std::vector<Answer> take();

private:
  std::mutex mutex_;
  std::vector<Answer> answers_;
};

}  // namespace bay
