/*
 * Looks up and edits settings while leaving the bytes around a change alone. Parsing splits the
 * content into line records that hold decoded text for lookups and byte offsets for edits. The
 * offsets are valid only for the content they were parsed from, so a change must be followed by a
 * new parse before the next lookup or edit. A write holds one process-wide mutex from reading the
 * file to replacing it, so two threads cannot each save over the other's change.
 */
#include "platform/runtime/ini.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "platform/runtime/file.h"
#include "platform/runtime/text.h"

namespace vlt {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view unquoted(std::string_view value) {
  // The length test keeps a lone quote as it is: its one character is both front and back, and
  // size() - 2 would wrap around.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Where a write lands: through a link, on the file it names, rather than
// replacing the link with a file of its own.
std::filesystem::path writeTarget(const std::filesystem::path& file) {
  const std::filesystem::path found = findSettingsFile(file);
  std::error_code error;
  if (std::filesystem::is_symlink(found, error)) {
    auto target = std::filesystem::canonical(found, error);
    if (!error) return target;
  }
  return found;
}

std::mutex& writeMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::filesystem::path findSettingsFile(const std::filesystem::path& file) {
  std::error_code error;
  // Looks at the name itself without following it, so a link whose target is missing still counts
  // as an exact match.
  if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found) return file;
  const std::string name = file.filename().string();
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::optional<std::string> found;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    // Directory order is unspecified, so the smallest name in byte order is taken: with
    // "VLTJC.ini" and "Vltjc.ini" both present, "vltjc.ini" finds the first.
    if (equalNoCase(candidate, name) && (!found || candidate < *found)) found = candidate;
  }
  return found ? folder / *found : file;
}

IniFile::IniFile(std::string content) : content_(std::move(content)) { parse(); }

IniFile IniFile::load(const std::filesystem::path& file) {
  auto bytes = readBytes(findSettingsFile(file));
  if (!bytes.ok() || !bytes->has_value()) return IniFile();
  return IniFile(*std::move(bytes).value());
}

void IniFile::parse() {
  lines_.clear();
  utf8_ = isValidUtf8(content_);
  // The first line break sets the ending for added lines, even when the file mixes several;
  // existing endings are not changed.
  const std::size_t firstBreak = content_.find_first_of("\r\n");
  if (firstBreak == std::string::npos) {
    lineEnd_ = "\n";
  } else if (content_[firstBreak] == '\r') {
    lineEnd_ = content_.compare(firstBreak, 2, "\r\n") == 0 ? "\r\n" : "\r";
  } else {
    lineEnd_ = "\n";
  }

  std::size_t at = std::string_view(content_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < content_.size()) {
    // A line starts as Other and stays so when nothing below fits: no "=", an empty key, or a "["
    // without "]". Its bytes are still kept.
    Line line{Kind::Other, at, 0, 0, 0, {}, {}};
    line.end = std::min(content_.find_first_of("\r\n", at), content_.size());
    line.next = line.end;
    // For "a=1\r\nb=2" the first line has begin 0, end 3 and next 5. Only a last line without an
    // ending has next equal to end, which apply() relies on.
    if (line.next < content_.size()) line.next += content_.compare(line.next, 2, "\r\n") == 0 ? 2 : 1;
    at = line.next;

    const std::string_view raw = std::string_view(content_).substr(line.begin, line.end - line.begin);
    // One Windows-1252 byte can become several in UTF-8, so positions in `decoded` must not be
    // used as offsets into content_.
    const std::string decoded = utf8_ ? std::string(raw) : fromWindows1252(raw);
    const std::string_view text = trimmed(decoded);
    if (text.empty()) {
      line.kind = Kind::Blank;
    } else if (text.front() == ';' || text.front() == '#') {
      line.kind = Kind::Comment;
    } else if (text.front() == '[') {
      const std::size_t close = text.find(']');
      if (close != std::string_view::npos) {
        line.kind = Kind::Section;
        line.name = trimmed(text.substr(1, close - 1));
      }
    } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
      const std::string_view key = trimmed(text.substr(0, equals));
      if (!key.empty()) {
        line.kind = Kind::Entry;
        line.name = key;
        line.value = unquoted(trimmed(text.substr(equals + 1)));
        // "=" and blanks are the same single bytes in both encodings.
        std::size_t value = line.begin + raw.find('=') + 1;
        while (value < line.end && isSpace(content_[value])) ++value;
        // For `Key = "a b"` this is offset 6 in the line, the opening quote, although `value` has
        // lost its quotes. A write therefore replaces the quotes as well.
        line.valueBegin = value;
      }
    }
    lines_.push_back(std::move(line));
  }
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  section = trimmed(section);
  key = trimmed(key);
  bool inSection = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section) {
      // Every section line decides afresh, so a section that appears again is searched too, and
      // entries before the first section never match.
      inSection = equalNoCase(line.name, section);
    } else if (inSection && line.kind == Kind::Entry && equalNoCase(line.name, key)) {
      return line.value;
    }
  }
  return std::string(defaultValue);
}

