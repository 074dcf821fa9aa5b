/*
 * Answers HTTP requests on a loopback port with canned replies and counts them by path. One thread
 * accepts connections and starts a further thread for each client, which reads one request, looks
 * up its reply and closes the connection. Replies, counts, client threads and the stop flag share
 * the server's mutex, while the set of open sockets has its own. The destructor wakes each kind of
 * waiting thread in turn, then joins them before it closes the listener and the pipe.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bay::test {

namespace {

std::mutex openMutex;
std::set<int> openClients;  // shut down when their server stops, so no thread stays blocked

// send may take only part of the data, so this loops until all of it has gone. MSG_NOSIGNAL turns
// a closed connection into an error return, where SIGPIPE would end the whole test process.
bool sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;  // the client went (a download that gave up)
    sent += std::size_t(n);
  }
  return true;
}

std::string reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

HttpServer::HttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("test server: no socket");
  int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // the system picks a free port
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 64) != 0)
    throw std::runtime_error("test server: can't listen on 127.0.0.1");
  // Port 0 was bound, so the real number has to be asked for; it comes back in network byte order.
  socklen_t len = sizeof addr;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (::pipe(wake_) != 0) throw std::runtime_error("test server: no pipe");
  acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
  {
    // Set under the mutex, so a thread in pause() can't check the flag, miss the notify and then
    // sleep its full delay.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopping_.notify_all();
  char byte = 0;
  (void)!::write(wake_[1], &byte, 1);
  // Once the acceptor has ended, clients_ no longer grows and can be walked without the lock.
  acceptor_.join();
  {
    std::lock_guard lock(openMutex);
    // shutdown makes a blocked recv or send return, so the joins below can finish; each client
    // thread still closes its own socket.
    for (int fd : openClients) ::shutdown(fd, SHUT_RDWR);
  }
  for (auto& t : clients_) t.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

std::string HttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// A second reply for the same path replaces the first.
void HttpServer::serve(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

void HttpServer::serveBytes(const std::string& path, std::string body, int status) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  serve(path, std::move(r));
}

void HttpServer::serveFile(const std::string& path, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("test server: can't read " + file.string());
  serveBytes(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// With from "/a", 3 hops and to "/b": /a leads to /a/1, that to /a/2, and that to /b. With 0 hops
// nothing is registered.
void HttpServer::redirectChain(const std::string& from, int hops, const std::string& to) {
  for (int i = 0; i < hops; ++i) {
    Reply r;
    r.status = 302;
    r.location = i + 1 == hops ? to : from + "/" + std::to_string(i + 1);
    serve(i == 0 ? from : from + "/" + std::to_string(i), r);
  }
}

int HttpServer::requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

int HttpServer::totalRequests() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& [path, count] : counts_) n += count;
  return n;
}

// True when the full time has passed, false as soon as the server stops. The wait releases the
// mutex, so other requests go on meanwhile.
bool HttpServer::pause(double seconds) {
  std::unique_lock lock(mutex_);
  return !stopping_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stop_; });
}

void HttpServer::acceptLoop() {
  for (;;) {
    // Waits without a timeout; the byte the destructor writes to the pipe ends the wait.
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    {
      std::lock_guard lock(openMutex);
      openClients.insert(client);
    }
    std::lock_guard lock(mutex_);
    clients_.emplace_back([this, client] { answer(client); });
  }
}

void HttpServer::answer(int client) {
  std::string request;
  char buf[4096];
  // Reads up to the blank line that ends the headers, or about 64 KiB; a request body isn't waited
  // for.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, std::size_t(n));
  }
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, path;
  line >> method >> path;
  Reply reply;
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so requests answered with 404 count too.
    ++counts_[path];
    // Copied out, so the lock isn't held through a delay or a slow send.
    if (auto it = replies_.find(path); it != replies_.end()) reply = it->second, known = true;
  }
  if (!known) reply.status = 404, reply.body = "no such file: " + path;
  // A raw reply goes out as it stands, so its body must hold the status line and headers itself.
  if (reply.raw && (reply.delaySeconds <= 0 || pause(reply.delaySeconds))) {
    sendAll(client, reply.body);
  } else if (reply.delaySeconds <= 0 || pause(reply.delaySeconds)) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\nConnection: close\r\n";
    if (!reply.location.empty()) {
      const bool absolute = reply.location.find("://") != std::string::npos;
      head += "Location: " + (absolute ? reply.location : url(reply.location)) + "\r\n";
    }
    const bool body = method != "HEAD";
    if (reply.chunked) {
      head += "Transfer-Encoding: chunked\r\n\r\n";
      bool open = sendAll(client, head);
      // Each piece is preceded by its size in hex: a body of 70000 bytes goes as 10000 (65536
      // bytes) and 1170 (4464 bytes).
      for (std::size_t at = 0; open && body && at < reply.body.size(); at += 65536) {
        std::string piece = reply.body.substr(at, 65536);
        std::ostringstream size;
        size << std::hex << piece.size();
        open = sendAll(client, size.str() + "\r\n" + piece + "\r\n");
      }
      if (open) sendAll(client, "0\r\n\r\n");
    } else {
      head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
      // HEAD gets the length of the full body but none of its bytes.
      if (sendAll(client, head) && body) sendAll(client, reply.body);
    }
  }
  {
    // Taken out before the close, since the system may give a closed number to the next
    // connection, and this erase would then drop that one.
    std::lock_guard lock(openMutex);
    openClients.erase(client);
  }
  ::close(client);
}

}  // namespace bay::test
