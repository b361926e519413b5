/*
 * Turns the server's url into ones a browser can open. For a bind to every address, urlsToOpen()
 * locates the host with hostOf() and puts the machine's name and each result of machineAddresses()
 * in its place, keeping the rest of the url. If neither a name nor an address can be had, the
 * original url is returned, so the list is never empty.
 */
#include "app/serve/open_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>
#include <memory>

namespace vltjc::serve {

namespace {

// The host part of a url as the server writes it ("http://HOST:PORT/...").
std::string_view hostOf(std::string_view url) {
  const std::size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  const std::string_view rest = url.substr(start + 3);
  // An IPv6 host holds colons itself, so it ends at its bracket: "[::]:8080" gives "[::]". With no
  // closing bracket, npos + 1 wraps to 0 and the host is empty.
  const std::size_t end = rest.starts_with('[') ? rest.find(']') + 1 : rest.find(':');
  return rest.substr(0, end);
}

// The machine's own addresses of the families a bind to `bind` listens on.
std::vector<std::string> machineAddresses(bool withIpv6) {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return addresses;
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owned(list, ::freeifaddrs);
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // An interface without an address has a null pointer here.
    if (!entry->ifa_addr) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (entry->ifa_addr->sa_family == AF_INET) {
      const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      if (::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    } else if (withIpv6 && entry->ifa_addr->sa_family == AF_INET6) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
      if (IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) continue;
      if (::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text)) addresses.push_back("[" + std::string(text) + "]");
    }
  }
  return addresses;
}

}  // namespace

bool bindsEveryAddress(std::string_view bind) { return bind == "0.0.0.0" || bind == "::" || bind == "[::]"; }

std::vector<std::string> urlsToOpen(const std::string& url, std::string_view bind) {
  const std::string_view host = hostOf(url);
  if (!bindsEveryAddress(bind) || host.empty()) return {url};
  const std::size_t at = url.find(host);
  std::vector<std::string> hosts;
  // The last byte stays zero, so a name cut short by gethostname() still ends.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') hosts.emplace_back(name);
  for (std::string& address : machineAddresses(bind != "0.0.0.0")) hosts.push_back(std::move(address));
  std::vector<std::string> urls;
  // Each replacement starts from a fresh copy, so the position and length taken from the original
  // url stay right.
  for (const std::string& shown : hosts) urls.push_back(std::string(url).replace(at, host.size(), shown));
  if (urls.empty()) urls.push_back(url);
  return urls;
}

}  // namespace vltjc::serve
