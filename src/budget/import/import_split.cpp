/*
 * Cuts one line of an import file into the values of its layout fields. splitImportLine moves
 * `start` along the line and finds for each field an `end` just past it, by the rule of the
 * format; ImportSplitText supplies the 1-based searching and slicing. A good line gives exactly
 * one value per layout item, and text beyond the last item is ignored. The first problem ends the
 * split with a message and no values.
 */
#include "budget/import/import_split.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace vltjc {
namespace {

// The line as the splitting rules see it: 1-based positions, 0 for "none".
class ImportSplitText {
 public:
  // Only trailing spaces are left out of the trimmed length, so trailing tabs still count as
  // separators. The text itself keeps its blanks.
  explicit ImportSplitText(std::string_view line) : text_(line) {
    std::size_t length = text_.size();
    while (length > 0 && text_[length - 1] == ' ') --length;
    trimmedLength_ = static_cast<long>(length);
  }
  long trimmedLength() const { return trimmedLength_; }
  // A position outside the text gives '\0', which equals no quote or separator, so callers may
  // look past the end.
  char at(long position) const {
    return position >= 1 && position <= static_cast<long>(text_.size()) ? text_[position - 1] : '\0';
  }
  void blank(long position) { text_[position - 1] = ' '; }
  long find(char c, long from) const {
    if (from < 1) from = 1;
    if (from > static_cast<long>(text_.size())) return 0;
    const std::size_t found = text_.find(c, static_cast<std::size_t>(from - 1));
    return found == std::string::npos ? 0 : static_cast<long>(found) + 1;
  }
  // Characters `first` to `last`, both included; empty when last < first.
  std::string slice(long first, long last) const {
    if (first < 1) first = 1;
    if (last > static_cast<long>(text_.size())) last = static_cast<long>(text_.size());
    if (last < first) return {};
    return text_.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  }
  // The position just past `characters` characters from `start`.
  long pastCharacters(long start, unsigned characters) const {
    const std::string_view rest = std::string_view(text_).substr(static_cast<std::size_t>(start - 1));
    return start + static_cast<long>(vlt::characterBytes(rest, characters));
  }

 private:
  std::string text_;
  long trimmedLength_ = 0;
};

std::string importSplitProblem(std::string_view problem, std::size_t field) {
  return std::string(problem) + " in field " + std::to_string(field);
}

}  // namespace

// Every value other than 'C' and 'T' counts as fixed position, 0 included.
ImportFormat importFormatOf(std::uint8_t printOrder) {
  if (printOrder == 'C') return ImportFormat::Comma;
  if (printOrder == 'T') return ImportFormat::Tab;
  return ImportFormat::Fixed;
}

ImportSplit splitImportLine(std::string_view line, ImportFormat format, std::span<const ImportLayoutItem> items) {
  ImportSplitText text(line);
  const long length = text.trimmedLength();
  ImportSplit split;
  split.values.reserve(items.size());
  long start = 1;
  for (std::size_t field = 1; field <= items.size(); ++field) {
    const bool quoted = text.at(start) == '"';
    long end = 0;
    if (format == ImportFormat::Comma && quoted && start == length)
      return {{}, importSplitProblem("Unclosed quote", field)};
    // A separator as the line's last character ends an empty field: it is
    // never a field's value.
    const bool searching = start < length || (start == length && format != ImportFormat::Fixed &&
                                              text.at(start) == (format == ImportFormat::Tab ? '\t' : ','));
    if (searching) {
      switch (format) {
        case ImportFormat::Comma:
          if (!quoted) {
            end = text.find(',', start);
            break;
          }
          // At the search below, `end` is an offset from start; after it, a position. In "a""b",c
          // the search from 2 finds the quote at 3, position 4 is a quote too and is blanked, and
          // the search from 4 finds the closing quote at 6. The value is a" b, the second quote of
          // the pair having become a space.
          end = 1;
          for (;;) {
            const long closing = text.find('"', start + end);
            if (closing == 0) return {{}, importSplitProblem("Unclosed quote", field)};
            end = closing + 1;
            if (end >= length || text.at(end) != '"') break;
            text.blank(end);  // a doubled quote: the field goes on
            end -= start;
          }
          if (end <= length && text.at(end) != ',')
            return {{}, importSplitProblem("Text after the closing quote", field)};
          break;
        case ImportFormat::Tab:
          end = text.find('\t', start);
          break;
        case ImportFormat::Fixed:
          // A short line's last field ends with the line, not its trailing blanks.
          end = std::min(text.pastCharacters(start, items[field - 1].length), length + 1);
          break;
      }
    }
    // No separator was found or the line is used up, so the field runs to the end. With four
    // items, the line a,b gives a, b and two empty values.
    if (end == 0) end = length + 1;
    // In a tab file a tab inside quotes still separates, so the closing quote must be the field's
    // last character, and a lone quote does not close itself.
    if (format == ImportFormat::Tab && quoted && (end - 1 <= start || text.at(end - 1) != '"'))
      return {{}, importSplitProblem("Unclosed quote", field)};
    split.values.push_back(quoted ? text.slice(start + 1, end - 2) : text.slice(start, end - 1));
    start = end;
    // Steps over the separator; fixed position fields have none and follow each other directly.
    if (format != ImportFormat::Fixed) ++start;
  }
  return split;
}

}  // namespace vltjc
