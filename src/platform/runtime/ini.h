// Settings files in the Windows profile format ("[Section]" lines followed by
// "Key=Value" lines).
//
// Reading: section and key names match without regard to ASCII case; the first
// matching entry in the file wins (a section that appears twice is searched in
// file order); values are trimmed of blanks and tabs, and a value enclosed in a
// pair of double or single quotes loses them. Lines starting with ";" or "#"
// are comments. A missing file, section or key gives the caller's default; a
// key that is present with an empty value gives "". The file is UTF-8 when it
// is valid UTF-8 and Windows-1252 otherwise (a UTF-8 byte order mark is
// skipped); lines may end in CR LF, LF or CR.
//
// Writing replaces the value of the first matching entry in place, or adds the
// key after the last entry of the first matching section, or adds the section
// at the end of the file, or creates the file. Every other line stays byte for
// byte, with the file's own line ending (LF for a new file) and encoding; a
// Windows-1252 file becomes UTF-8 only when the new value has no Windows-1252
// form. The file is replaced atomically (a temporary file beside it, then a
// rename), so a crash never leaves half a settings file, and writes from
// several threads of this process are serialised.
//
// A name or value that would change the file's structure (a line break, a key
// with "=", a section with "]") is refused with an error, never written.
//
// File names match without regard to ASCII case when the exact name does not
// exist, as they do on the system these files come from: "VLTJC.INI" finds
// "vltjc.ini". A write through a symbolic link changes the file it names.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vlt {

std::string readIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view defaultValue);
Result<void> writeIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value);

// The settings file a name stands for: the name itself when it exists, else
// the file in the same folder whose name differs only in ASCII case (the first
// in name order), else the name as given.
std::filesystem::path findSettingsFile(const std::filesystem::path& file);

// One parse of a settings file for reading several entries, and the in-memory
// edit that writeIni saves.
class IniFile {
 public:
  IniFile() = default;
  // The file's bytes.
  explicit IniFile(std::string content);
  // A missing or unreadable file has no entries.
  static IniFile load(const std::filesystem::path& file);

  std::string get(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  Result<void> set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes, with any change made by set().
  const std::string& content() const { return content_; }

 private:
  enum class Kind { Blank, Comment, Section, Entry, Other };
  struct Line {
    Kind kind;
    std::size_t begin;       // first byte of the line
    std::size_t end;         // past its last byte, before the line ending
    std::size_t next;        // first byte of the next line
    std::size_t valueBegin;  // Entry: first byte of the value as written
    std::string name;        // Section or Entry name, trimmed, as UTF-8
    std::string value;       // Entry value, trimmed and unquoted, as UTF-8
  };

  void parse();
  std::string encoded(std::string_view text) const;
  bool representable(std::string_view text) const;
  void transcodeToUtf8();
  void apply(std::string_view section, std::string_view key, std::string_view value);

  std::string content_;
  bool utf8_ = true;
  std::string lineEnd_ = "\n";
  std::vector<Line> lines_;
};

}  // namespace vlt
