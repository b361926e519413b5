// The library frame: what the host program and every part of the job-cost
// library call on it.
//
// Life cycle. The host loads the library (libraryLoad), starts it with its
// own error and INI managers (INIT), ends it (KILL) and unloads it
// (libraryUnload) around everything it runs; LoadedLibrary does the four for
// one scope. Loading makes the library's own objects (auto-entry object, fuzzy
// matcher, error manager, INI manager on "vltjc.INI") and points GlobalErrors
// and INIMgr at them; INIT adopts the caller's managers when given (a null
// keeps the library's own), installs the standard warnings for the window
// model's list and form bases, and starts the suite's ten other libraries in
// their fixed order; KILL ends them in the same order. INIT and KILL act once
// per load. Unloading ends and destroys the library's own objects only: a
// caller's managers are never ended here. The life cycle is process-wide and
// runs on the host's thread; GlobalErrors and INIMgr may be read from any.
//
// Standard warnings. Thirty-eight numbered message boxes with fixed captions,
// texts, icons and buttons. Their error text is made from the calling
// thread's last error. The fatal ones end the program after the box: they
// throw vlt::Halt with the message, which the host catches at the top of the
// user session to roll back, close the tables and end the session in order.
//
// Table opening. OpenFileChecked opens a table, waits once for a locked one,
// rebuilds damaged keys after asking, and ends the program with a message
// where the table cannot be opened. A missing table is one of those: the
// company's tables are made with the company, and one missing since is
// damage that a table made again empty would hide behind figures of zero.
//
// Small services: amounts in words for cheques and contracts, opening a
// document with its desktop program, and the Copy, Cut and Paste menu of
// entry fields.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/net_trace.h"
#include "platform/ui/message.h"

namespace vlt {
class Decimal;
}
namespace vlt::data {
class FileBase;
}
namespace vlt::kits {
class AutoEntryKit;
class FuzzyMatcher;
}  // namespace vlt::kits
namespace vlt::suite {
class ErrorManager;
class IniManager;
}  // namespace vlt::suite
namespace vlt::ui {
class Control;
class Window;
}  // namespace vlt::ui

namespace vltjc {

// ---- life cycle ------------------------------------------------------------

struct LibraryOptions {
  // The main program's command-line arguments. Any of "/nettalklog",
  // "/nettalklogerrors", "/neterrors" and "/netall" asks for the network
  // kit's trace lines at load and unload; "/netnolog" forbids them and wins.
  // Each is a whole argument; ASCII case is not regarded.
  std::vector<std::string> commandLine;
  // The folder the program runs from: "vltjc.INI", the speller's settings and
  // the auto-entry data file are found there. Empty: the current folder.
  std::filesystem::path folder;
  // The host's trace log; empty: standard error.
  vlt::kits::TraceSink trace;
};

// Loading twice, or unloading what is not loaded, is a programmer error and throws.
void libraryLoad(LibraryOptions options = {});
void libraryUnload();
bool libraryLoaded();

// The library's life-cycle entries. Calling them while it is not loaded is a
// programmer error and throws.
void INIT(vlt::suite::ErrorManager* errors, vlt::suite::IniManager* ini);
void KILL();
// Switches entry completion on or off from GLO:EASYAUTOENTRY and points the
// auto-entry kit at "EasyAutoEntry.tps" in the calling thread's data folder.
void TOGGLEEASYAUTOENTRYJC();

// Loads and starts the library for a scope; ends and unloads it on leaving.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(LibraryOptions options = {}, vlt::suite::ErrorManager* errors = nullptr,
                         vlt::suite::IniManager* ini = nullptr);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
};

// The error manager every window, report and table reports through, and the
// INI manager; null while the library is not loaded.
vlt::suite::ErrorManager* GlobalErrors();
vlt::suite::IniManager* INIMgr();

// While the library is loaded (std::logic_error otherwise): its own objects,
// the spell checker's language that every window's spell check reads
// ("en_US"), and the full name of the speller's settings file.
vlt::suite::ErrorManager& libraryErrorManager();
vlt::suite::IniManager& libraryIniManager();
vlt::kits::AutoEntryKit& autoEntryObject();
const vlt::kits::FuzzyMatcher& fuzzyMatcher();
std::string spellLanguage();
std::filesystem::path spellSettingsFile();

// Names the running procedure through GlobalErrors for a scope (nothing when
// the library is not loaded). Nested scopes restore their caller's name.
class ProcedureName {
 public:
  explicit ProcedureName(std::string name);
  ~ProcedureName();
  ProcedureName(const ProcedureName&) = delete;
  ProcedureName& operator=(const ProcedureName&) = delete;

 private:
  vlt::suite::ErrorManager* errors_;
};

// ---- standard warnings -----------------------------------------------------

struct StandardWarning {
  std::string caption;
  std::string text;
  vlt::ui::Icon icon = vlt::ui::Icon::Exclamation;
  int buttons = vlt::ui::button::OK;
  int defaultButton = vlt::ui::button::OK;
  // The message the program ends with after the box; empty when it returns.
  std::string halt;
  // The button that answers without ending the program (warning 2's Yes); 0: none does.
  int spares = 0;
};

