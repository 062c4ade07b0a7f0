// HTTP(S) in the browser: the page's fetch (emscripten fetch), answered in a later frame.
// The browser checks the certificates itself; the same address rule as on the desktop
// applies before any request is made.
#pragma once

#include "platform/net/Http.h"

namespace brim {

class BrowserHttp : public HttpClient {
 public:
  std::unique_ptr<HttpRequest> Get(const HttpGet& get) override;
};

}  // namespace brim
