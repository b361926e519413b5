// Import files come from other programs and other systems. Reading one never
// crashes; every line end (CR LF, LF, CR) ends exactly one line and no line
// keeps one; the same file with LF in place of CR LF gives the same lines;
// record numbers run from 1 and skip no line that carries data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "budget/import/import_file.h"

namespace {

void checkImportFile(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = vltjc::importTextLines(bytes);
  for (const std::string& line : lines) checkImportFile(line.find_first_of("\r\n") == std::string::npos);

  std::string body(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
  std::size_t ends = 0;
  for (std::size_t at = 0; at < body.size(); ++at) {
    if (body[at] != '\r' && body[at] != '\n') continue;
    ++ends;
    if (body[at] == '\r' && at + 1 < body.size() && body[at + 1] == '\n') ++at;
  }
  const bool lastLineOpen = !body.empty() && body.back() != '\r' && body.back() != '\n';
  checkImportFile(lines.size() == ends + (lastLineOpen ? 1 : 0));

  std::string lfOnly;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
    lfOnly += bytes[at];
  }
  // Only without bare CRs: removing the CR of "\r\r\n" would make a new pair.
  if (lfOnly.find('\r') == std::string::npos) checkImportFile(vltjc::importTextLines(lfOnly) == lines);

  std::uint32_t last = 0;
  std::size_t seen = 0;
  vltjc::forEachImportRecord(lines, size % 2 == 1, [&](std::uint32_t record, std::string_view line) {
    checkImportFile(record > last && record <= lines.size() && lines[record - 1] == line);
    last = record;
    ++seen;
  });
  std::size_t carrying = 0;
  for (std::size_t i = size % 2 == 1 ? 1 : 0; i < lines.size(); ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos) ++carrying;
  checkImportFile(seen == carrying);
  return 0;
}
