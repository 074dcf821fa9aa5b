// What the downloads cost the frame: one readInput of the web (libcurl's multi interface moved
// on without waiting) with no transfer, and with 20 transfers waiting on a server that has
// taken their requests and not answered yet.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/net/curl_web.h"

namespace bay {
namespace {

// A socket on 127.0.0.1 that takes connections into its backlog and never answers.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 128);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd); }
};

void BM_WebFrame(benchmark::State& state) {
  Log log;
  log.setEchoToStderr(false);
  CurlWeb web(log, {.connectTimeoutMs = 600000, .totalTimeoutMs = 600000, .maxRedirects = 3});
  SilentServer server;
  std::vector<DownloadHandle> waiting;
  for (int i = 0; i < state.range(0); ++i)
    waiting.push_back(web.get("http://127.0.0.1:" + std::to_string(server.port) + "/game" + std::to_string(i), {}));
  for (int i = 0; i < 50; ++i) web.readInput();  // connected and sent: from here on they only wait
  for (auto _ : state) web.readInput();
  state.counters["running"] = double(web.running());
}
BENCHMARK(BM_WebFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bay

BENCHMARK_MAIN();
