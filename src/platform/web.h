// Downloads by address. A component starts a request and keeps the handle; the engine moves
// every transfer on once a frame, before any handler, and a routine waits for the answer:
//
//   auto d = services().web->get(url, {.maxBytes = kOneMiB});
//   co_await WaitDownload{d};
//   if (!d->error().empty()) log().warn("catalogue: " + d->error());
//
// Only http and https addresses are fetched; anything else is answered at once with an error.
// Redirects are followed (at most 3); a status outside 200 to 299, a time-out and an answer
// over the caller's size limit are errors, and an answer in error has no body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/routine.h"

namespace bay {

inline constexpr std::size_t kOneMiB = std::size_t(1) << 20;

// What one request may take.
struct DownloadLimits {
  std::size_t maxBytes = kOneMiB;  // a larger answer is an error and its bytes are dropped
};

// The answer to one request, filled in once by the engine when the transfer ends.
class Download {
public:
  explicit Download(std::string url) : url_(std::move(url)) {}
  virtual ~Download() = default;
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  const std::string& url() const { return url_; }      // as requested
  bool done() const { return done_; }                  // the answer (or the error) is here
  int status() const { return status_; }               // the last HTTP status; 0 if none came
  const std::string& error() const { return error_; }  // "" when the body is the answer
  bool ok() const { return done_ && error_.empty(); }
  const std::vector<std::uint8_t>& body() const { return body_; }  // empty unless ok()
  std::string_view text() const { return {reinterpret_cast<const char*>(body_.data()), body_.size()}; }

protected:
  // The engine's side: ends the download with its answer. An error drops the body.
  void finish(int status, std::vector<std::uint8_t> body, std::string error) {
    status_ = status;
    error_ = std::move(error);
    if (error_.empty()) body_ = std::move(body);
    done_ = true;
  }

private:
  std::string url_;
  bool done_ = false;
  int status_ = 0;
  std::string error_;
  std::vector<std::uint8_t> body_;
};

// Shared by the caller and the engine; a transfer whose handles have all gone is abandoned.
using DownloadHandle = std::shared_ptr<const Download>;

class Web {
public:
  virtual ~Web() = default;
  // Starts fetching `url`; never blocks. A refused address comes back already done, with its error.
  virtual DownloadHandle get(std::string_view url, DownloadLimits limits) = 0;
};

// Resume once the download has its answer: in the routine phase of the frame whose start
// finished it, or straight on if it already has one (a refused address).
struct WaitDownload {
  explicit WaitDownload(DownloadHandle d) : download(std::move(d)) {}  // not an aggregate: see WaitUntil
  DownloadHandle download;
  struct Awaiter {
    detail::WaitAwaiter wait;
    DownloadHandle download;
    bool await_ready() const noexcept { return !download || download->done(); }
    void await_suspend(Routine::Handle h) { wait.await_suspend(h); }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const {
    auto a = detail::WaitAwaiter::of(RoutineWait::Kind::Until);
    a.wait.until = [d = download] { return !d || d->done(); };
    return {std::move(a), download};
  }
};

}  // namespace bay
