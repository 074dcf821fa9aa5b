// A real HTTP/1.1 server on 127.0.0.1, on a free port, for tests of downloads: it serves bytes
// or files at paths, with a status, a delay, a redirect or a body of unannounced size, and
// counts the requests for each path. It runs on threads of its own from construction until
// it is destroyed; a path it was not told about answers 404.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bay::test {

class HttpServer {
public:
  struct Reply {
    int status = 200;
    std::string body = {};
    std::string contentType = "application/octet-stream";
    double delaySeconds = 0.0;  // waited before the answer starts
    std::string location = {};  // sent as Location (a redirect's target: a path or an address)
    bool chunked = false;       // sent without Content-Length, so its size shows only as it comes
    bool raw = false;           // the body is sent as it is, with no status line or headers: not HTTP
  };

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path` ("/catalogue.xml").
  std::string url(const std::string& path) const;

  // What `path` answers from now on (the path as requested, query included).
  void serve(const std::string& path, Reply reply);
  void serveBytes(const std::string& path, std::string body, int status = 200);
  // A file's bytes, read now; throws if it can't be read.
  void serveFile(const std::string& path, const std::filesystem::path& file);
  // `hops` redirects (302) from `from` through "from/1", "from/2", ... to `to`.
  void redirectChain(const std::string& from, int hops, const std::string& to);
  // Requests seen for `path` so far.
  int requests(const std::string& path) const;
  int totalRequests() const;

private:
  void acceptLoop();
  void answer(int client);
  // Sleeps up to `seconds`; false if the server is stopping.
  bool pause(double seconds);

  int listener_ = -1;
  int wake_[2] = {-1, -1};  // a pipe that ends the accept loop
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stop_ = false;
  std::map<std::string, Reply> replies_;
  std::map<std::string, int> counts_;
  std::thread acceptor_;
  std::vector<std::thread> clients_;
};

}  // namespace bay::test
