// Downloads on libcurl's multi interface, moved on once a frame from the main loop: no thread
// of ours, and no call that waits on the network.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "platform/log.h"
#include "platform/web.h"

namespace bay {

class CurlWeb final : public Web, public System {
public:
  struct Options {
    long connectTimeoutMs = 5000;  // to open the connection
    long totalTimeoutMs = 20000;   // for the whole answer, redirects included
    long maxRedirects = 3;
  };

  CurlWeb(Log& log, Options options);
  explicit CurlWeb(Log& log) : CurlWeb(log, Options{}) {}
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  DownloadHandle get(std::string_view url, DownloadLimits limits) override;

  // Time-outs for requests started from now on (tests shorten them).
  void setOptions(Options options) { options_ = options; }
  const Options& options() const { return options_; }
  // Transfers still running (abandoned ones go at the next frame).
  std::size_t running() const { return transfers_.size(); }

  // Moves every transfer on without waiting, then hands out the answers that are complete.
  void readInput() override;

  // "" when `url` may be fetched, otherwise why not.
  static std::string refusal(std::string_view url);

private:
  struct Transfer;
  void finishTransfer(Transfer& t, int curlResult);
  void drop(std::size_t index);

  Log& log_;
  Options options_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace bay
