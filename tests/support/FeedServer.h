// A tiny HTTP server on 127.0.0.1 for the results feed's tests: a thread that answers
// each request as the test set it up (a feed, a cut-off feed, an error status, or no
// answer at all), one connection at a time, until the server is destroyed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brim::test {

class FeedServer {
 public:
  enum class Mode {
    Serve,        // 200 with the whole body
    StopHalfway,  // promises the whole body, sends half of it and closes
    NeverAnswer,  // reads the request and says nothing until the server stops
    Status,       // `status` with a short body
  };

  FeedServer();  // listens on an ephemeral port of 127.0.0.1
  ~FeedServer();
  FeedServer(const FeedServer&) = delete;
  FeedServer& operator=(const FeedServer&) = delete;

  void Set(Mode mode, std::string body = {}, int status = 200);
  // While held, a request is read but its answer waits (a test decides when it lands).
  void Hold(bool held);
  // http://127.0.0.1:PORT/draws.csv
  std::string url() const;
  int port() const { return port_; }
  // Requests received so far.
  int requests() const { return requests_; }
  // Waits until `count` answers were wholly sent (false after `seconds`).
  bool WaitSent(int count, double seconds);

 private:
  void Run();
  void Answer(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::condition_variable sentChanged_;
  int sent_ = 0;
  Mode mode_ = Mode::Serve;
  std::string body_;
  int status_ = 200;
  bool held_ = false;
  std::thread thread_;
};

// A feed's text: the header and one line per draw "round,date,n1..n6,bonus".
std::string FeedText(const std::vector<std::string>& lines);

}  // namespace brim::test
