/*
 * Runs a GET through emscripten's fetch and holds the answer for the caller to poll. Get turns a
 * refused address into an already finished request; otherwise the constructor starts the fetch,
 * and OnEnd, called on success and failure alike, fills response_ and then sets done_. Until done_
 * is set, response_ is not yet the answer.
 */
#include "platform/browser/BrowserHttp.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace brim {

namespace {

class BrowserRequest : public HttpRequest {
 public:
  explicit BrowserRequest(const HttpGet& get) : maxBytes_(get.maxBytes) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(get.timeoutSeconds * 1000);
    // OnEnd finds the request through this pointer, so the object must stay at one address while
    // the fetch runs.
    attr.userData = this;
    attr.onsuccess = &BrowserRequest::OnEnd;
    attr.onerror = &BrowserRequest::OnEnd;
    fetch_ = emscripten_fetch(&attr, get.url.c_str());
    if (!fetch_) {
      response_.error = "the browser could not start a request";
      done_ = true;
    }
  }
  ~BrowserRequest() override {
    if (fetch_) emscripten_fetch_close(fetch_);  // also aborts one still running
  }

  bool Done() const override { return done_; }
  // Returns at once: the callback needs the page's event loop, which cannot run while C++ code
  // waits here.
  bool Wait(double) override { return done_; }
  const HttpResponse& Response() const override { return response_; }
  void Cancel() override {
    if (done_ || !fetch_) return;
    // Closing a running fetch calls onerror before it returns, so OnEnd fills response_ here; the
    // response is reset afterwards, or that failure would stand instead of the cancellation.
    emscripten_fetch_close(fetch_);
    // Null keeps the destructor from closing it a second time.
    fetch_ = nullptr;
    response_ = HttpResponse{};
    response_.outcome = HttpResponse::Outcome::Cancelled;
    response_.error = "cancelled";
    done_ = true;
  }

 private:
  static void OnEnd(emscripten_fetch_t* fetch) {
    auto* self = static_cast<BrowserRequest*>(fetch->userData);
    if (!self || self->done_) return;
    HttpResponse& r = self->response_;
    r.status = fetch->status;
    if (fetch->status >= 200 && fetch->status < 300) {
      // Compared once the body is in memory; a body of exactly maxBytes_ bytes still passes.
      if (fetch->numBytes > self->maxBytes_) {
        r.outcome = HttpResponse::Outcome::TooLarge;
        r.error = "more than " + std::to_string(self->maxBytes_) + " bytes";
      } else {
        r.outcome = HttpResponse::Outcome::Ok;
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
      }
    } else if (fetch->status == 0) {
      // No answer: the network, the address, or the page's cross-origin rules.
      r.error = fetch->readyState == 4 && fetch->numBytes == 0
                    ? "no answer (network or cross-origin refusal)"
                    : "the request failed";
    } else {
      r.error = "the server answered HTTP " + std::to_string(fetch->status);
    }
    self->done_ = true;
  }

  size_t maxBytes_;
  emscripten_fetch_t* fetch_ = nullptr;
  bool done_ = false;
  HttpResponse response_;
};

}  // namespace

std::unique_ptr<HttpRequest> BrowserHttp::Get(const HttpGet& get) {
  if (const std::string why = FetchUrlRefusal(get.url); !why.empty()) {
    HttpResponse refused;
    refused.error = why;
    return std::make_unique<FinishedRequest>(std::move(refused));
  }
  return std::make_unique<BrowserRequest>(get);
}

}  // namespace brim
