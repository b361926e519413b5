/*
 * Turns the raw bytes of an import file into numbered records. The file is read whole in binary
 * mode, so its line ends arrive untouched, then decoded as one text and cut into lines. The record
 * walk numbers that list, passes over the lines without data and hands the rest to its callback.
 */
#include "budget/import/import_file.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"

namespace vltjc {

std::vector<std::string> importTextLines(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const std::string text = vlt::decodeFileText(bytes);
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '\n' && c != '\r') continue;
    lines.emplace_back(text, from, at - from);
    // CR LF is one line end, so its LF is stepped over: "a\r\nb\rc" gives a, b and c. LF followed
    // by CR stays two ends, with an empty line between them.
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    from = at + 1;
  }
  if (from < text.size()) lines.emplace_back(text, from, text.size() - from);
  return lines;
}

vlt::Result<std::vector<std::string>> readImportFileLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return vlt::Error{"Cannot open the import file " + vlt::shownFileName(file)};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return vlt::Error{"Cannot read the import file " + vlt::shownFileName(file)};
  std::vector<std::string> lines = importTextLines(bytes);
  if (lines.size() > std::numeric_limits<std::uint32_t>::max())
    return vlt::Error{"The import file " + vlt::shownFileName(file) + " has more lines than can be counted"};
  return lines;
}

void forEachImportRecord(const std::vector<std::string>& lines, bool hasHeader,
                         const std::function<void(std::uint32_t record, std::string_view line)>& each) {
  std::uint32_t record = 0;
  for (const std::string& line : lines) {
    ++record;
    if (hasHeader && record == 1) continue;
    // Only spaces count as blank here: a line holding nothing but a tab still reaches the
    // callback.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    each(record, line);
  }
}

}  // namespace vltjc
