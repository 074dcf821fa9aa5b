/*
 * Producers append under the mutex and the main loop swaps the whole list out, so answers are
 * handled without the lock.
 */
#include "engine/services/answer_queue.h"

#include <utility>

namespace bay {

void AnswerQueue::push(std::string method, std::string text) {
  std::lock_guard lock(mutex_);
  answers_.push_back({std::move(method), std::move(text)});
}

std::vector<AnswerQueue::Answer> AnswerQueue::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(answers_, {});
}

}  // namespace bay
