/*
 * Reads single values out of raw request text and compares secrets, with no state kept between
 * calls.
 */
#include "app/serve/request_fields.h"

#include "platform/runtime/text.h"

namespace vltjc::serve {

std::optional<std::string> fieldValue(std::string_view text, std::string_view name, char separator) {
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    std::string_view pair = text.substr(0, end);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The size test makes the index of '=' valid, and requiring '=' there keeps "tokens=1" from
    // matching "token". The first match wins, and "token=" gives an empty string, not nullopt.
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return std::nullopt;
}

std::string originHost(std::string_view origin) {
  const std::size_t scheme = origin.find("://");
  if (scheme == std::string_view::npos) return {};
  const std::string_view host = origin.substr(scheme + 3);
  if (host.empty() || host.find('/') != std::string_view::npos) return {};
  return vlt::lower(host);
}

bool sameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences are gathered rather than returned at once, so a mismatch does not end the loop
  // early.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace vltjc::serve
