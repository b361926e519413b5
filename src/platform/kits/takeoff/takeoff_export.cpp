/*
 * Turns the bytes of a takeoff export into a tree of items, or into the first error met, with its
 * line number. The bytes are decoded once and cut into lines that are views into the decoded text.
 * The first line that is not blank decides the separator and which column holds what. Later lines
 * are split the same way, checked, and moved into the children of the last item one level up. The
 * tree grows in place through pointers to the items on the current path, so the order of steps in
 * that loop matters.
 */
#include "platform/kits/takeoff/takeoff_export.h"

#include <array>
#include <cstddef>
#include <optional>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vlt::takeoff {

namespace {

// Sizes the table of last items too, one slot per level plus slot 0 for the root. The level check
// reads a single digit and its message spells out the four levels, so both must change along with
// a new limit.
constexpr int kTakeoffDeepestLevel = 4;

// Changes A to Z only, so the bytes of other UTF-8 characters pass through and the locale plays no
// part.
std::string takeoffLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string_view takeoffTrimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The file's lines without their line ends, whichever ends it uses.
std::vector<std::string_view> takeoffLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r' && text[at] != '\n') continue;
    lines.push_back(text.substr(start, at - start));
    // CR LF is one line end. Without this step "a\r\nb" would give an empty line between the two,
    // and the line numbers in errors would run ahead.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  // A last line without a line end still counts, while a closing line end adds no empty line:
  // "a\nb\n" and "a\nb" both give two lines.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// One line's fields; nothing when a quote is left open or text follows a
// closing quote.
std::optional<std::vector<std::string>> takeoffFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  // Quotes mean nothing between tabs: they stay in the field as ordinary characters.
  if (separator == '\t') {
    std::size_t start = 0;
    for (std::size_t stop; (stop = line.find('\t', start)) != std::string_view::npos; start = stop + 1)
      fields.emplace_back(line.substr(start, stop - start));
    fields.emplace_back(line.substr(start));
    return fields;
  }
  std::size_t at = 0;
  while (true) {
    std::string field;
    while (at < line.size() && line[at] == ' ') ++at;
    if (at < line.size() && line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        if (line[at] == '"') {
          // A doubled quote inside a quoted field stands for one quote and does not close it:
          // "a""b" in quotes reads as a"b.
          if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          closed = true;
          ++at;
          break;
        }
        field += line[at++];
      }
      if (!closed) return std::nullopt;
      while (at < line.size() && line[at] == ' ') ++at;
      if (at < line.size() && line[at] != ',') return std::nullopt;
    } else {
      const std::size_t stop = line.find(',', at);
      field = std::string(line.substr(at, stop == std::string_view::npos ? std::string_view::npos : stop - at));
      at = stop == std::string_view::npos ? line.size() : stop;
    }
    fields.push_back(std::move(field));
    // For "a," `at` is still on the comma here, so it steps to the line's end and the next pass
    // adds an empty second field before returning.
    if (at >= line.size()) return fields;
    ++at;  // the comma
  }
}

Error takeoffLineError(std::size_t line, const std::string& what) {
  return Error{"Line " + std::to_string(line) + " of the takeoff file: " + what};
}

}  // namespace

// The match is exact, case included. A number column added to kPropertyNames must be added here as
// well, or its values are stored unchecked.
bool isNumericProperty(std::string_view name) {
  return name == "Qty" || name == "Cost Each" || name == "Markup %" || name == "Price Each" || name == "Price Total";
}

std::string TakeoffItem::property(std::string_view name) const {
  const auto found = properties.find(name);
  return found == properties.end() ? std::string() : found->second;
}

