/*
 * Accepts and handles connections one at a time on a background thread, while the test thread
 * reads the url, the request count and the last request text. The constructor is listening before
 * it returns, so a client may connect at once. Both reading loops wake at least every 20 ms to
 * look at stop_, which lets the destructor end the thread before it closes the sockets.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A tiny http server on 127.0.0.1 and an ephemeral port, for fetch tests. It answers every request
// with one fixed body, or (stalling) reads the request and never answers.
class LoopbackHttpServer {
 public:
  enum class Mode { Answer, Stall };

  explicit LoopbackHttpServer(std::string body, int status = 200, Mode mode = Mode::Answer)
      : body_(std::move(body)), status_(status), mode_(mode) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname() then reads back which one it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0)
      throw std::runtime_error("bind/listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because run() uses the listening socket and the other members straight away.
    thread_ = std::thread([this] { run(); });
  }

  ~LoopbackHttpServer() {
    stop_ = true;
    // The join must come before the closing: until then the thread may still use listenFd_ or add
    // to held_, which has no lock.
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listenFd_);
  }

  int port() const { return port_; }
  std::string url(const std::string& path = "/remote_config.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }
  std::string lastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }

 private:
  void run() {
    while (!stop_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request = readRequest(fd);
      {
        std::lock_guard lock(mutex_);
        lastRequest_ = request;
      }
      // Raised after the text is stored, so a caller that sees the new count also finds that
      // request in lastRequest().
      ++requests_;
      if (mode_ == Mode::Stall) {
        held_.push_back(fd);  // closed only when the server stops
        continue;
      }
      std::string reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
      size_t sent = 0;
      // send() may take only part of the data, so the loop continues from what was sent.
      // MSG_NOSIGNAL turns a client that hung up into an error return instead of a signal that
      // would end the test process.
      while (sent < reply.size()) {
        ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(fd);
    }
  }

  std::string readRequest(int fd) {
    std::string text;
    char buf[1024];
    // Searches the whole text each time, since the blank line that ends the headers can be split
    // between two reads. A request body is not waited for.
    while (text.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
    return text;
  }

  std::string body_;
  int status_;
  Mode mode_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::string lastRequest_;
  std::vector<int> held_;
  std::thread thread_;
};
