/*
 * Runs each HTTP GET as a blocking libcurl transfer on its own thread. CurlHttp::Get first asks
 * FetchUrlRefusal about the address; a refused one comes back as an already finished request and
 * no thread starts. Otherwise the worker collects the body through callbacks, sorts the result
 * into an outcome and publishes it under the mutex. The caller polls Done or blocks in Wait, and
 * reads Response only after one of them gave true.
 */
#include "platform/desktop/CurlHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brim {

namespace {

// Shared between two threads: mutex_ guards done_ and the hand-over of response_, and cancelled_
// is atomic. body_ and tooLarge_ need no lock, as only the worker touches them.
class CurlRequest : public HttpRequest {
 public:
  explicit CurlRequest(HttpGet get) : get_(std::move(get)) {
    // Started in the constructor's body, when every member is initialised, because Run uses them
    // at once.
    thread_ = std::thread([this] { Run(); });
  }
  ~CurlRequest() override {
    // Cancel first, so that join waits only until libcurl next calls OnProgress and not for the
    // whole transfer. The join is required: the worker uses this object, and destroying a joinable
    // std::thread ends the program.
    Cancel();
    if (thread_.joinable()) thread_.join();
  }

  bool Done() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
  }
  bool Wait(double seconds) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition covers both a request that finished before the call and a spurious wake-up.
    // False means that the time ran out; the transfer goes on.
    return finished_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [this] { return done_; });
  }
  // Takes no lock, so it may be read only once Done or Wait gave true; after that the worker no
  // longer writes to it.
  const HttpResponse& Response() const override { return response_; }
  void Cancel() override { cancelled_ = true; }

 private:
  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<CurlRequest*>(self);
    const size_t n = size * count;
    // Checked before appending, so body_ never grows past the limit: with maxBytes 1000 and 900
    // held, a piece of 200 is refused whole. libcurl hands over decompressed data, so a small
    // compressed answer cannot unpack beyond it.
    if (r->body_.size() + n > r->get_.maxBytes) {
      r->tooLarge_ = true;
      return 0;  // ends the transfer
    }
    r->body_.append(data, n);
    return n;
  }
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlRequest*>(self)->cancelled_ ? 1 : 0;
  }

  void Run() {
    HttpResponse response;
    if (CURL* curl = curl_easy_init()) {
      char errorText[CURL_ERROR_SIZE] = {0};
      curl_easy_setopt(curl, CURLOPT_URL, get_.url.c_str());
      curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
      // Keeps libcurl from using signals for timeouts, which would act on the whole process and
      // not just on this thread.
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
      curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
      // libcurl takes milliseconds: 2.5 s becomes 2500. Connecting has the same limit as the whole
      // transfer, so it can use up all of the time.
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(get_.timeoutSeconds * 1000));
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(get_.timeoutSeconds * 1000));
      curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
      curl_easy_setopt(curl, CURLOPT_USERAGENT, "brimvale");
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlRequest::OnData);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlRequest::OnProgress);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
      // A loopback address is this machine: no proxy stands between.
      char* host = nullptr;
      if (CURLU* parsed = curl_url()) {
        if (curl_url_set(parsed, CURLUPART_URL, get_.url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host &&
            IsLoopbackHost(host))
          curl_easy_setopt(curl, CURLOPT_PROXY, "");
        // The host string belongs to libcurl's allocator; it is still null when parsing failed,
        // which curl_free accepts.
        curl_free(host);
        curl_url_cleanup(parsed);
      }
      const CURLcode code = curl_easy_perform(curl);
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
      if (code == CURLE_OK && status >= 200 && status < 300) {
        response.outcome = HttpResponse::Outcome::Ok;
        response.body = std::move(body_);
      } else if (code == CURLE_OK) {
        // A transfer that worked but was answered with, say, 404 keeps the outcome HttpResponse
        // starts with, and its body is not passed on.
        response.error = "the server answered HTTP " + std::to_string(status);
      } else if (tooLarge_) {
        // Tested before the error codes, because libcurl reports the stop made by OnData only as a
        // failed write.
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.error = "more than " + std::to_string(get_.maxBytes) + " bytes";
      } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.outcome = HttpResponse::Outcome::Cancelled;
        response.error = "cancelled";
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.error = "timed out";
      } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
      }
      curl_easy_cleanup(curl);
    } else {
      response.error = "libcurl could not start a request";
    }
    // The response is built in a local and moved in under the lock together with done_, so a
    // caller who sees done_ also sees the complete response.
    std::lock_guard<std::mutex> lock(mutex_);
    response_ = std::move(response);
    done_ = true;
    finished_.notify_all();
  }

  const HttpGet get_;
  std::string body_;
  bool tooLarge_ = false;
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  HttpResponse response_;
  std::thread thread_;
};

}  // namespace

CurlHttp::CurlHttp() {
  // A static local is initialised once, even if several threads construct a CurlHttp; being in the
  // constructor, it runs before any request thread uses libcurl.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

std::unique_ptr<HttpRequest> CurlHttp::Get(const HttpGet& get) {
  if (const std::string why = FetchUrlRefusal(get.url); !why.empty()) {
    HttpResponse refused;
    refused.error = why;
    return std::make_unique<FinishedRequest>(std::move(refused));
  }
  return std::make_unique<CurlRequest>(get);
}

}  // namespace brim
