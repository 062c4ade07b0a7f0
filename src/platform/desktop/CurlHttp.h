// HTTP(S) on the desktop with libcurl: each request runs on a thread of its own. TLS
// certificates and host names are checked against the system's certificate store;
// redirects are followed to https only; a loopback request bypasses any proxy.
#pragma once

#include "platform/net/Http.h"

namespace brim {

class CurlHttp : public HttpClient {
 public:
  CurlHttp();  // initialises libcurl once per process
  std::unique_ptr<HttpRequest> Get(const HttpGet& get) override;
};

}  // namespace brim
