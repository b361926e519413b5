// Opening a document with the program the desktop associates with it.
//
// openDocument() answers as the shell's "open" call does: a code above 32
// when the document was handed to its program, else a failure code: 2 the
// file does not exist, 3 its folder does not exist, 31 no program is
// associated with it (or there is no opener at all), 8 not enough memory to
// start one, 0 the opener could not be started for another reason, 1 the
// opener failed in a way that has no better name.
//
// The opener is the desktop's `xdg-open`, started with an argument list and
// never through a shell, on the document's absolute path, so no file name can
// become an option or a command. It waits a few seconds for the opener's
// answer; an opener still running then has started the program.
//
// On servers and in tests nothing should start on a desktop: in the Record
// mode documents are checked the same way and then only noted. The mode
// starts as Launch unless the environment variable VLTJC_SHELL_OPEN is "off"
// (or "0", "no", "false"); the host may set it from its own settings.
#pragma once

#include <filesystem>
#include <vector>

namespace vlt::kits {

inline constexpr int kDocumentOpened = 42;

enum class OpenerMode { Launch, Record };

OpenerMode openerMode();
void setOpenerMode(OpenerMode mode);

int openDocument(const std::filesystem::path& file);

// Whether openDocument's answer says the document was handed to its program.
inline constexpr bool documentOpened(int code) { return code > 32; }

// The documents noted in the Record mode, oldest first.
std::vector<std::filesystem::path> recordedOpens();
void clearRecordedOpens();

}  // namespace vlt::kits
