// Settings files come from users' folders and may hold anything. Reading
// must never crash, and an entry written into any file must read back as
// written while the file's other entries keep their values.
//
// Input: the file's bytes, then optionally "\0section\0key\0value".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/ini.h"

namespace {

std::string_view nextPart(std::string_view& rest) {
  const std::size_t stop = rest.find('\0');
  const std::string_view part = rest.substr(0, stop);
  rest = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view content = nextPart(rest);
  const std::string_view section = rest.empty() ? std::string_view("Section") : nextPart(rest);
  const std::string_view key = rest.empty() ? std::string_view("Key") : nextPart(rest);
  const std::string_view value = rest.empty() ? std::string_view("value") : nextPart(rest);

  vlt::IniFile ini{std::string(content)};
  const std::string otherBefore = ini.get("Other", "Entry", "\x01missing");
  (void)ini.get(section, key, "");

  if (!ini.set(section, key, value).ok()) return 0;
  // What reading gives for this value when it is written on a line of its own.
  const std::string expected = vlt::IniFile("[s]\nk=" + std::string(value)).get("s", "k", "\x01missing");
  const vlt::IniFile reread{ini.content()};
  if (reread.get(section, key, "\x01missing") != expected) std::abort();
  if (ini.get(section, key, "\x01missing") != expected) std::abort();
  const bool sameEntry = vlt::IniFile("[" + std::string(section) + "]\n" + std::string(key) + "=x").get(
                             "Other", "Entry", "") == "x";
  if (!sameEntry && reread.get("Other", "Entry", "\x01missing") != otherBefore) std::abort();
  return 0;
}
