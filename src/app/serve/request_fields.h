// The small parts of an HTTP request the server reads itself, all from the
// browser and so untrusted: a value of a query string or a Cookie header,
// the host an Origin header names, and the comparison of a secret.
//
// fieldValue("a=1&token=x", "token", '&') is "x"; in a Cookie header the
// pairs are split by ';' and may have blanks before them. Nothing is
// decoded: the server's tokens and cookies are hex digits, so a value that
// needed decoding is a wrong one anyway. originHost("https://Host:8443") is
// "host:8443"; an Origin without a scheme, or with a path, gives "".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vltjc::serve {

std::optional<std::string> fieldValue(std::string_view text, std::string_view name, char separator);
std::string originHost(std::string_view origin);
// Compares in time that depends only on the lengths, so a guess learns
// nothing from how long its refusal took.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace vltjc::serve
