/*
 * Serves a chosen HTTP answer on the loopback address from a thread of its own, so that a test
 * decides what a client receives. The constructor starts listening and then the thread, where Run
 * takes one connection at a time and hands it to Answer. Set and Hold change the answer under the
 * mutex, which also guards the count that WaitSent waits for.
 */
#include "support/FeedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace brim::test {

namespace {

// send may take only part of the data, so it is repeated from where it stopped. MSG_NOSIGNAL turns
// a closed connection into an error instead of a SIGPIPE that would end the test program.
bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SendAll(int fd, const std::string& text) { return SendAll(fd, text.data(), text.size()); }

}  // namespace

FeedServer::FeedServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which getsockname reads back for url().
  addr.sin_port = 0;
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 8);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Run(); });
}

FeedServer::~FeedServer() {
  stop_ = true;
  // The thread must have ended before its listening socket is closed.
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
}

void FeedServer::Set(Mode mode, std::string body, int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  mode_ = mode;
  body_ = std::move(body);
  status_ = status;
}

void FeedServer::Hold(bool held) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_ = held;
  sentChanged_.notify_all();
}

std::string FeedServer::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/draws.csv";
}

// Returns false if fewer than `count` answers were finished in time. The count runs from the
// server's start, not from this call.
bool FeedServer::WaitSent(int count, double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return sentChanged_.wait_for(lock, std::chrono::duration<double>(seconds),
                               [&] { return sent_ >= count; });
}

void FeedServer::Run() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // Waiting 50 ms at a time lets the loop notice stop_ without a connection.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    Answer(fd);
    ::close(fd);
  }
}

void FeedServer::Answer(int fd) {
  // The request up to its empty line.
  std::string request;
  char buf[1024];
  while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<size_t>(n));
  }
  ++requests_;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (held_ && !stop_) sentChanged_.wait_for(lock, std::chrono::milliseconds(50));
  }
  Mode mode;
  std::string body;
  int status;
  {
    // The answer is copied after the hold ends, so a Set made during the hold still applies, and
    // the lock is not kept while sending.
    std::lock_guard<std::mutex> lock(mutex_);
    mode = mode_;
    body = body_;
    status = status_;
  }
  if (mode == Mode::NeverAnswer) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0)
        break;  // the client gave up
    }
    return;
  }
  if (mode == Mode::Status) body = "no feed here\n";
  const std::string head =
      "HTTP/1.1 " + std::to_string(mode == Mode::Status ? status : 200) +
      " X\r\nContent-Type: text/csv\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nConnection: close\r\n\r\n";
  // The header still announces the full length, so for a body of 100 bytes the client gets 50 and
  // then the end of the connection.
  const size_t length = mode == Mode::StopHalfway ? body.size() / 2 : body.size();
  SendAll(fd, head) && SendAll(fd, body.data(), length);
  std::lock_guard<std::mutex> lock(mutex_);
  // Counted even if sending failed, so a waiting test goes on when the client has hung up.
  ++sent_;
  sentChanged_.notify_all();
}

std::string FeedText(const std::vector<std::string>& lines) {
  std::string text = "round,date,n1,n2,n3,n4,n5,n6,bonus\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace brim::test
