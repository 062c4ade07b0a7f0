/*
 * Decides whether an address may be fetched, from its text alone and without a name lookup.
 * FetchUrlRefusal cuts out the scheme and host and asks IsLoopbackHost about the host when the
 * scheme is plain http; the first rule broken gives the reason.
 */
#include "platform/net/Http.h"

#include <algorithm>
#include <cctype>

namespace brim {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A dotted IPv4 address of four numbers 0..255 (no leading signs, no empty parts).
bool ParseIpv4(const std::string& host, int firstOctet[1]) {
  int parts = 0;
  size_t i = 0;
  // The `<=` lets a trailing dot start one more, empty part, which is then refused, as in
  // "1.2.3.".
  while (i <= host.size()) {
    size_t j = i;
    int value = 0;
    while (j < host.size() && std::isdigit(static_cast<unsigned char>(host[j]))) {
      value = value * 10 + (host[j] - '0');
      // The length test refuses a fourth digit even when the value is small, as in 0127.
      if (value > 255 || j - i >= 3) return false;
      ++j;
    }
    if (j == i) return false;
    if (parts == 0) firstOctet[0] = value;
    ++parts;
    if (j == host.size()) break;
    if (host[j] != '.') return false;
    i = j + 1;
  }
  return parts == 4;
}

}  // namespace

bool IsLoopbackHost(const std::string& rawHost) {
  std::string host = Lower(rawHost);
  // FetchUrlRefusal passes an IPv6 host with its brackets still on.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host == "localhost" || host == "::1") return true;
  int first = -1;
  return ParseIpv4(host, &first) && first == 127;
}

std::string FetchUrlRefusal(const std::string& url) {
  for (const unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F)
      return "the address holds a space or a character that is not plain ASCII";
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return "not a web address (no scheme)";
  const std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "https" && scheme != "http") return "scheme " + scheme + " is not https";
  // With scheme http, colon is 4 and the host starts at 7. The authority ends at the first slash,
  // question mark or hash, or runs to the end of the text.
  const size_t hostStart = colon + 3;
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::string authority =
      url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  // Checked before the host is cut at the colon: in user:pw@host that cut would give `user` as the
  // host.
  if (authority.find('@') != std::string::npos)
    return "the address carries a user name or password";
  // The host without its port; an IPv6 host is in brackets.
  std::string host;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return "the address's host is not closed by ]";
    host = authority.substr(0, close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  if (host.empty()) return "the address has no host";
  if (scheme == "http" && !IsLoopbackHost(host))
    return "plain http is allowed only to a loopback address";
  return "";
}

}  // namespace brim