// The error text the warnings quote, from the calling thread's last error:
// the driver's message and code for a driver failure (90), else the run
// time's text and code; at most 150 characters.
std::string standardErrorText();
// Warning `number` as it would be shown now; nothing outside 1 to 38.
std::optional<StandardWarning> standardWarning(int number, std::string_view text1 = {},
                                               std::string_view text2 = {});

// Shows the warning and returns the button pressed; the fatal ones throw
// vlt::Halt after the box. A number outside 1 to 38 shows nothing and gives 0.
int ShowStandardWarning(int number, std::string_view text1, std::string_view text2);
int ShowWarningText(int number, std::string_view text);
int ShowWarning(int number);

// ---- table opening ---------------------------------------------------------

// What opening with recovery needs of a table. The file manager of any table
// serves (the overloads below wrap it); each call returns the run time's
// error code and leaves it, with the table's name, as the thread's last error.
class CheckedTable {
 public:
  virtual ~CheckedTable() = default;
  // The name the messages give the table.
  virtual std::string fileName() const = 0;
  virtual int open(int mode) = 0;
  // After a locked open: the next open waits up to `seconds` for the holder.
  virtual void recover(int seconds) = 0;
  virtual int buildKeys() = 0;
};

// Open modes: 66 (0x42) is read and write, shared with everyone; `shared`
// not 0 uses it instead of `mode`. True when the table is open; where it
// cannot be, the program ends (vlt::Halt). A missing table is never created:
// it ends the program like any table that cannot be opened (warning 30
// naming it, then "Disk Error").
bool OpenFileChecked(vlt::data::FileBase& file, int mode = 0, int shared = 1);
bool OpenFileChecked(CheckedTable& table, int mode = 0, int shared = 1);

// Opening a table that a report or process reads, where a missing table
// would pass for an empty one and print figures of zero: OpenFileChecked
// with its ordinary mode, under the name that says so.
bool OpenFileRequired(vlt::data::FileBase& file);

// The code of a read (open, set, fetch, next, previous, records), unless it
// says the table cannot be read at all: the store's own failure (90: the
// company's database is damaged or unreadable), no access (5), the table gone
// (2) or no longer of its declared layout (46, 47). Those end the program as
// a table that cannot be opened does, with warning 30 naming the table of the
// thread's last error and then "Disk Error", so no figure is ever made from
// what could be read before. The ordinary outcomes (0, 33 at the end, 35 not
// found, 37 a table that was not opened) are returned to the caller.
int StopIfUnreadable(int code);

// A helper thread that reads for another (a report gathering on several
// cores) has nobody to tell of a table it cannot open or read: within a
// HelperReads scope, OpenFileChecked and StopIfUnreadable throw
// UnreadableOnHelper where they would tell the user, recover or end the
// program. The thread it works for then reads the same again itself, where
// the failure is told as ever.
struct UnreadableOnHelper : std::runtime_error {
  using std::runtime_error::runtime_error;
};
class HelperReads {
 public:
  HelperReads();
  ~HelperReads();
  HelperReads(const HelperReads&) = delete;
  HelperReads& operator=(const HelperReads&) = delete;
};

// ---- small services --------------------------------------------------------

// The amount in words as cheques and contracts write it: "One Thousand Two
// Hundred Thirty Four and 56/100 Dollars" (" Dollars" when `dollars`). The
// amount is taken at 2 places, rounded half away from zero; more than 21
// integer digits give the "Too Many Digits" text instead; a negative amount
// is written with "Minus " in front. The whole text is returned, however long.
std::string AmountInWords(const vlt::Decimal& amount, bool dollars);

// Opens the file with the program the desktop associates with it; a failure
// the user can act on is explained in a message naming the file.
void ShellOpenDocument(std::string_view fileName);

// The selection in an entry field: character positions from 1, `end` the
// last selected character; an `end` of 0 means nothing is selected and
// `start` is the cursor. It belongs to the field that has the focus and is
// kept by the user session; a field without one has the cursor at 1.
struct TextSelection {
  int start = 1;
  int end = 0;
  friend bool operator==(const TextSelection&, const TextSelection&) = default;
};
void setTextSelection(const vlt::ui::Control& field, TextSelection selection);
TextSelection textSelection(const vlt::ui::Control& field);

// The right-click menu of the window's focused entry, combo or spin field:
// Copy, Cut and Paste over the user session's clipboard, then the caller's
// own items ("|"-separated, "~" dims one, "-" is a separator). -1: no menu
// or nothing chosen, the caller handles the click; 0: handled (also for a
// focused control of another kind, which gets no menu); n: the caller's n-th
// item was chosen.
int EditContextMenu(vlt::ui::Window& window, std::string_view extraItems = {});

// The window icon under the suite's name: "~jcpellmont.ico" when the suite
// runs as "Pellmont Accounting" (its private label), else `icon` (may be
// empty: the window keeps no icon of its own).
std::string privateLabelIcon(std::string icon);

}  // namespace vltjc
