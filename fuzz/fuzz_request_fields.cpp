// The parts of an HTTP request `vltjc serve` reads itself come from any
// browser. Reading them never crashes; a value found is a part of the text
// after its name and '=', holding no separator; an origin's host is the
// lower-case text after "://", without a '/'; a secret equals only itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/serve/request_fields.h"
#include "platform/runtime/text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkValue(std::string_view text, std::string_view name, char separator) {
  const std::optional<std::string> value = vltjc::serve::fieldValue(text, name, separator);
  if (!value) return;
  check(value->find(separator) == std::string::npos);
  check(text.find(std::string(name) + "=" + *value) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkValue(text, "token", '&');
  checkValue(text, "vltjc_browser", ';');
  const std::string host = vltjc::serve::originHost(text);
  if (!host.empty()) {
    check(host.find('/') == std::string::npos);
    check(host == vlt::lower(host));
    check(text.find("://") != std::string_view::npos);
  }
  check(vltjc::serve::sameSecret(text, text));
  if (size > 0) {
    std::string other(text);
    other[size / 2] = static_cast<char>(other[size / 2] ^ 1);
    check(!vltjc::serve::sameSecret(text, other));
  }
  return 0;
}
