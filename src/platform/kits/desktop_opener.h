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
// openWebAddress() hands a web address to the desktop's browser the same way
// (xdg-open with an argument list). Only "https://" addresses made of
// printable characters without blanks are opened, so an address can never be
// read as an option, a file or another kind of link; a value put into an
// address goes through percentEncoded() first.
//
// On servers and in tests nothing should start on a desktop: in the Record
// mode documents and addresses are checked the same way and then only noted. The mode
// starts as Launch unless the environment variable VLTJC_SHELL_OPEN is "off"
// (or "0", "no", "false"); the host may set it from its own settings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// Answers as openDocument: kDocumentOpened, 1 for an address that is not
// opened (see above), 31 when there is no opener.
int openWebAddress(std::string_view address);
// The addresses noted in the Record mode, oldest first.
std::vector<std::string> recordedWebOpens();
void clearRecordedWebOpens();

// `text` for the query part of an address: every byte but letters, digits
// and "-", "_", ".", "~" as %XX (so a blank is %20 and "&" is %26).
std::string percentEncoded(std::string_view text);

}  // namespace vlt::kits