Result<TakeoffItem> parseTakeoffExport(std::string_view bytes) {
  // Must live as long as `lines`, whose views point into it.
  const std::string text = decodeFileText(bytes);
  const std::vector<std::string_view> lines = takeoffLines(text);
  std::size_t headerAt = 0;
  while (headerAt < lines.size() && takeoffTrimmed(lines[headerAt]).empty()) ++headerAt;
  if (headerAt == lines.size()) return Error{"The takeoff file is empty: it has no header line."};

  const char separator = lines[headerAt].find('\t') != std::string_view::npos ? '\t' : ',';
  const auto header = takeoffFields(lines[headerAt], separator);
  if (!header) return takeoffLineError(headerAt + 1, "the header has an unclosed quote.");
  std::optional<std::size_t> levelColumn, nameColumn;
  std::array<std::optional<std::size_t>, std::size(kPropertyNames)> propertyColumns;
  for (std::size_t column = 0; column < header->size(); ++column) {
    const std::string name = takeoffLower(takeoffTrimmed((*header)[column]));
    // Ties a slot to the current column and refuses a second column of the same name. A header
    // name that matches nothing claims no slot, so that column is ignored.
    auto claim = [&](std::optional<std::size_t>& slot, std::string_view label) -> Result<void> {
      if (slot) return takeoffLineError(headerAt + 1, "the column \"" + std::string(label) + "\" is named twice.");
      slot = column;
      return {};
    };
    Result<void> claimed;
    if (name == "level") claimed = claim(levelColumn, "Level");
    else if (name == "name") claimed = claim(nameColumn, "Name");
    for (std::size_t p = 0; p < std::size(kPropertyNames); ++p)
      if (name == takeoffLower(kPropertyNames[p])) claimed = claim(propertyColumns[p], kPropertyNames[p]);
    if (!claimed) return claimed.error();
  }
  if (!levelColumn || !nameColumn)
    return takeoffLineError(headerAt + 1, "the header must name the columns \"Level\" and \"Name\".");

  TakeoffItem root;
  // The last item of each level so far; a new row hangs under the one above.
  std::array<TakeoffItem*, kTakeoffDeepestLevel + 1> lastOfLevel{&root};
  // Level 0 is the root, so the first item can only be of level 1.
  int previousLevel = 0;
  for (std::size_t index = headerAt + 1; index < lines.size(); ++index) {
    const std::size_t lineNumber = index + 1;
    if (takeoffTrimmed(lines[index]).empty()) continue;
    const auto fields = takeoffFields(lines[index], separator);
    if (!fields) return takeoffLineError(lineNumber, "a quote is not closed, or text follows a closing quote.");
    // A column the header lacks and a row too short to reach the column both read as blank.
    auto field = [&](std::optional<std::size_t> column) {
      return column && *column < fields->size() ? std::string(takeoffTrimmed((*fields)[*column])) : std::string();
    };
    const std::string levelText = field(levelColumn);
    if (levelText.size() != 1 || levelText[0] < '1' || levelText[0] > '0' + kTakeoffDeepestLevel)
      return takeoffLineError(lineNumber, "the level \"" + levelText + "\" is not 1, 2, 3 or 4.");
    const int level = levelText[0] - '0';
    // After a level-2 row, levels 1 to 3 pass and 4 is refused. Slots deeper than the previous row
    // may still belong to an earlier branch, and this check keeps them from being used as parents.
    if (level > previousLevel + 1)
      return takeoffLineError(lineNumber, "a level-" + levelText + " item must follow an item of level " +
                                              std::to_string(level - 1) + " or deeper.");
    TakeoffItem item;
    item.name = field(nameColumn);
    for (std::size_t p = 0; p < std::size(kPropertyNames); ++p) {
      std::string value = field(propertyColumns[p]);
      if (isNumericProperty(kPropertyNames[p]) && !value.empty() && !Decimal::parse(value))
        return takeoffLineError(lineNumber, std::string(kPropertyNames[p]) + " \"" + value + "\" is not a number.");
      if (propertyColumns[p]) item.properties.emplace(std::string(kPropertyNames[p]), std::move(value));
    }
    TakeoffItem& parent = *lastOfLevel[static_cast<std::size_t>(level - 1)];
    parent.children.push_back(std::move(item));
    // Taken after push_back, which may relocate the earlier siblings. Shallower slots stay valid
    // because their vectors were not touched, and deeper ones are not read until a new row has set
    // them again.
    lastOfLevel[static_cast<std::size_t>(level)] = &parent.children.back();
    previousLevel = level;
  }
  // The root has no name, and a file with nothing but a header gives a root without children.
  return root;
}

}  // namespace vlt::takeoff