Result<void> IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  section = trimmed(section);
  key = trimmed(key);
  value = trimmed(value);
  for (std::string_view part : {section, key, value}) {
    // All checks come before the first change, so a refused call leaves the content as it was.
    if (!isValidUtf8(part)) return fail("A settings name or value is not valid UTF-8");
    if (part.find_first_of("\r\n") != std::string_view::npos)
      return fail(fmt::format("A settings name or value holds a line break: \"{}\"", part));
  }
  if (section.find(']') != std::string_view::npos)
    return fail(fmt::format("A settings section name cannot hold \"]\": \"{}\"", section));
  // parse() would read a line beginning with "[", ";" or "#" as a section or comment, and would
  // end the key at its first "=".
  if (key.empty() || key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
      key.front() == '#')
    return fail(fmt::format("Not a valid settings key: \"{}\"", key));

  // A file has one encoding, so a single part without a Windows-1252 form converts the whole file.
  if (!utf8_ && !(representable(section) && representable(key) && representable(value))) transcodeToUtf8();
  const bool wasWindows1252 = !utf8_;
  const std::string before = content_;
  apply(section, key, value);
  // Windows-1252 bytes can happen to form valid UTF-8 once the line that made
  // the file invalid UTF-8 is replaced; the file would then read differently.
  if (wasWindows1252 && isValidUtf8(content_) &&
      std::any_of(content_.begin(), content_.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    // Say the replaced value held a lone byte E9 and a comment holds C3 A9, two characters in
    // Windows-1252. With E9 gone, that pair would read as one "é". The edit is undone, the file
    // converted and the edit made again on fresh offsets.
    content_ = before;
    parse();
    transcodeToUtf8();
    apply(section, key, value);
  }
  parse();
  return {};
}

// Makes a single edit and needs lines_ to match content_ on entry; afterwards the offsets are
// stale until the caller parses.
void IniFile::apply(std::string_view section, std::string_view key, std::string_view value) {
  const std::string entry = encoded(key) + "=" + encoded(value);
  bool inSection = false;
  bool inFirstSection = false;
  std::optional<std::size_t> insertAfter;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Section) {
      inSection = equalNoCase(line.name, section);
      // insertAfter also tells that the section was met before: a repeat is searched for the key
      // but never receives a new one.
      inFirstSection = inSection && !insertAfter;
      if (inFirstSection) insertAfter = i;
    } else if (inSection && line.kind == Kind::Entry && equalNoCase(line.name, key)) {
      content_.replace(line.valueBegin, line.end - line.valueBegin, encoded(value));
      return;
    } else if (inFirstSection && (line.kind == Kind::Entry || line.kind == Kind::Other)) {
      // Blank and comment lines do not move the point, so a new key goes right after the last
      // entry, ahead of the blank line before the next section.
      insertAfter = i;
    }
  }

  if (insertAfter) {
    const Line& after = lines_[*insertAfter];
    if (after.next == after.end) {
      // The file's last line, without a line ending of its own.
      content_.insert(after.end, lineEnd_ + entry);
    } else {
      content_.insert(after.next, entry + lineEnd_);
    }
    return;
  }

  std::string added;
  if (!lines_.empty()) {
    if (lines_.back().next == lines_.back().end) added += lineEnd_;
    // After "x=1" without an ending, the line above ends that line and this one adds an empty line
    // before the new section.
    if (lines_.back().kind != Kind::Blank) added += lineEnd_;
  }
  added += "[" + encoded(section) + "]" + lineEnd_ + entry + lineEnd_;
  content_ += added;
}

std::string IniFile::encoded(std::string_view text) const {
  if (utf8_) return std::string(text);
  // The fallback is not reached through set(), which converts the file first when a part has no
  // Windows-1252 form.
  return toWindows1252(text).value_or(std::string(text));
}

bool IniFile::representable(std::string_view text) const { return utf8_ || toWindows1252(text).has_value(); }

void IniFile::transcodeToUtf8() {
  const std::size_t mark = std::string_view(content_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // The mark is carried over as bytes; decoded as Windows-1252, it would turn into three visible
  // characters.
  content_ = content_.substr(0, mark) + fromWindows1252(std::string_view(content_).substr(mark));
  parse();
}

std::string readIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view defaultValue) {
  return IniFile::load(file).get(section, key, defaultValue);
}

Result<void> writeIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value) {
  std::lock_guard lock(writeMutex());
  const std::filesystem::path target = writeTarget(file);
  auto bytes = readBytes(target);
  // A failed read stops here, unlike in load(), since going on would replace existing settings
  // with a single entry. A missing file is no failure and starts out empty.
  if (!bytes.ok()) return bytes.error();
  const std::optional<std::string>& before = *bytes;

  IniFile ini(before.value_or(std::string()));
  if (Result<void> changed = ini.set(section, key, value); !changed.ok()) return changed;
  if (before && ini.content() == *before) return {};

  // A new settings file is private to its user; a rewritten one keeps its mode.
  mode_t mode = S_IRUSR | S_IWUSR;
  struct stat status;
  // The mask keeps the permission, set-id and sticky bits and drops the file type, which st_mode
  // also carries.
  if (before && ::stat(target.c_str(), &status) == 0) mode = status.st_mode & 07777;
  return replaceFile(target, ini.content(), mode);
}

}  // namespace vlt
