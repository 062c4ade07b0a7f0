// Fetching a document over HTTP(S) without holding a frame up: a request runs beside the
// game (a thread on the desktop, the browser's fetch in the page) and the game polls it.
// The desktop backend is CurlHttp (libcurl, certificates checked against the system's),
// the browser's BrowserHttp (emscripten fetch).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace brim {

struct HttpResponse {
  enum class Outcome { Ok, Failed, TimedOut, TooLarge, Cancelled };
  Outcome outcome = Outcome::Failed;
  int status = 0;     // the HTTP status; 0 when no answer came
  std::string body;   // the whole body, for Ok
  std::string error;  // a short English phrase saying why, for every other outcome
};

struct HttpGet {
  std::string url;
  size_t maxBytes = 4u << 20;    // a longer body ends the request as TooLarge
  double timeoutSeconds = 30.0;  // from the start to the last byte
};

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;  // cancels a request still running and waits for it
  virtual bool Done() const = 0;
  // Waits at most `seconds` of wall time for the end; true when it is done. The browser
  // cannot wait inside a frame: there it only says whether it is done.
  virtual bool Wait(double seconds) = 0;
  // The outcome once Done.
  virtual const HttpResponse& Response() const = 0;
  virtual void Cancel() = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET. Never null: a URL that FetchUrlRefusal refuses gives a request that is
  // done at once, failed, with no connection made.
  virtual std::unique_ptr<HttpRequest> Get(const HttpGet& get) = 0;
};

// Why the game must not fetch `url`; empty when it may: https to any host, plain http only
// to a loopback address (127.0.0.0/8, ::1, localhost), no other scheme, no user or
// password in the address.
std::string FetchUrlRefusal(const std::string& url);
// True for "localhost", an IPv4 address in 127.0.0.0/8 and "::1" (with or without brackets).
bool IsLoopbackHost(const std::string& host);

// A request that is done from the start (a refusal, a backend that cannot fetch).
class FinishedRequest : public HttpRequest {
 public:
  explicit FinishedRequest(HttpResponse response) : response_(std::move(response)) {}
  bool Done() const override { return true; }
  bool Wait(double) override { return true; }
  const HttpResponse& Response() const override { return response_; }
  void Cancel() override {}

 private:
  HttpResponse response_;
};

}  // namespace brim
