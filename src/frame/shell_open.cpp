// Opening a document with its desktop program, and saying why it failed.
#include <array>
#include <string>

#include "frame/frame.h"
#include "frame/shell_open_errors.h"
#include "platform/kits/desktop_opener.h"
#include "platform/kits/file_hand_off.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

struct CodeText {
  int code;
  std::string_view text;
};

// The codes have gaps, and a code without a row has no text. The row count is part of the type: a
// row added without raising 17 does not compile, while a count set too high adds rows with code 0
// and empty text at the end.
constexpr std::array<CodeText, 17> kTexts = {{
    {0, "Out of memory or file is corrupt when running program"},
    {2, "File not found"},
    {3, "Path not found"},
    {5, "Sharing violation"},
    {6, "Data segment error"},
    {8, "Not enough memory to run program"},
    {10, "Incorrect Windows version"},
    {11, "Invalid program file.  Non Windows or corrupt .exe file"},
    {12, "Not a Windows program"},
    {13, "MS-DOS 4.0 program"},
    {14, "Unknown program type"},
    {15, "Can not run a real mode program"},
    {16, "This program is already running and can only have one instance running"},
    {19, "This is a compressed program file"},
    {20, "One or more run time libraries are missing or corrupt"},
    {21, "This program requires 32bit extension for Windows"},
    {31, "No program associated with this file"},
}};

}  // namespace

// Scans in table order and returns the first match. The view points into a string literal, so it
// stays valid after the call.
std::string_view shellOpenErrorText(int code) {
  for (const CodeText& entry : kTexts)
    if (entry.code == code) return entry.text;
  return {};
}

void ShellOpenDocument(std::string_view fileName) {
  // The whole name: a path is never cut to a shorter one that names another file.
  const std::string name = vlt::clip(fileName);
  const int code = vlt::kits::giveFileToUser(name);
  if (vlt::kits::documentOpened(code)) return;
  const std::string_view text = shellOpenErrorText(code);
  // A failure without a text ends silently: code 4 has no row and brings up no box, while code 2
  // shows "File not found" with the file name on the next line.
  if (text.empty()) return;
  vlt::ui::Message(std::string(text) + "\n" + name, {}, vlt::ui::Icon::None, vlt::ui::button::OK);
}

}  // namespace vltjc
