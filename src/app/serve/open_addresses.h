// The addresses a browser opens the server at. A bind to every address of
// the machine (0.0.0.0, or :: for IPv6 and IPv4) is no address a browser
// can open: the server is then named by the machine's host name and by each
// address it listens on (loopback included; IPv6 link-local addresses,
// which need the browser's interface, left out).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vltjc::serve {

// True for a bind to every address of the machine.
bool bindsEveryAddress(std::string_view bind);

// `url` (the server's, naming `bind` as its host) as a browser opens it: the
// url alone, unless the bind is to every address; then the url once for the
// host name and once for each address the machine has, in that order.
std::vector<std::string> urlsToOpen(const std::string& url, std::string_view bind);

}  // namespace vltjc::serve
